#pragma once
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

class Event;
class EventKeyboard;
class EventListener;
class EventTouch;
class Node;
class Scene;
class Touch;

/// Hands touches and keys to listeners in priority order: fixed priorities below 0
/// (lowest first), then scene-graph listeners (the node drawn on top first), then
/// fixed priorities above 0. A scene-graph listener receives nothing while its node
/// is not on stage or is paused. Listeners added during a dispatch join from the
/// next event; removed ones get nothing more, at once.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration ---
    /// The node does not own the listener; destroying the node removes it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// `priority` must not be 0 (0 belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // --- dispatch ---
    /// Touches of one phase; the scene whose tree orders scene-graph listeners is
    /// the running scene.
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchEvent(Event* event);
    /// The scene on stage, handed over by the director that owns this dispatcher whenever it changes.
    void setRunningScene(Scene* scene) { m_runningScene = scene; }
    /// The scene used for ordering when none is running (tests).
    void setSceneForOrdering(Scene* scene) { m_orderingScene = scene; }

private:
    std::vector<EventListener*> sortedListeners(int type) const;
    void addListener(EventListener* listener);

    std::vector<RefPtr<EventListener>> m_listeners;
    unsigned long m_arrival = 0;
    Scene* m_runningScene = nullptr;
    Scene* m_orderingScene = nullptr;
};

} // namespace engine
