#pragma once
#include "engine/base/Ref.h"
#include "engine/events/Event.h"

#include <functional>
#include <vector>

namespace engine {

class Node;
class Touch;

/// Base of the listeners. The dispatcher holds a reference to each registered listener.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    /// A disabled listener receives nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    /// The node of a scene-graph listener, null for a fixed-priority one.
    Node* getAssociatedNode() const { return m_node; }
    /// 0 for scene-graph listeners.
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned long m_arrival = 0;
};

/// One-finger touch listener. onTouchBegan answers whether the listener claims the
/// touch; only a claimed touch's moved, ended and cancelled phases reach it. With
/// swallowing on, a claimed touch goes to no later listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// Returns an autoreleased listener.
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    bool hasClaimed(const Touch* touch) const;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    friend struct Creation;
    friend class EventDispatcher;
    bool m_swallow = false;
    std::vector<const Touch*> m_claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    /// Returns an autoreleased listener.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    friend struct Creation;
};

} // namespace engine
