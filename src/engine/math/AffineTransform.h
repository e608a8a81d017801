#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    static constexpr AffineTransform identity() { return AffineTransform(); }
    static constexpr AffineTransform translation(float x, float y) { return AffineTransform(1, 0, 0, 1, x, y); }
    static constexpr AffineTransform scaling(float sx, float sy) { return AffineTransform(sx, 0, 0, sy, 0, 0); }

    constexpr Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    /// Applies only the linear part (for directions and deltas).
    constexpr Vec2 applyToVector(const Vec2& v) const { return Vec2(a * v.x + c * v.y, b * v.x + d * v.y); }

    /// The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;

    /// This transform followed by other: result(p) == other.apply(this->apply(p)).
    constexpr AffineTransform then(const AffineTransform& o) const {
        return AffineTransform(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                               tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty);
    }
    /// The inverse; a singular transform gives the identity (and callers get a sane point).
    AffineTransform inverted() const;

    constexpr bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

} // namespace engine
