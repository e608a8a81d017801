/*
 * Collects the frames that Animate plays, dropping null ones as they are added so that they count
 * neither as pictures nor as time.
 */
#include "engine/actions/Animation.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() { return engine::create<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    // Three entries with one null at a delay of 0.1 s make a loop of 0.2 s, not 0.3 s.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_frames.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    // SpriteFrame::create logs a picture that doesn't load.
    addSpriteFrame(SpriteFrame::create(fileName));
}

} // namespace engine
