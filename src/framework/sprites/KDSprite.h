#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "framework/sprites/KDBaseSprite.h"
#include "framework/sprites/KDSpriteDelegate.h"

#include <string>

namespace engine {
class Action;
}

namespace kids {

/// A touchable sprite that follows the finger inside a movable rectangle, may show
/// another picture while dragged and may glide back home when released. A touch with at
/// most kClickMoveLimit accepted steps is a click.
class KDSprite : public KDBaseSprite {
public:
    static constexpr int kClickMoveLimit = 4;
    static constexpr float kBackSeconds = 0.2f;
    /// Posted when the application goes to the background; every KDSprite on stage cancels its touch.
    static constexpr const char* kLoseFocusNotification = "NotifyGLViewWillLoseFocus";

    enum SpriteState { StateInitial = 0, StateMoving = 1, StateBacking = 2 };

    /// Each returns an autoreleased sprite, or null when the picture cannot be loaded.
    static KDSprite* create(const std::string& fileName);
    static KDSprite* createWithFrameName(const std::string& frameName);
    ~KDSprite() override;

    using engine::Sprite::initWithFile;
    bool initWithFile(const std::string& fileName) override;
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    /// Also registers the delegate as a touch delegate. Not owned.
    void setKDSpriteDelegate(KDSpriteDelegate* delegate);
    KDSpriteDelegate* getKDSpriteDelegate() const { return m_spriteDelegate; }

    /// In the parent's coordinates.
    void setStartLocation(const engine::Vec2& location) { m_startLocation = location; }
    const engine::Vec2& getStartLocation() const { return m_startLocation; }
    /// In world coordinates; the sprite's centre may not be dragged out of it (edges allowed).
    void setMovableRect(const engine::Rect& rect) { m_movableRect = rect; }
    const engine::Rect& getMovableRect() const { return m_movableRect; }
    /// In the sprite's own coordinates; ignored unless both width and height are positive.
    void setActionRect(const engine::Rect& rect);
    void setTouchEndHandleType(KDSpriteTouchEndHandleType type) { m_touchEndHandleType = type; }
    KDSpriteTouchEndHandleType getTouchEndHandleType() const { return m_touchEndHandleType; }
    void setStillTexture(const std::string& fileName) { m_stillTexture = fileName; }
    void setMovingTexture(const std::string& fileName) { m_movingTexture = fileName; }
    const std::string& getStillTexture() const { return m_stillTexture; }
    const std::string& getMovingTexture() const { return m_movingTexture; }
    void setMovable(bool movable) { m_movable = movable; }
    bool isMovable() const { return m_movable; }

    /// The position (parent coordinates) just before the last accepted movement step.
    const engine::Vec2& getPriviousPosition() const { return m_previousPosition; }
    int getMoveCount() const { return m_moveCount; }
    int getSpriteState() const { return m_spriteState; }
    bool isBacking() const { return m_backAction != nullptr; }
    /// A touch this sprite claimed is in progress (began, not yet ended or cancelled).
    bool isInTouch() const { return m_inTouch; }

    /// Glides to the start location in kBackSeconds; ignored while the sprite is dragged.
    void backToStartLocation();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    friend struct engine::Creation;
    KDSprite() = default;

    /// Cancels the touch (with a null touch) and tells the delegate onItemBecomeActive.
    virtual void _onApplicationWillEnterForeground(engine::Ref* sender);
    virtual void _onTouchEndedFunction();
    void _initialization(const std::string& fileName);
    void _inertiaFront() {}
    void _changeToMoving();
    void _changeToInitial();
    void _changeToBacking() { m_spriteState = StateBacking; }

private:
    void showPicture(const std::string& fileName);
    void stopBackAction();

    KDSpriteDelegate* m_spriteDelegate = nullptr;
    engine::Vec2 m_startLocation;
    engine::Rect m_movableRect;
    engine::RefPtr<engine::Action> m_backAction;
    KDSpriteTouchEndHandleType m_touchEndHandleType = KDSpriteTouchEndHandleTypeNone;
    std::string m_stillTexture;
    std::string m_movingTexture;
    int m_spriteState = StateInitial;
    engine::Rect m_actionRect;
    bool m_hasActionRect = false;
    int m_moveCount = 0;
    engine::Vec2 m_previousPosition;
    bool m_movable = true;
    bool m_inTouch = false;
    /// The last touch was a drag ended by a cancel; the background's own cancel must not end it twice.
    bool m_dragCancelled = false;
};

} // namespace kids
