#include "game/pen/WriteTouchNode.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

WriteTouchNode* WriteTouchNode::create(const engine::Size& size) {
    return engine::create<WriteTouchNode>(&WriteTouchNode::initWithSize, size);
}

bool WriteTouchNode::initWithSize(const engine::Size& size) {
    if (!WriteNode::initWithSize(size)) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        touchBegan(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        touchMoved(touch->getLocation(), touch->getPreviousLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
    // A cancelled touch (the game going to the background) ends the stroke like a lift: what
    // was drawn is kept, and the pen is not left drawing.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
