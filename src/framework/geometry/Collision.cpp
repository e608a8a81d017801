/*
 * Tests whether simple shapes overlap, without keeping any state. The polygon tests look for a
 * separating axis: both shapes are projected onto a line, and one gap between the two intervals
 * proves them apart. That is exact only for convex outlines. The point test counts edge crossings
 * instead, and the rectangle test compares bounds and then corner distances.
 */
#include "framework/geometry/Collision.h"

#include <algorithm>

namespace kids {

namespace {

struct Interval {
    float min;
    float max;
};

// Edge k runs from vertex k-1 to vertex k, vertex -1 being the last one.
engine::Vec2 edgeAxis(const Polygon& polygon, size_t k) {
    // The axis is perpendicular to the edge and keeps its length: edge (4, 0) gives (0, 4). That
    // is enough, because both shapes are measured on the same axis and only the gap's sign counts.
    const std::vector<engine::Vec2>& v = polygon.vertices;
    const engine::Vec2 edge = v[k] - v[k == 0 ? v.size() - 1 : k - 1];
    return engine::Vec2(-edge.y, edge.x);
}

// Needs at least one vertex; the callers turn empty outlines away first.
Interval project(const Polygon& polygon, const engine::Vec2& axis) {
    const std::vector<engine::Vec2>& v = polygon.vertices;
    Interval range{axis.dot(v[0]), axis.dot(v[0])};
    for (const engine::Vec2& vertex : v) {
        const float d = axis.dot(vertex);
        if (d < range.min) {
            range.min = d;
        } else if (d > range.max) {
            range.max = d;
        }
    }
    return range;
}

Interval project(const Circle& circle, const engine::Vec2& axis) {
    // The axis isn't a unit vector, so the radius is stretched by its length. Centre (3, 5) with
    // radius 2 on axis (0, 4) gives 20 ± 8.
    const float c = axis.dot(circle.center);
    const float reach = circle.radius * axis.length();
    return Interval{c - reach, c + reach};
}

// Greater than zero when the intervals are apart; touching intervals overlap.
float intervalDistance(const Interval& a, const Interval& b) { return a.min < b.min ? b.min - a.max : a.min - b.max; }

} // namespace

bool ptInPolygon(const engine::Vec2& p, const Polygon& polygon) {
    const std::vector<engine::Vec2>& v = polygon.vertices;
    const size_t n = v.size();
    int crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec2& a = v[i];
        const engine::Vec2& b = v[(i + 1) % n];
        if (a.y == b.y) {
            continue;
        }
        // The lower end counts and the upper doesn't, so a ray through a shared vertex isn't
        // counted twice where the outline passes upward or downward through it.
        if (p.y < std::min(a.y, b.y) || p.y >= std::max(a.y, b.y)) {
            continue;
        }
        const double x =
            (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y) +
            a.x;
        // Counts crossings to the right of the point; an odd number means inside. In a square from
        // 0 to 4, a point on the left side is inside and one on the right side is outside.
        if (p.x < x) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}

bool polygonCollision(const Polygon& a, const Polygon& b) {
    // Projection starts from vertex 0, which an empty outline does not have.
    if (a.vertices.empty() || b.vertices.empty()) {
        return false;
    }
    // Each shape's edges supply axes, since the only gap may show on an axis of either one.
    for (const Polygon* owner : {&a, &b}) {
        for (size_t k = 0; k < owner->vertices.size(); ++k) {
            const engine::Vec2 axis = edgeAxis(*owner, k);
            if (intervalDistance(project(a, axis), project(b, axis)) > 0.0f) {
                return false;
            }
        }
    }
    return true;
}

bool polygonCircleCollision(const Polygon& polygon, const Circle& circle) {
    // With no vertex there is no axis at all, which would read as a collision.
    if (polygon.vertices.empty()) {
        return false;
    }
    for (size_t k = 0; k < polygon.vertices.size(); ++k) {
        const engine::Vec2 axis = edgeAxis(polygon, k);
        if (intervalDistance(project(polygon, axis), project(circle, axis)) > 0.0f) {
            return false;
        }
    }
    // Edge axes alone miss a gap at a corner. For a square from 0 to 4 and a circle at (5, 5) with
    // radius 1.2, corner (4, 4) gives 8 against about 8.3: apart. A centre exactly on a vertex
    // gives a zero axis, which separates nothing.
    for (const engine::Vec2& vertex : polygon.vertices) {
        const engine::Vec2 axis = circle.center - vertex;
        if (intervalDistance(project(polygon, axis), project(circle, axis)) > 0.0f) {
            return false;
        }
    }
    return true;
}

bool rectangleCircleCollision(const Rectangle& r, const Circle& circle) {
    const float cx = circle.center.x;
    const float cy = circle.center.y;
    const float radius = circle.radius;
    // Touching a side exactly doesn't count here, unlike in the polygon tests.
    if (!(cx > r.left - radius && cx < r.right + radius)) {
        return false;
    }
    if (!(cy > r.bottom - radius && cy < r.top + radius)) {
        return false;
    }
    const float radiusSquared = radius * radius;
    auto outsideCorner = [&](float x, float y) {
        const float dx = cx - x;
        const float dy = cy - y;
        return dx * dx + dy * dy > radiusSquared;
    };
    // Only a centre beyond two sides needs the corner distance. With the corner at (10, 10),
    // radius 5 and centre (13, 14), 9 + 16 = 25 isn't greater than 25, so an exact corner touch
    // collides.
    if (cx < r.left && cy > r.top && outsideCorner(r.left, r.top)) return false;
    if (cx > r.right && cy > r.top && outsideCorner(r.right, r.top)) return false;
    if (cx < r.left && cy < r.bottom && outsideCorner(r.left, r.bottom)) return false;
    if (cx > r.right && cy < r.bottom && outsideCorner(r.right, r.bottom)) return false;
    return true;
}

} // namespace kids
