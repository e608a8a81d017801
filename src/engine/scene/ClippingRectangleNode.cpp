/*
 * Draws a node's subtree with the scissor narrowed to its region, by queueing one callback ahead
 * of the children's commands and one after them. The region is brought to world space during
 * visit(), but the scissor is read, intersected and put back only when the queue runs. The two
 * callbacks must therefore stay in this order around the children.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    return engine::create<ClippingRectangleNode>([&](ClippingRectangleNode* node) {
        if (!node->init()) return false;
        node->m_region = region;
        return true;
    });
}

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::zero()); }

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!m_enabled) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const Rect worldRect = getNodeToParentTransform().then(parentToWorld).apply(m_region);
    // The scissor in force is only known when the queue executes; the two commands share it.
    struct Saved {
        bool enabled = false;
        Rect rect;
    };
    // Shared ownership keeps the record alive until both lambdas are gone, however long after
    // visit() they run.
    auto saved = std::make_shared<Saved>();
    Renderer* r = &renderer;
    // The clip is all these two commands change, so the rectangle is their signature.
    renderer.addCallback(
        [r, saved, worldRect] {
            saved->enabled = r->isScissorEnabled();
            saved->rect = r->getScissorRect();
            Rect clip = worldRect;
            if (saved->enabled) {
                const Rect& outer = saved->rect;
                const float x0 = std::max(clip.getMinX(), outer.getMinX()),
                            y0 = std::max(clip.getMinY(), outer.getMinY());
                const float x1 = std::min(clip.getMaxX(), outer.getMaxX()),
                            y1 = std::min(clip.getMaxY(), outer.getMaxY());
                // Without overlap the size is held at zero instead of going negative: a clip from
                // x 150 to 200 inside an outer one from 0 to 100 gives x0 = 150, x1 = 100 and
                // width 0.
                clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            }
            r->setScissorRect(clip);
        },
        Renderer::signatureOf(worldRect));
    Node::visit(renderer, parentToWorld);
    renderer.addCallback(
        [r, saved] {
            if (saved->enabled) r->setScissorRect(saved->rect);
            else r->disableScissor();
        },
        Renderer::signatureOf(worldRect) + 1);
}

} // namespace engine
