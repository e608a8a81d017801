#pragma once
// Internal to the visual nodes: the premultiplied vertex colour of a node, and whole-texture quads.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace detail {

/// colour × opacity for every channel, alpha = opacity: what premultiplied blending wants.
inline Color4B premultipliedColor(const Color3B& c, unsigned opacity) {
    return Color4B(static_cast<uint8_t>((c.r * opacity + 127) / 255), static_cast<uint8_t>((c.g * opacity + 127) / 255),
                   static_cast<uint8_t>((c.b * opacity + 127) / 255), static_cast<uint8_t>(opacity));
}

/// A float colour (not premultiplied) further scaled by a node opacity, premultiplied.
inline Color4B premultipliedColor(const Color4F& c, unsigned opacity) {
    auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    const float a = clamp01(c.a) * static_cast<float>(opacity) / 255.0f;
    return Color4B(static_cast<uint8_t>(clamp01(c.r) * a * 255.0f + 0.5f),
                   static_cast<uint8_t>(clamp01(c.g) * a * 255.0f + 0.5f),
                   static_cast<uint8_t>(clamp01(c.b) * a * 255.0f + 0.5f), static_cast<uint8_t>(a * 255.0f + 0.5f));
}

/// A quad showing the whole texture (v = 0 at the picture's top) in one colour at the given corners.
inline Quad wholeTextureQuad(const Vec2& topLeft, const Vec2& bottomLeft, const Vec2& topRight, const Vec2& bottomRight,
                             const Color4B& color) {
    Quad q;
    q.topLeft = {topLeft, color, 0.0f, 0.0f};
    q.bottomLeft = {bottomLeft, color, 0.0f, 1.0f};
    q.topRight = {topRight, color, 1.0f, 0.0f};
    q.bottomRight = {bottomRight, color, 1.0f, 1.0f};
    return q;
}

} // namespace detail
} // namespace engine
