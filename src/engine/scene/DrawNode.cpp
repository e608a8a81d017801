/*
 * Collects coloured four-cornered pieces in node coordinates and submits them together as
 * untextured quads each time the node is drawn. Outlines are reduced to drawLine() and dots to
 * drawSolidRect(), and those two append to the shared list that draw() reads and clear() empties.
 */
#include "engine/scene/DrawNode.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/VertexColor.h"

namespace engine {

DrawNode* DrawNode::create() { return engine::create<DrawNode>(); }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
    const Vec2 dir = (to - from).getNormalized();
    // A segment of zero length has no direction to widen along, so it adds nothing.
    if (dir == Vec2()) return;
    // A line is a thin rectangle along the segment, extended by half the width at both ends so
    // joined outlines have closed corners.
    const Vec2 half = dir * (width * 0.5f);
    // The normal is the half-width vector turned a quarter left. From (0, 0) to (10, 0) at width
    // 2, half is (1, 0) and normal (0, 1), so the corners are (-1, 1), (-1, -1), (11, 1) and (11,
    // -1).
    const Vec2 normal(-half.y, half.x);
    const Vec2 a = from - half, b = to + half;
    Piece p;
    p.corners[0] = a + normal;
    p.corners[1] = a - normal;
    p.corners[2] = b + normal;
    p.corners[3] = b - normal;
    p.color = color;
    m_pieces.push_back(p);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width) {
    drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true, color, width);
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color, float width) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i) drawLine(points[i], points[i + 1], color, width);
    // Two points are not closed, since the closing line would cover the first one again.
    if (closed && points.size() > 2) drawLine(points.back(), points.front(), color, width);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Piece p;
    // Sorting the coordinates lets the caller pass any two opposite corners.
    const float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    const float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    p.corners[0] = Vec2(x0, y1);
    p.corners[1] = Vec2(x0, y0);
    p.corners[2] = Vec2(x1, y1);
    p.corners[3] = Vec2(x1, y0);
    p.color = color;
    m_pieces.push_back(p);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    drawSolidRect(center - Vec2(radius, radius), center + Vec2(radius, radius), color);
}

void DrawNode::clear() { m_pieces.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_pieces.empty()) return;
    std::vector<Quad> quads(m_pieces.size());
    // Only the node's opacity is applied; its displayed colour does not tint the pieces.
    const unsigned opacity = getDisplayedOpacity();
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& p = m_pieces[i];
        Quad& q = quads[i];
        q.topLeft.position = nodeToWorld.apply(p.corners[0]);
        q.bottomLeft.position = nodeToWorld.apply(p.corners[1]);
        q.topRight.position = nodeToWorld.apply(p.corners[2]);
        q.bottomRight.position = nodeToWorld.apply(p.corners[3]);
        q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color =
            detail::premultipliedColor(p.color, opacity);
    }
    renderer.addQuads(nullptr, nullptr, m_blend, quads.data(), quads.size());
}

} // namespace engine
