#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;
class TextureFlipbook;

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
    friend struct Creation;

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_currentFrame = -1;
    unsigned m_executedLoops = 0;
};

/// Plays a TextureFlipbook on a Sprite as Animate plays an animation of its pictures: the
/// sprite shows the flipbook's texture, and frame i from i × delay for one delay, over
/// frames × delay seconds. Only for sprites: on another node it does nothing.
class AnimateFlipbook : public ActionInterval {
public:
    /// Autoreleased; null for a null flipbook.
    static AnimateFlipbook* create(TextureFlipbook* flipbook, float delayPerFrame);
    ~AnimateFlipbook() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    AnimateFlipbook() = default;
    friend struct Creation;

private:
    RefPtr<TextureFlipbook> m_flipbook;
};

} // namespace engine
