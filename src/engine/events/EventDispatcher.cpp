#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Drawing order: children below zero, the node itself, then the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Stops at the first child that is not below zero, so the children must already be sorted by
    // local z order. A node with children at -1 and 0 gives the child at -1 number 0, itself 1 and
    // the other child 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}

// Asked again right before each call, not once per dispatch, so a listener that an earlier
// callback removed, disabled or paused is already left out. Listeners without a node depend only
// on their own flags.
bool canReceive(const EventListener* l) {
    if (!l->isRegistered() || !l->isEnabled()) return false;
    const Node* node = l->getAssociatedNode();
    return !node || (node->isRunning() && !node->isPaused());
}

// Holds a reference to every listener of one dispatch, so a listener removed
// (and released by the dispatcher) in the middle of it stays valid to skip.
struct Snapshot {
    std::vector<RefPtr<EventListener>> listeners;
    explicit Snapshot(const std::vector<EventListener*>& l) : listeners(l.begin(), l.end()) {}
};

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    listener->m_registered = true;
    listener->m_arrival = ++m_arrival;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENGINE_ASSERT(false, "Invalid parameters.");
        return;
    }
    if (listener->m_registered) {
        ENGINE_ASSERT(false, "The listener has been registered.");
        return;
    }
    listener->m_node = node;
    // Priority 0 is what puts a listener into the scene-graph group in sortedListeners(), which is
    // why fixed priorities must not be 0.
    listener->m_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        ENGINE_ASSERT(false, "Invalid parameters: fixed priority 0 belongs to the scene graph.");
        return;
    }
    if (listener->m_registered) {
        ENGINE_ASSERT(false, "The listener has been registered.");
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    listener->m_registered = false;
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->m_claimed.clear();
    m_listeners.erase(it); // may be the listener's last reference
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Collected first because each removal erases from m_listeners, which would break a loop
    // running over it. Fixed-priority listeners have a null node and never match.
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners) {
        if (l->m_node == node) doomed.push_back(l);
    }
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!m_listeners.empty()) removeEventListener(m_listeners.back());
}

size_t EventDispatcher::getListenerCount() const { return m_listeners.size(); }

std::vector<EventListener*> EventDispatcher::sortedListeners(int type) const {
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : m_listeners) {
        if (static_cast<int>(l->getType()) != type) continue;
        if (l->m_fixedPriority < 0) {
            below.push_back(l);
        } else if (l->m_fixedPriority > 0) {
            above.push_back(l);
        } else {
            graph.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
        return a->m_arrival < b->m_arrival;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);

    if (!graph.empty()) {
        std::unordered_map<const Node*, int> order;
        int next = 0;
        const Scene* scene = m_runningScene ? m_runningScene : m_orderingScene;
        if (scene) numberInDrawingOrder(scene, order, next);
        // Listeners of nodes outside the running scene's tree are not on stage.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](const EventListener* l) { return order.count(l->m_node) == 0; }),
                    graph.end());
        std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const int oa = order[a->m_node], ob = order[b->m_node];
            if (oa != ob) return oa > ob; // drawn later = on top = asked first
            return a->m_arrival < b->m_arrival;
        });
    }

    std::vector<EventListener*> all;
    all.reserve(below.size() + graph.size() + above.size());
    all.insert(all.end(), below.begin(), below.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), above.begin(), above.end());
    return all;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event) return;
    // One snapshot serves all touches of the event, so the order does not change between them.
    Snapshot snapshot(sortedListeners(static_cast<int>(EventListener::Type::TouchOneByOne)));
    const EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : snapshot.listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            const bool ending = code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled;
            if (!canReceive(l)) {
                // A listener that went off stage mid-touch must not keep the touch forever.
                if (ending) {
                    l->m_claimed.erase(std::remove(l->m_claimed.begin(), l->m_claimed.end(), touch),
                                       l->m_claimed.end());
                }
                continue;
            }
            event->setCurrentTarget(l->getAssociatedNode());
            bool swallowed = false;
            if (code == EventTouch::EventCode::Began) {
                if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                    // The callback may have removed this very listener, which cleared its claims;
                    // adding one now would leave it on an unregistered listener.
                    if (l->isRegistered()) l->m_claimed.push_back(touch);
                    // Only a listener that accepted the touch can swallow it; one that returned
                    // false lets it pass to those behind.
                    swallowed = l->isSwallowTouches();
                }
            } else if (l->hasClaimed(touch)) {
                if (ending) {
                    // The claim is dropped before the callback runs, so inside it the touch no
                    // longer counts as claimed, whatever the callback does with the listener.
                    l->m_claimed.erase(std::remove(l->m_claimed.begin(), l->m_claimed.end(), touch),
                                       l->m_claimed.end());
                }
                if (code == EventTouch::EventCode::Moved) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else if (code == EventTouch::EventCode::Ended) {
                    if (l->onTouchEnded) l->onTouchEnded(touch, event);
                } else {
                    if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
                }
                // Moves and ends of a claimed touch are swallowed as well, so they do not reach
                // claiming listeners further back.
                swallowed = l->isSwallowTouches();
            }
            if (swallowed || event->isStopped()) break;
        }
    }
    // Cleared so that the event does not keep pointing to a node after the dispatch.
    event->setCurrentTarget(nullptr);
}

// Keys have no claims: each listener that can receive is called in order until one stops the
// event, and press and release are delivered independently.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    if (!event) return;
    Snapshot snapshot(sortedListeners(static_cast<int>(EventListener::Type::Keyboard)));
    for (EventListener* base : snapshot.listeners) {
        if (!canReceive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        event->setCurrentTarget(l->getAssociatedNode());
        if (event->isPressed()) {
            if (l->onKeyPressed) l->onKeyPressed(event->getKeyCode(), event);
        } else {
            if (l->onKeyReleased) l->onKeyReleased(event->getKeyCode(), event);
        }
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // The casts rely on the type tag alone, so an event tagged Touch must be an EventTouch and one
    // tagged Keyboard an EventKeyboard.
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else if (event->getType() == Event::Type::Keyboard) {
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
    }
}

} // namespace engine
