#pragma once
#include <cstdint>

namespace engine {

/// Blend factors, numerically equal to the GL enums so content files (particle
/// .plist) can carry them as plain integers.
namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcColor = 0x0300;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kOneMinusDstAlpha = 0x0305;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;
/// True for the factors above; anything else falls back to the default pair.
constexpr bool isValidFactor(uint32_t f) {
    return f == kZero || f == kOne || (f >= kSrcColor && f <= kOneMinusDstColor);
}
} // namespace blend

/// Source and destination factors of glBlendFunc.
struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(uint32_t s, uint32_t d) : src(s), dst(d) {}
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    /// The default: textures and colours are premultiplied.
    static constexpr BlendFunc alphaPremultiplied() { return BlendFunc(blend::kOne, blend::kOneMinusSrcAlpha); }
    static constexpr BlendFunc alphaNonPremultiplied() { return BlendFunc(blend::kSrcAlpha, blend::kOneMinusSrcAlpha); }
    static constexpr BlendFunc additive() { return BlendFunc(blend::kSrcAlpha, blend::kOne); }
    /// Replaces the destination.
    static constexpr BlendFunc disable() { return BlendFunc(blend::kOne, blend::kZero); }

    /// A fully transparent source (premultiplied: all zero) leaves the destination as it is,
    /// so transparent pixels need not be drawn at all.
    constexpr bool keepsDestinationWhereTransparent() const {
        return dst == blend::kOne || dst == blend::kOneMinusSrcAlpha || dst == blend::kOneMinusSrcColor;
    }
};

} // namespace engine
