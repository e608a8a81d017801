/*
 * Turns one finger's touches into brush strokes on the canvas inherited from ScribbleNode. Once
 * the base canvas exists, init registers a listener whose handlers capture this node and call
 * paint with touch locations, each phase gated by its own flag. The enabled flag is read only when
 * a touch begins, so disabling the node midway lets the current stroke finish.
 */
#include "framework/painting/ScribbleTouchNode.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace kids {

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size) {
    return engine::create<ScribbleTouchNode>(&ScribbleTouchNode::initWithSize, size);
}

bool ScribbleTouchNode::initWithSize(const engine::Size& size) {
    if (!ScribbleNode::initWithSize(size)) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!m_enabled) return false;
        if (m_paintOnBegan) paint(touch->getLocation());
        // The touch is claimed even when the opening stamp is switched off; otherwise its moves
        // and its end would not arrive.
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // From the current point back towards the previous one, which the last event stamped.
        if (m_paintOnMoved) paint(touch->getLocation(), touch->getPreviousLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (m_paintOnEnded) paint(touch->getLocation());
    };
    m_listener = (listener);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kTouchPriority);
    return true;
}

ScribbleTouchNode::~ScribbleTouchNode() {
    // The handlers hold a raw pointer to this node, so the listener must go before the node does.
    // It is null when the base init failed, and then there is nothing to remove.
    if (!m_listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
}

} // namespace kids
