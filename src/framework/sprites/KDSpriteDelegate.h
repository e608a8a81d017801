#pragma once
#include "framework/sprites/KDSpriteTouchDelegate.h"

namespace kids {

class KDSprite;

/// What a draggable sprite does when the finger lifts.
enum KDSpriteTouchEndHandleType {
    KDSpriteTouchEndHandleTypeNone = 0,    ///< stays where it was dropped
    KDSpriteTouchEndHandleTypeInertia = 1, ///< the inertia hook (which does nothing)
    KDSpriteTouchEndHandleTypeBack = 2,    ///< glides back to its start location
};

/// Hears a draggable sprite's clicks, its arrival back home and the cancel it raises
/// when the application goes to the background. Also a touch delegate of the sprite.
class KDSpriteDelegate : public KDSpriteTouchDelegate {
public:
    virtual void onItemBackToStartLocation(KDSprite* sprite) { (void)sprite; }
    /// The touch ended after at most four accepted movement steps.
    virtual void onItemClicked(KDSprite* sprite) { (void)sprite; }
    /// The sprite has just cancelled its touch because the application is going to the background.
    virtual void onItemBecomeActive(KDSprite* sprite) { (void)sprite; }

protected:
    ~KDSpriteDelegate() = default;
};

} // namespace kids
