#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
    const unsigned loop = std::min(loops - 1, static_cast<unsigned>(inLoop));
    inLoop -= static_cast<float>(loop);
    const int count = static_cast<int>(frames.size());
    const int index = std::min(count - 1, static_cast<int>(std::floor(inLoop * static_cast<float>(count) + 1e-4f)));
    if (loop != m_executedLoops || index != m_currentFrame) {
        m_executedLoops = loop;
        m_currentFrame = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

} // namespace engine
