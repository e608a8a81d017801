/*
 * A width and height pair with component-wise arithmetic and exact comparison, zero by default.
 */
#pragma once

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    static constexpr Size zero() { return Size(0.0f, 0.0f); }

    constexpr Size operator*(float s) const { return Size(width * s, height * s); }
    constexpr Size operator/(float s) const { return Size(width / s, height / s); }
    constexpr Size operator+(const Size& o) const { return Size(width + o.width, height + o.height); }
    // The result is not clamped, so subtracting a larger size gives negative sides: (2, 2) minus
    // (5, 1) is (-3, 1).
    constexpr Size operator-(const Size& o) const { return Size(width - o.width, height - o.height); }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

} // namespace engine
