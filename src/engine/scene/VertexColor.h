#pragma once
// Internal to the visual nodes: the premultiplied vertex colour of a node.
#include "engine/math/Color.h"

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
    return Color4B(static_cast<uint8_t>(clamp01(c.r) * a * 255.0f + 0.5f), static_cast<uint8_t>(clamp01(c.g) * a * 255.0f + 0.5f),
                   static_cast<uint8_t>(clamp01(c.b) * a * 255.0f + 0.5f), static_cast<uint8_t>(a * 255.0f + 0.5f));
}

} // namespace detail
} // namespace engine
