#include "engine/scene/Sprite.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/VertexColor.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() {
    auto* s = new Sprite();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite();
    if (!s->initWithFile(fileName)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithFile(fileName, rect)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (!s->initWithSpriteFrame(frame)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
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
    safeAssign(m_texture, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    return initWithTexture(frame->getTexture(), frame->getRect());
}

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    if (m_program) m_program->release();
}

void Sprite::setTexture(Texture2D* texture) {
    safeAssign(m_texture, texture);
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
    safeAssign(m_texture, frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(m_texture, m_rect); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setGLProgram(GLProgram* program) { safeAssign(m_program, program); }

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    Quad q;
    const float w = m_rect.size.width, h = m_rect.size.height;
    q.topLeft.position = nodeToWorld.apply(Vec2(0, h));
    q.bottomLeft.position = nodeToWorld.apply(Vec2(0, 0));
    q.topRight.position = nodeToWorld.apply(Vec2(w, h));
    q.bottomRight.position = nodeToWorld.apply(Vec2(w, 0));

    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0) {
        const float tw = static_cast<float>(m_texture->getPixelsWide());
        const float th = static_cast<float>(m_texture->getPixelsHigh());
        u0 = m_rect.getMinX() / tw;
        u1 = m_rect.getMaxX() / tw;
        v0 = m_rect.getMinY() / th; // top of the rectangle: the rect's origin is the top-left
        v1 = m_rect.getMaxY() / th;
    }
    if (m_flippedX) std::swap(u0, u1);
    if (m_flippedY) std::swap(v0, v1);
    q.topLeft.u = u0;
    q.topLeft.v = v0;
    q.bottomLeft.u = u0;
    q.bottomLeft.v = v1;
    q.topRight.u = u1;
    q.topRight.v = v0;
    q.bottomRight.u = u1;
    q.bottomRight.v = v1;

    const Color4B color = detail::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    renderer.addQuad(m_texture, m_program, m_blend, makeQuad(nodeToWorld));
}

} // namespace engine
