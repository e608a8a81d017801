/*
 * Turns an action's progress into a picture index and shows that picture on a sprite. Animate
 * swaps the sprite's frame, while AnimateFlipbook leaves the sprite on one texture and asks the
 * flipbook to show another picture in it. Both fix their duration at creation, so later changes to
 * the delay or frame count do not alter a running action's length.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/render/TextureFlipbook.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// The frame of `count` shown at `progress` (0 to 1) through them.
int frameAt(float progress, size_t count) {
    const int frames = static_cast<int>(count);
    // The small addition stops rounding just below a whole number from showing the previous frame,
    // and the minimum holds the end on the last one: of 4 frames, 0.5 gives 2 and 1.0 gives 3. A
    // count of 0 would give -1, so callers rule it out first.
    return std::min(frames - 1, static_cast<int>(std::floor(progress * static_cast<float>(frames) + 1e-4f)));
}
} // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return engine::create<Animate>([&](Animate* a) {
        const unsigned loops = std::max(1u, animation->getLoops());
        a->initWithDuration(animation->getDuration() * static_cast<float>(loops));
        a->m_animation = animation;
        return true;
    });
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first update sets a picture even when it is frame 0.
    m_currentFrame = -1;
    m_executedLoops = 0;
    m_originalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (m_animation->getRestoreOriginalFrame()) {
            m_originalFrame = sprite->getSpriteFrame();
        }
    }
}

void Animate::stop() {
    // The frame is restored before the base stop, which forgets the target.
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        if (m_originalFrame) sprite->setSpriteFrame(m_originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const std::vector<SpriteFrame*>& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = std::max(1u, m_animation->getLoops());
    t = std::clamp(t, 0.0f, 1.0f);
    // Progress inside the current loop; the very end shows the last frame, not the first again.
    float inLoop = t * static_cast<float>(loops);
    // With 2 loops and 4 frames, t = 0.75 gives 1.5: loop 1, rest 0.5, index 2. At t = 1 the loop
    // is held at 1, leaving a rest of 1.0 and index 3.
    const unsigned loop = std::min(loops - 1, static_cast<unsigned>(inLoop));
    inLoop -= static_cast<float>(loop);
    const int index = frameAt(inLoop, frames.size());
    if (loop != m_executedLoops || index != m_currentFrame) {
        m_executedLoops = loop;
        m_currentFrame = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

AnimateFlipbook* AnimateFlipbook::create(TextureFlipbook* flipbook, float delayPerFrame) {
    if (!flipbook) return nullptr;
    return engine::create<AnimateFlipbook>([&](AnimateFlipbook* a) {
        a->initWithDuration(delayPerFrame * static_cast<float>(flipbook->getFrameCount()));
        a->m_flipbook = flipbook;
        return true;
    });
}

AnimateFlipbook::~AnimateFlipbook() = default;

void AnimateFlipbook::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite || !m_flipbook->getTexture()) return;
    m_flipbook->showFrame(0);
    if (sprite->getTexture() != m_flipbook->getTexture())
        sprite->setSpriteFrame(SpriteFrame::createWithTexture(m_flipbook->getTexture()));
}

void AnimateFlipbook::update(float t) {
    if (!dynamic_cast<Sprite*>(m_target) || m_flipbook->getFrameCount() == 0) return;
    m_flipbook->showFrame(static_cast<size_t>(frameAt(std::clamp(t, 0.0f, 1.0f), m_flipbook->getFrameCount())));
}

} // namespace engine
