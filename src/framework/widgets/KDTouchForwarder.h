#pragma once
// KDTouchForwarder: the one-by-one touch listener a widget hands its four touch phases
// through, registered at the scene-graph priority of one of its nodes and removed with it.
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace kids {

class KDTouchForwarder {
public:
    KDTouchForwarder() = default;
    KDTouchForwarder(const KDTouchForwarder&) = delete;
    KDTouchForwarder& operator=(const KDTouchForwarder&) = delete;
    ~KDTouchForwarder() { stop(); }

    /// Every touch on `target` goes to the owner's handlers (virtual ones stay virtual); with
    /// `swallow`, a touch the began handler takes reaches nothing under it. Replaces an earlier one.
    template <class Owner>
    void start(engine::Node* target, Owner* owner, bool swallow, bool (Owner::*began)(engine::Touch*, engine::Event*),
               void (Owner::*moved)(engine::Touch*, engine::Event*),
               void (Owner::*ended)(engine::Touch*, engine::Event*),
               void (Owner::*cancelled)(engine::Touch*, engine::Event*)) {
        stop();
        m_listener = engine::EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(swallow);
        m_listener->onTouchBegan = [owner, began](engine::Touch* t, engine::Event* e) { return (owner->*began)(t, e); };
        m_listener->onTouchMoved = [owner, moved](engine::Touch* t, engine::Event* e) { (owner->*moved)(t, e); };
        m_listener->onTouchEnded = [owner, ended](engine::Touch* t, engine::Event* e) { (owner->*ended)(t, e); };
        m_listener->onTouchCancelled = [owner, cancelled](engine::Touch* t, engine::Event* e) {
            (owner->*cancelled)(t, e);
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener,
                                                                                                      target);
    }

    /// Nothing is heard any more.
    void stop() {
        if (!m_listener) return;
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }

    engine::EventListenerTouchOneByOne* listener() const { return m_listener; }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};

} // namespace kids
