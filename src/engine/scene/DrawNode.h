#pragma once
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Debug geometry: lines, rectangles, polygon outlines and filled dots in node coordinates.
/// Colours are plain (not premultiplied); the node premultiplies them.
/// Everything drawn stays until clear().
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// `width` in design units.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1.0f);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width = 1.0f);
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color, float width = 1.0f);
    /// A filled square of side 2 * radius centred on `center`.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    /// A filled axis-aligned rectangle.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;
    friend struct Creation;

private:
    struct Piece {
        Vec2 corners[4]; // top-left, bottom-left, top-right, bottom-right
        Color4F color;
    };
    std::vector<Piece> m_pieces;
    BlendFunc m_blend;
};

} // namespace engine
