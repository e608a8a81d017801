#pragma once
// Small GL routines shared by the render classes and the engine's own visual nodes
// (which keep GL calls out of src/engine/scene/ by calling these).
#include <cstdint>

namespace engine {
class Image;
namespace detail {

/// Reads the bound framebuffer's (0, 0, w, h) into a new image with row 0 at the top.
Image* readBoundFramebuffer(int width, int height);
/// Creates an RGBA8 texture of the given size with clamp-to-edge wrapping; counts it.
uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth);
void deleteTexture(uint32_t name);
/// An FBO with `texture` as colour attachment 0, or 0 (and a log line) when incomplete.
uint32_t createFramebuffer(uint32_t texture);
void deleteFramebuffer(uint32_t fbo);
int currentFramebuffer();
/// Binds `fbo`, reads it (row 0 at the top) and binds the previous framebuffer again.
Image* readFramebuffer(uint32_t fbo, int width, int height);

} // namespace detail
} // namespace engine
