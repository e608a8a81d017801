#pragma once
#include "framework/sprites/KDSpriteDelegate.h"

namespace kids {

class KDTargetRectSprite;

/// Running totals kept per target rectangle, passed by value. Times in seconds,
/// distances in world units; the totals accumulate over every touch of the sprite's life.
struct KDTargetRectSpriteParam {
    float totalTime = 0.0f;
    float deltaTime = 0.0f;
    float totalDistance = 0.0f;
    float deltaDistance = 0.0f;
};

/// Hears where a target-rect sprite's working spot is while dragged and where the touch ends.
class KDTargetRectSpriteDelegate : public KDSpriteDelegate {
public:
    /// Every movement event whose working spot overlaps target `index`, after the sprite moved.
    /// The delegate may add or remove targets here.
    virtual void onItemDidMovedInTarget(KDTargetRectSprite* sprite, int index, KDTargetRectSpriteParam param) {
        (void)sprite, (void)index, (void)param;
    }
    virtual void onItemDidMovedOutTarget(KDTargetRectSprite* sprite, int index) { (void)sprite, (void)index; }
    /// The touch ended (or was cancelled) on target `index`. The answer is ignored.
    virtual bool onItemDidEndedInTarget(KDTargetRectSprite* sprite, int index) {
        (void)sprite, (void)index;
        return false;
    }
    virtual void onItemDidEndedInNoneOfTarget(KDTargetRectSprite* sprite) { (void)sprite; }

protected:
    ~KDTargetRectSpriteDelegate() = default;
};

} // namespace kids
