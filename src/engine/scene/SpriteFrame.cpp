/*
 * Makes frames that pair a retained texture with a rectangle. The file factories load through the
 * texture cache and pass the result on to the texture factories, whose null checks turn a failed
 * load into a null frame.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return engine::create<SpriteFrame>([&](SpriteFrame* frame) {
        frame->m_texture = texture;
        frame->m_rect = rect;
        return true;
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    // Tested here as well, because the size is read from the texture before the other overload can
    // check it.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName), rect);
}

SpriteFrame* SpriteFrame::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName));
}

SpriteFrame::~SpriteFrame() = default;

bool SpriteFrame::isSameFrame(const SpriteFrame* other) const {
    return other && other->m_texture == m_texture && other->m_rect == m_rect;
}

} // namespace engine
