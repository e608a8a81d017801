/*
 * Runs a sprite's drag from touch to release. A claimed touch resets the step count, moves shift
 * the sprite while its centre stays in the movable rectangle, and an end or cancel runs the
 * release handling, which may start a glide home. The state goes from initial to moving to
 * backing, and an arriving glide sets it back to initial. The notification that the application is
 * losing focus is turned into a cancel with a null touch, and two flags keep one drag from being
 * ended twice.
 */
#include "framework/sprites/KDSprite.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/events/Touch.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kids {

KDSprite* KDSprite::create(const std::string& fileName) {
    // The one-argument overload of the two.
    bool (KDSprite::*initWithFile)(const std::string&) = &KDSprite::initWithFile;
    return engine::create<KDSprite>(initWithFile, fileName);
}

KDSprite* KDSprite::createWithFrameName(const std::string& frameName) {
    return engine::create<KDSprite>(&KDSprite::initWithSpriteFrameName, frameName);
}

// The observer's callback captures this, so no registration may outlive the sprite.
KDSprite::~KDSprite() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool KDSprite::initWithFile(const std::string& fileName) {
    if (!engine::Sprite::initWithFile(fileName)) {
        return false;
    }
    _initialization(fileName);
    return true;
}

bool KDSprite::initWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame || !engine::Sprite::initWithSpriteFrame(frame)) {
        return false;
    }
    _initialization(frameName);
    return true;
}

void KDSprite::_initialization(const std::string& fileName) {
    m_stillTexture = fileName;
    // With equal names the picture is not swapped during a drag; setting a different moving or
    // still picture turns the swap on.
    m_movingTexture = fileName;
    m_startLocation = engine::Vec2(0, 0);
    engine::Director* director = engine::Director::getInstance();
    m_movableRect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

void KDSprite::setKDSpriteDelegate(KDSpriteDelegate* delegate) {
    addKDTouchDelegate(delegate);
    m_spriteDelegate = delegate;
}

void KDSprite::setActionRect(const engine::Rect& rect) {
    if (rect.size.width > 0.0f && rect.size.height > 0.0f) {
        m_actionRect = rect;
        m_hasActionRect = true;
    }
}

void KDSprite::stopBackAction() {
    if (!m_backAction) {
        return;
    }
    // The local reference keeps the action alive through stopAction while the member gives it up.
    const engine::RefPtr<engine::Action> action = std::move(m_backAction);
    stopAction(action);
}

bool KDSprite::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!KDBaseSprite::onTouchBegan(touch, event)) {
        return false;
    }
    // A glide home would pull against the finger. Stopping it also drops its arrival step, so the
    // delegate hears no arrival for it.
    stopBackAction();
    m_moveCount = 0;
    if (m_hasActionRect) {
        // The bounding box's origin taken into the sprite's own space as if it were a world point.
        const engine::Vec2 boxOrigin = convertToNodeSpace(getBoundingBox().origin);
        const engine::Rect area(m_actionRect.origin + boxOrigin, m_actionRect.size);
        // The flag is also the answer: a touch outside the action rectangle is refused and leaves
        // it false, so a later cancel has no drag to end.
        m_inTouch = area.containsPoint(convertToNodeSpace(touch->getLocation()));
        m_dragCancelled = false;
        return m_inTouch;
    }
    m_inTouch = true;
    m_dragCancelled = false;
    return true;
}

void KDSprite::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!getTouchable() || !m_movable || !touch) {
        return;
    }
    // Delegates are told before the range test, so they hear of steps that are then refused and
    // still see the old position.
    KDBaseSprite::onTouchMoved(touch, event);
    const engine::Vec2 delta = touch->getDelta();
    const engine::Size& size = getContentSize();
    // This is where the centre would land, tested before anything moves. With a range of x from 0
    // to 800 and the centre at 790, a step of 5 is taken (795), while a step of 15 is dropped
    // whole (805) and not counted.
    const engine::Vec2 centre = convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)) + delta;
    if (m_movableRect.containsPoint(centre)) {
        _changeToMoving();
        ++m_moveCount;
        m_previousPosition = getPosition();
        setPosition(getPosition() + delta);
    } else {
        engine::log("KDSprite %s out of movable range.", m_stillTexture.c_str());
    }
}

void KDSprite::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Cleared before the touchable test, so a sprite switched off during a drag does not go on
    // looking held.
    m_inTouch = false;
    if (!getTouchable()) {
        return;
    }
    // Must come before the release handling: backToStartLocation refuses to run while the state is
    // still StateMoving.
    _changeToBacking();
    _onTouchEndedFunction();
    KDBaseSprite::onTouchEnded(touch, event);
    // Four accepted steps still make a click, five do not. A delegate told just above may have
    // released the sprite; the hold taken in the base handler keeps it valid here.
    if (m_moveCount <= kClickMoveLimit && m_spriteDelegate) {
        m_spriteDelegate->onItemClicked(this);
    }
}

void KDSprite::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled drag (the application went to the background, the shelf took the touch)
    // ends like a lift: the end handling runs, so the tool goes home, but it is no click.
    if (m_inTouch) {
        m_inTouch = false;
        m_dragCancelled = true;
        _changeToBacking();
        _onTouchEndedFunction();
    }
    // Runs even when no touch was in progress, so delegates can hear a cancel without a begin
    // before it.
    if (getTouchable()) {
        KDBaseSprite::onTouchCancelled(touch, event);
    }
}

void KDSprite::_onTouchEndedFunction() {
    switch (m_touchEndHandleType) {
    case KDSpriteTouchEndHandleTypeBack: backToStartLocation(); break;
    case KDSpriteTouchEndHandleTypeInertia: _inertiaFront(); break;
    case KDSpriteTouchEndHandleTypeNone: break;
    }
}

void KDSprite::backToStartLocation() {
    if (m_spriteState == StateMoving) {
        return;
    }
    m_spriteState = StateBacking;
    stopBackAction();
    auto* arrived = engine::CallFunc::create([this] {
        // Cleared before the delegate is told, so isBacking() is already false there and a new
        // glide started by the delegate is not overwritten.
        m_backAction = nullptr;
        _changeToInitial();
        if (m_spriteDelegate) {
            m_spriteDelegate->onItemBackToStartLocation(this);
        }
    });
    // The glide takes the same time over any distance. The target is read now, so a start location
    // set later does not redirect a glide under way.
    m_backAction =
        runAction(engine::Sequence::create({engine::MoveTo::create(kBackSeconds, m_startLocation), arrived}));
}

// Loads through a temporary sprite and takes over its frame; if loading fails, the current picture
// stays.
void KDSprite::showPicture(const std::string& fileName) {
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (!picture) {
        return;
    }
    if (engine::SpriteFrame* frame = picture->getSpriteFrame()) {
        setSpriteFrame(frame);
    }
}

void KDSprite::_changeToMoving() {
    // Called for each accepted step, so this test limits the picture change to the first step of a
    // drag.
    if (m_spriteState == StateMoving) {
        return;
    }
    m_spriteState = StateMoving;
    if (m_movingTexture != m_stillTexture) {
        showPicture(m_movingTexture);
    }
}

void KDSprite::_changeToInitial() {
    if (m_spriteState == StateInitial) {
        return;
    }
    m_spriteState = StateInitial;
    if (m_movingTexture != m_stillTexture) {
        showPicture(m_stillTexture);
    }
}

void KDSprite::_onApplicationWillEnterForeground(engine::Ref*) {
    // The cancel may make a delegate throw the sprite away before onItemBecomeActive.
    holdWhileTellingDelegates();
    // A drag the view has just cancelled (a finger down as the game left) is over already:
    // judging the tool again where its glide home begins could apply it there.
    if (m_dragCancelled) {
        // The mark is used up by one notification; the next one cancels as usual.
        m_dragCancelled = false;
    } else {
        onTouchCancelled(nullptr, nullptr);
    }
    if (m_spriteDelegate) {
        m_spriteDelegate->onItemBecomeActive(this);
    }
}

void KDSprite::onEnter() {
    KDBaseSprite::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { _onApplicationWillEnterForeground(sender); }, kLoseFocusNotification,
        nullptr);
}

void KDSprite::onExit() {
    // The callback captures this, so it is registered only while the sprite is on stage.
    engine::NotificationCenter::getInstance()->removeObserver(this, kLoseFocusNotification);
    KDBaseSprite::onExit();
}

} // namespace kids
