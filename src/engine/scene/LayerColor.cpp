/*
 * Draws a node as one flat-coloured rectangle. The colour and opacity are kept in Node's own
 * fields, so the usual setters and a cascading parent act on it, and the rectangle is the content
 * size. Each draw builds the quad again from these values, so a resize or recolour needs no
 * refresh step.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/VertexColor.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    return engine::create<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::create<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    // Copied out first, because the three-argument form runs Layer::init again before setting this
    // size. That form is virtual, so a subclass overriding it also handles this path.
    const Size size = getContentSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Quad q;
    q.topLeft.position = nodeToWorld.apply(Vec2(0, size.height));
    q.bottomLeft.position = nodeToWorld.apply(Vec2(0, 0));
    q.topRight.position = nodeToWorld.apply(Vec2(size.width, size.height));
    q.bottomRight.position = nodeToWorld.apply(Vec2(size.width, 0));
    // The displayed values already include the share of a cascading parent, which the node's own
    // colour and opacity do not.
    const Color4B c = detail::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = c;
    renderer.addQuad(nullptr, nullptr, m_blend, q);
}

} // namespace engine
