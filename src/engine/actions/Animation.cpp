/*
 * Builds the frame list that an Animate plays, holding one reference per entry until the
 * destructor gives it back; a frame listed twice is retained twice.
 */
#include "engine/actions/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    // Null entries are skipped and don't count towards the duration: three entries, one of them
    // null, at 0.1 s each last 0.2 s.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : m_frames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    // SpriteFrame::create logs a picture that doesn't load.
    addSpriteFrame(SpriteFrame::create(fileName));
}

} // namespace engine
