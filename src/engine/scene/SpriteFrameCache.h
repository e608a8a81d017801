#pragma once
#include "engine/base/RefPtr.h"

#include <map>
#include <string>

namespace engine {

class SpriteFrame;

/// Named sprite frames, shared by sprites and frame animations.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Retains the frame; an existing name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The named frame; when there is none, a frame of the whole picture loaded through
    /// the texture cache under that file name (cached), or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// Only what was added; never loads.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    /// Drops frames nobody else retains (so their textures can go too).
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
};

} // namespace engine
