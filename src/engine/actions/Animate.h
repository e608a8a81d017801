#pragma once
#include "engine/actions/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

/// Plays an Animation on a Sprite: frame i shows from i × delay for one delay, over
/// loops × frames × delay seconds. Only for sprites: on another node it does nothing.
class Animate : public ActionInterval {
public:
    /// Autoreleased; null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return m_animation; }
    /// Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_currentFrame; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;

private:
    Animation* m_animation = nullptr;
    SpriteFrame* m_originalFrame = nullptr;
    int m_currentFrame = -1;
    unsigned m_executedLoops = 0;
};

} // namespace engine
