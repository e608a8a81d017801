/*
 * Keeps frames by name in a map that retains them. A lookup that misses falls back to loading a
 * picture under the same name and stores the frame, so the next request finds it. A failed load is
 * not stored, so each later request tries again.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache(); // frames hold textures: same lifetime
    return *cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it != m_frames.end() ? it->second : nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (SpriteFrame* frame = findSpriteFrame(name)) return frame;
    SpriteFrame* frame = SpriteFrame::create(name);
    if (frame) addSpriteFrame(frame, name);
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() { releaseUnshared(m_frames); }

// Sprites showing one of these frames keep their look, since they hold its texture and a copy of
// its rectangle.
void SpriteFrameCache::removeSpriteFrames() { m_frames.clear(); }

} // namespace engine
