/*
 * Gives bounds-checked access to an outline's vertices and draws the closed outline as separate
 * lines.
 */
#include "framework/geometry/Polygon.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"

namespace kids {

engine::Vec2 Polygon::getVectAt(int i) const {
    const bool valid = i >= 0 && i < getVecNum();
    ENGINE_ASSERT(valid, "polygon vertex index out of range");
    return valid ? vertices[static_cast<size_t>(i)] : engine::Vec2();
}

void Polygon::draw(engine::DrawNode* canvas, const engine::Color4F& color) const {
    // Two vertices pass this test and draw the same segment twice, once as the closing line and
    // once in the loop.
    if (!canvas || vertices.size() < 2) {
        return;
    }
    canvas->drawLine(vertices.back(), vertices.front(), color);
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        canvas->drawLine(vertices[i], vertices[i + 1], color);
    }
}

} // namespace kids
