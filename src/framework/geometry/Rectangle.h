#pragma once

namespace kids {

/// An axis-aligned rectangle given by its four sides; y grows upwards, so a
/// proper one has left <= right and bottom <= top.
struct Rectangle {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr Rectangle() = default;
    constexpr Rectangle(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
};

} // namespace kids
