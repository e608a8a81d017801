/*
 * Passes one-finger touches that land on a sprite to its list of delegates. Entering the stage
 * registers a listener; leaving it, or being destroyed, removes that listener. The begin handler
 * decides by the touchable flag and the outline whether a touch is claimed, and the later phases
 * rely on that answer without a hit test of their own. Each phase that reaches the delegates first
 * holds the sprite and then walks a copy of the list.
 */
#include "framework/sprites/KDBaseSprite.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/geometry/Collision.h"

#include <algorithm>

namespace kids {

KDBaseSprite* KDBaseSprite::create(const std::string& fileName) {
    // The one-argument overload of the two.
    bool (KDBaseSprite::*initWithFile)(const std::string&) = &KDBaseSprite::initWithFile;
    return engine::create<KDBaseSprite>(initWithFile, fileName);
}

KDBaseSprite* KDBaseSprite::createWithFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // An unknown frame name ends here, so initWithSpriteFrame gets a real frame.
    if (!frame) return nullptr;
    return engine::create<KDBaseSprite>(&KDBaseSprite::initWithSpriteFrame, frame);
}

// The listener's callbacks capture this as a raw pointer, so the dispatcher must drop them before
// the sprite's memory goes. Does nothing if onExit has already run.
KDBaseSprite::~KDBaseSprite() { unregisterTouchEvent(); }

void KDBaseSprite::addKDTouchDelegate(KDSpriteTouchDelegate* delegate) {
    // A delegate listed twice would hear each phase twice, and a null one would be dereferenced in
    // the handlers' loops.
    if (!delegate || std::find(m_touchDelegates.begin(), m_touchDelegates.end(), delegate) != m_touchDelegates.end()) {
        return;
    }
    m_touchDelegates.push_back(delegate);
}

void KDBaseSprite::setTouchPriority(int priority) {
    m_touchPriority = priority;
    // The dispatcher is given the priority only at registration, so a live listener is replaced.
    // Without one, the new value waits for the next registerTouchEvent.
    if (m_touchListener) {
        unregisterTouchEvent();
        registerTouchEvent();
    }
}

Polygon KDBaseSprite::getPolygon() {
    const engine::Size& size = getContentSize();
    Polygon polygon;
    // Converting each corner by itself keeps the true outline of a rotated or skewed sprite. The
    // corners go round the edge in order, so the outline does not cross itself.
    polygon.addVec(convertToWorldSpace(engine::Vec2(0, 0)));
    polygon.addVec(convertToWorldSpace(engine::Vec2(size.width, 0)));
    polygon.addVec(convertToWorldSpace(engine::Vec2(size.width, size.height)));
    polygon.addVec(convertToWorldSpace(engine::Vec2(0, size.height)));
    return polygon;
}

bool KDBaseSprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // An untouchable sprite with a hint goes on, because the hint needs the same outline test as a
    // claim.
    if (!touch || (!m_touchable && !m_untouchableHint)) {
        return false;
    }
    if (!ptInPolygon(touch->getLocation(), getPolygon())) {
        return false;
    }
    if (!m_touchable) {
        if (m_untouchableHint && isVisible()) {
            // The hint may drop the last reference to this sprite.
            holdWhileTellingDelegates();
            m_untouchableHint();
        }
        return false;
    }
    holdWhileTellingDelegates();
    // Copies, because a delegate may add another delegate while it is told.
    const std::vector<KDSpriteTouchDelegate*> delegates = m_touchDelegates;
    for (KDSpriteTouchDelegate* delegate : delegates) {
        delegate->itemTouchDidBegan(this, touch);
    }
    return true;
}

void KDBaseSprite::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A sprite made untouchable during a drag stops reporting moves, while the end and cancel
    // handlers below still tell the delegates.
    if (!m_touchable) {
        return;
    }
    holdWhileTellingDelegates();
    const std::vector<KDSpriteTouchDelegate*> delegates = m_touchDelegates;
    for (KDSpriteTouchDelegate* delegate : delegates) {
        delegate->itemTouchDidMoved(this, touch);
    }
}

void KDBaseSprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    holdWhileTellingDelegates();
    const std::vector<KDSpriteTouchDelegate*> delegates = m_touchDelegates;
    for (KDSpriteTouchDelegate* delegate : delegates) {
        delegate->itemTouchDidEnded(this, touch);
    }
}

void KDBaseSprite::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    holdWhileTellingDelegates();
    const std::vector<KDSpriteTouchDelegate*> delegates = m_touchDelegates;
    for (KDSpriteTouchDelegate* delegate : delegates) {
        delegate->itemTouchDidCancel(this, touch);
    }
}

void KDBaseSprite::holdWhileTellingDelegates() { engine::holdUntilPoolDrains(this); }

void KDBaseSprite::registerTouchEvent() {
    // A second registration would overwrite the pointer to the first listener, which could then no
    // longer be removed.
    if (m_touchListener) {
        return;
    }
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    m_touchListener->setSwallowTouches(true);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (m_touchPriority != 0) {
        dispatcher->addEventListenerWithFixedPriority(m_touchListener, m_touchPriority);
    } else {
        dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    }
}

void KDBaseSprite::unregisterTouchEvent() {
    if (!m_touchListener) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener = nullptr;
}

void KDBaseSprite::onEnter() {
    engine::Sprite::onEnter();
    registerTouchEvent();
}

void KDBaseSprite::onExit() {
    // Mirrors onEnter: the listener goes before the base class takes the sprite off stage.
    unregisterTouchEvent();
    engine::Sprite::onExit();
}

} // namespace kids
