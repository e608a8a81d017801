#include "engine/scene/Sprite.h"

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>

namespace engine {

Sprite::Sprite() = default;

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    return engine::create<Sprite>([&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return engine::create<Sprite>([&](Sprite* s) { return s->initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return engine::create<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return engine::create<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return engine::create<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    return initWithTexture(frame->getTexture(), frame->getRect());
}

Sprite::~Sprite() = default;

void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    if (!texture) return;
    const Size size = texture->getContentSize();
    const bool fits = m_rect.size.width > 0 && m_rect.size.height > 0 && m_rect.getMaxX() <= size.width &&
                      m_rect.getMaxY() <= size.height;
    if (!fits) setTextureRect(Rect(Vec2(), size));
}

void Sprite::setTexture(const std::string& fileName) {
    if (Texture2D* texture = TextureCache::getInstance().addImage(fileName)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(m_texture, m_rect); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setGLProgram(GLProgram* program) { m_program = program; }

namespace {
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}
} // namespace

Rect Sprite::drawnRect() const {
    // What is transparent for sure (a trimmed texture's margin, what was never drawn into a
    // render target) may go undrawn when drawing it would change nothing.
    if (!m_texture || m_program || !m_blend.keepsDestinationWhereTransparent()) return m_rect;
    return intersection(m_rect, m_texture->getVisibleRect());
}

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const { return makeQuad(nodeToWorld, drawnRect()); }

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld, const Rect& drawn) const {
    // Corners are placed by picture pixel: the node's local frame comes from the texture
    // rectangle (flips mirror it), texture coordinates from the part the texture stores.
    Rect stored(0, 0, 1, 1);
    if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0)
        stored = m_texture->getStoredRect();
    const Color4B color = detail::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    auto corner = [&](float px, float py) {
        Vertex v;
        const float x = m_flippedX ? m_rect.getMaxX() - px : px - m_rect.getMinX();
        const float y = m_flippedY ? py - m_rect.getMinY() : m_rect.getMaxY() - py;
        v.position = nodeToWorld.apply(Vec2(x, y));
        v.color = color;
        v.u = (px - stored.getMinX()) / stored.size.width;
        v.v = (py - stored.getMinY()) / stored.size.height; // the rect's origin is the top-left
        return v;
    };
    const float left = m_flippedX ? drawn.getMaxX() : drawn.getMinX();
    const float right = m_flippedX ? drawn.getMinX() : drawn.getMaxX();
    const float top = m_flippedY ? drawn.getMaxY() : drawn.getMinY();
    const float bottom = m_flippedY ? drawn.getMinY() : drawn.getMaxY();
    Quad q;
    q.topLeft = corner(left, top);
    q.bottomLeft = corner(left, bottom);
    q.topRight = corner(right, top);
    q.bottomRight = corner(right, bottom);
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    // A program of its own samples the texture in whole-picture coordinates.
    if (m_program) TextureCache::getInstance().makeWhole(m_texture);
    const Rect drawn = drawnRect();
    if (drawn.size.width <= 0 || drawn.size.height <= 0) return; // nothing visible in the rectangle
    // An opaque picture at full opacity covers what is below: blending would change nothing.
    const bool opaque = !m_program && m_texture->isOpaque() && m_blend == BlendFunc::alphaPremultiplied() &&
                        getDisplayedOpacity() == 255;
    const BlendFunc blend = opaque ? BlendFunc::disable() : m_blend;
    // A large picture with holes, drawn square to the screen: only its visible rows of cells
    // (what lies between them is transparent black, which changes nothing here). Turned, the
    // pieces' edges would meet at points of one only, and a pixel on such an edge could be
    // drawn twice or not at all.
    const std::vector<Rect>& parts = m_texture->getVisibleParts();
    if (parts.empty() || m_program || !m_blend.keepsDestinationWhereTransparent() || nodeToWorld.b != 0.0f ||
        nodeToWorld.c != 0.0f) {
        renderer.addQuad(m_texture, m_program, blend, makeQuad(nodeToWorld, drawn));
        return;
    }
    static std::vector<Quad> quads; // drawing is on the GL thread only
    quads.clear();
    for (const Rect& part : parts) {
        const Rect piece = intersection(part, drawn);
        if (piece.size.width > 0 && piece.size.height > 0) quads.push_back(makeQuad(nodeToWorld, piece));
    }
    renderer.addQuads(m_texture, m_program, blend, quads.data(), quads.size());
}

} // namespace engine
