#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class DrawNode;
}

namespace kids {

/// A closed outline: each vertex joins the next and the last joins the first.
/// A plain value, copied when passed.
class Polygon {
public:
    Polygon() = default;
    Polygon(std::vector<engine::Vec2> points) : vertices(std::move(points)) {}

    void addVec(const engine::Vec2& vertex) { vertices.push_back(vertex); }
    /// Vertex i for 0 <= i < getVecNum(); anything else asserts and gives (0, 0).
    engine::Vec2 getVectAt(int i) const;
    int getVecNum() const { return static_cast<int>(vertices.size()); }

    /// Debug outline into the canvas, in its coordinates: the closing line from
    /// the last vertex to the first, then each vertex to the next. Nothing for
    /// fewer than two vertices.
    void draw(engine::DrawNode* canvas, const engine::Color4F& color = engine::Color4F(1, 1, 1, 1)) const;

    std::vector<engine::Vec2> vertices;
};

} // namespace kids
