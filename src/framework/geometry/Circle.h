#pragma once
#include "engine/math/Vec2.h"

namespace kids {

/// A circle in design units; a plain value.
struct Circle {
    engine::Vec2 center;
    float radius = 0.0f;

    constexpr Circle() = default;
    constexpr Circle(const engine::Vec2& c, float r) : center(c), radius(r) {}
};

} // namespace kids
