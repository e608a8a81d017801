#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// World (0, 0)..(w, h) onto the whole target.
AffineTransform targetProjection(int w, int h) {
    // Maps x to 2x/w - 1: with a width of 200, x = 50 lands at -0.5 and x = 200 at 1.
    return AffineTransform(2.0f / static_cast<float>(w), 0, 0, 2.0f / static_cast<float>(h), -1.0f, -1.0f);
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return engine::create<RenderTexture>(&RenderTexture::initWithWidthAndHeight, width, height);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width < 1 || height < 1) {
        log("RenderTexture: invalid size %dx%d", width, height);
        return false;
    }
    if (!Node::init()) return false;
    m_width = width;
    m_height = height;
    m_texture = adopt(new Texture2D());
    const std::vector<uint8_t> transparent(static_cast<size_t>(width) * height * 4, 0);
    if (!m_texture->initWithData(transparent.data(), width, height, true)) return false;
    m_texture->setVisibleRect(Rect());
    m_fbo = detail::createFramebuffer(m_texture->getName());
    if (!m_fbo) return false;
    // Held by this target alone, not the frame's pool: a target made and dropped within one
    // call (a probe read back at once) gives its pixels back on return.
    m_sprite = createOwned<Sprite>([&](Sprite* s) { return s->initWithTexture(m_texture); });
    if (!m_sprite) return false;
    // GL's rows go upwards, the texture's image rows downwards: show it the right way up.
    m_sprite->setFlippedY(true);
    observe(true);
    return true;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    observe(false);
    detail::deleteFramebuffer(m_fbo);
}

void RenderTexture::observe(bool on) {
    if (on == m_observing) return;
    m_observing = on;
    NotificationCenter* center = NotificationCenter::getInstance();
    if (on) {
        center->addObserver(
            this, [this](Ref*) { saveContents(); }, kEventComeToBackground, nullptr);
        center->addObserver(
            this, [this](Ref*) { restoreContents(); }, kEventComeToForeground, nullptr);
    } else {
        center->removeObserver(this, kEventComeToBackground);
        center->removeObserver(this, kEventComeToForeground);
    }
}

void RenderTexture::setKeepsContentsInBackground(bool keep) { observe(keep); }

Renderer* RenderTexture::pickRenderer(Renderer* renderer) {
    Renderer* r = renderer ? renderer : Renderer::getCurrent();
    if (!r) log("RenderTexture: no renderer to draw with");
    return r;
}

void RenderTexture::begin(Renderer* renderer) {
    Renderer* r = pickRenderer(renderer);
    if (!r || !m_fbo) return;
    // end() pops from this same renderer, even if the current one has changed since. It stays
    // unset when begin gives up, which beginWithClear and drawNode test.
    m_beganOn = r;
    r->pushTarget(m_fbo, m_width, m_height, targetProjection(m_width, m_height));
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha, Renderer* renderer) {
    // A fully transparent clear leaves nothing to show, so the visible rectangle starts again from
    // empty. Other clear colours keep the old one.
    if (red == 0.0f && green == 0.0f && blue == 0.0f && alpha == 0.0f) m_texture->setVisibleRect(Rect());
    begin(renderer);
    if (m_beganOn) m_beganOn->addClear(Color4F(red, green, blue, alpha));
}

void RenderTexture::end() {
    if (!m_beganOn) {
        log("RenderTexture: end() without begin()");
        return;
    }
    const Rect clip = m_beganOn->popTarget();
    m_beganOn = nullptr;
    // An extent of zero in just one direction goes on, so a flat horizontal or vertical line still
    // counts as drawn.
    if (clip.size.width < 0 || clip.size.height < 0 || (clip.size.width == 0 && clip.size.height == 0)) return;
    // The pixels it touched, and one more around them for smooth sampling at the edge.
    const float w = float(m_width), h = float(m_height);
    // From -1..1 to pixels. With a width of 200, a clip from -0.5 to 0.25 gives 50 and 125, which
    // the margin widens to 49 and 126.
    auto pixel = [](float c, float size) { return (c + 1.0f) * 0.5f * size; };
    const float x0 = std::max(0.0f, std::floor(pixel(clip.getMinX(), w)) - 1.0f);
    const float x1 = std::min(w, std::ceil(pixel(clip.getMaxX(), w)) + 1.0f);
    const float y0 = std::max(0.0f, std::floor(pixel(clip.getMinY(), h)) - 1.0f);
    const float y1 = std::min(h, std::ceil(pixel(clip.getMaxY(), h)) + 1.0f);
    // Drawing wholly outside the canvas ends up here after the clamping and leaves the visible
    // rectangle alone.
    if (x1 <= x0 || y1 <= y0) return;
    const Rect drawn(x0, y0, x1 - x0, y1 - y0);
    const Rect& before = m_texture->getVisibleRect();
    // An empty rectangle is replaced, not merged, so that its origin doesn't stretch the union.
    m_texture->setVisibleRect(before.size.width > 0 && before.size.height > 0 ? before.unionWithRect(drawn) : drawn);
}

// Judged by the visible rectangle, without reading pixels back.
bool RenderTexture::isBlank() const {
    const Rect& visible = m_texture->getVisibleRect();
    return visible.size.width <= 0 || visible.size.height <= 0;
}

void RenderTexture::clear(float red, float green, float blue, float alpha, Renderer* renderer) {
    beginWithClear(red, green, blue, alpha, renderer);
    end();
}

void RenderTexture::drawNode(Node* node, Renderer* renderer) {
    if (!node) return;
    begin(renderer);
    if (!m_beganOn) return;
    // The identity stands in for the parent's transform, so the node is placed relative to the
    // canvas corner, not to its place in the scene.
    node->visit(*m_beganOn, AffineTransform::identity());
    end();
}

// The caller owns the returned image and must release it, as saveToFile does.
Image* RenderTexture::newImage() {
    Renderer* r = Renderer::getCurrent();
    // Reading what is still queued would give the old contents.
    if (r && !r->isRendering()) r->render();
    return detail::readFramebuffer(m_fbo, m_width, m_height);
}

bool RenderTexture::saveToFile(const std::string& fullPath) { return adopt(newImage())->saveToFile(fullPath); }

void RenderTexture::setAntiAliasTexParameters() { m_texture->setAntiAliasTexParameters(); }
void RenderTexture::setAliasTexParameters() { m_texture->setAliasTexParameters(); }

void RenderTexture::saveContents() { m_saved = adopt(newImage()); }

void RenderTexture::restoreContents() {
    if (!m_saved) return;
    // The texture's rows are GL rows (bottom first): undo the read-back's flip.
    m_saved->flipVertically();
    m_texture->updateWithData(m_saved->getData(), 0, 0, m_width, m_height);
    m_saved = nullptr;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The sprite draws only the texture's visible rectangle: a canvas mostly empty over the
    // picture is not a screenful of blending that changes nothing.
    m_sprite->visit(renderer, nodeToWorld);
}

void RenderTexture::onEnter() {
    Node::onEnter();
    // Node::onEnter doesn't reach the sprite, which is not a child, so it is told here; onExit
    // does the same in reverse order.
    m_sprite->onEnter();
}

void RenderTexture::onExit() {
    m_sprite->onExit();
    Node::onExit();
}

} // namespace engine
