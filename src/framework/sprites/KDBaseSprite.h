#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "framework/geometry/Polygon.h"
#include "framework/sprites/KDSpriteTouchDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace kids {

/// A picture that claims the touches landing inside its on-screen outline (which follows
/// rotation, scale and skew) and passes each phase of them to its touch delegates.
/// It listens only while on stage, and claims nothing until made touchable.
class KDBaseSprite : public engine::Sprite {
public:
    /// Each returns an autoreleased sprite, or null when the picture cannot be loaded.
    static KDBaseSprite* create(const std::string& fileName);
    static KDBaseSprite* createWithFrameName(const std::string& frameName);
    ~KDBaseSprite() override;

    /// Appends the delegate unless it is already there. Not owned.
    void addKDTouchDelegate(KDSpriteTouchDelegate* delegate);
    const std::vector<KDSpriteTouchDelegate*>& getTouchDelegates() const { return m_touchDelegates; }

    void setTouchable(bool touchable) { m_touchable = touchable; }
    bool getTouchable() const { return m_touchable; }
    /// Called when a touch lands inside the outline while the sprite is untouchable (a tool
    /// that needs another one used first); the touch is still not claimed. Empty: nothing.
    void setUntouchableHint(std::function<void()> hint) { m_untouchableHint = std::move(hint); }

    /// 0 orders the listener by the scene graph; any other value is a fixed priority.
    /// Takes effect at once when a listener is registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    /// The content box's four corners in world coordinates: (0,0), (w,0), (w,h), (0,h).
    virtual Polygon getPolygon();

    /// The listener's handlers; a container that routes touches itself calls them directly.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// Registers the swallowing one-finger listener unless one is registered already.
    virtual void registerTouchEvent();
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }

    void onEnter() override;
    void onExit() override;

protected:
    friend struct engine::Creation;
    KDBaseSprite() = default;

    /// Keeps this sprite alive until the frame ends. Called before delegates are told of a
    /// touch: one may drop the last reference to the sprite (a tool thrown away, a popup
    /// closed) while the sprite's own handlers, and those of derived sprites, still run.
    void holdWhileTellingDelegates();

private:
    void unregisterTouchEvent();

    std::vector<KDSpriteTouchDelegate*> m_touchDelegates;
    int m_touchPriority = 0;
    bool m_touchable = false;
    std::function<void()> m_untouchableHint;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
};

} // namespace kids
