#pragma once

namespace engine {
class Touch;
}

namespace kids {

class KDBaseSprite;

/// Hears every phase of a touch a sprite claimed. Not owned by the sprite, so it must
/// outlive the sprite (or the sprite must stop being touched first). The touch is null
/// in a cancel the sprite raises itself (the application going to the background).
class KDSpriteTouchDelegate {
public:
    virtual void itemTouchDidBegan(KDBaseSprite* sprite, engine::Touch* touch) { (void)sprite, (void)touch; }
    virtual void itemTouchDidMoved(KDBaseSprite* sprite, engine::Touch* touch) { (void)sprite, (void)touch; }
    virtual void itemTouchDidEnded(KDBaseSprite* sprite, engine::Touch* touch) { (void)sprite, (void)touch; }
    virtual void itemTouchDidCancel(KDBaseSprite* sprite, engine::Touch* touch) { (void)sprite, (void)touch; }

protected:
    ~KDSpriteTouchDelegate() = default;
};

} // namespace kids
