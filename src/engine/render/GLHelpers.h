#pragma once
// Small GL routines shared by the render classes and the engine's own visual nodes
// (which keep GL calls out of src/engine/scene/ by calling these).
#include <cstdint>

namespace engine {
class Image;
namespace detail {

/// Reads the bound framebuffer's (0, 0, w, h) as RGBA into `rgba` (GL row order: row 0 at the bottom).
/// With `redBlueAsStored`, red and blue come in the GL's own order (swapped for BGRA): for
/// scans that treat the colour channels alike, which then skip the swap.
void readBoundPixels(int width, int height, uint8_t* rgba, bool redBlueAsStored = false);
/// Reads the bound framebuffer's (0, 0, w, h) into a new image with row 0 at the top.
Image* readBoundFramebuffer(int width, int height);
/// The byte order a texture's texels are stored in. Pixels are always given and read back as RGBA.
enum class TexelOrder { Rgba, Bgra };
/// The order new textures get: BGRA where the current context offers it (GLLimits).
TexelOrder preferredTexelOrder();
/// Creates an 8-bit-per-channel texture of the given size and order with clamp-to-edge
/// wrapping, filled from `rgba` when given; counts it.
uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth, TexelOrder order);
/// Writes RGBA pixels into (x, y, w, h) of the bound texture, stored in `order`.
void writeTexels(int x, int y, int width, int height, const uint8_t* rgba, TexelOrder order);
void deleteTexture(uint32_t name);
/// An FBO with `texture` as colour attachment 0, or 0 (and a log line) when incomplete.
uint32_t createFramebuffer(uint32_t texture);
void deleteFramebuffer(uint32_t fbo);
int currentFramebuffer();
/// Binds `fbo`, reads it (row 0 at the top) and binds the previous framebuffer again.
Image* readFramebuffer(uint32_t fbo, int width, int height);

} // namespace detail
} // namespace engine
