/*
 * Tells a delegate how a dragged sprite's working spot meets a list of target rectangles. Moves
 * and ends first go through the base drag handling and then scan the targets at the sprite's
 * current place. A move adds to the totals of the target that was hit and compares it with the
 * index kept from the last scan, to report entering, staying or leaving. Rectangles and totals sit
 * in two lists that share one index, so they must grow and shrink together.
 */
#include "framework/sprites/KDTargetRectSprite.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "framework/util/KDUtil.h"

#include <cstdint>

namespace kids {

KDTargetRectSprite* KDTargetRectSprite::create(const std::string& fileName) {
    // The one-argument overload of the two.
    bool (KDTargetRectSprite::*initWithFile)(const std::string&) = &KDTargetRectSprite::initWithFile;
    return engine::create<KDTargetRectSprite>(initWithFile, fileName);
}

void KDTargetRectSprite::addTargetRect(const engine::Rect& worldRect) {
    m_targetRects.push_back(worldRect);
    // onTouchMoved uses a rectangle's index on this list unchecked, so each rectangle needs its
    // record at the same place.
    m_targetParams.push_back(KDTargetRectSpriteParam());
}

void KDTargetRectSprite::addTargetRect(engine::Node* node) {
    if (!node) {
        return;
    }
    addTargetRect(engine::Rect(node->convertToWorldSpace(engine::Vec2(0, 0)), node->getContentSize()));
}

void KDTargetRectSprite::addTargetRects(const std::vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes) {
        addTargetRect(node);
    }
}

void KDTargetRectSprite::removeTargetRect(int index) {
    if (index < 0 || index >= static_cast<int>(m_targetRects.size())) {
        ENGINE_ASSERT(false, "KDTargetRectSprite::removeTargetRect index out of range");
        return;
    }
    m_targetRects.erase(m_targetRects.begin() + index);
    m_targetParams.erase(m_targetParams.begin() + index);
    if (m_currentTargetIndex == index) {
        m_currentTargetIndex = -1;
    }
}

void KDTargetRectSprite::removeAllTargetRects() {
    if (m_targetRects.empty()) {
        return;
    }
    m_targetRects.clear();
    m_targetParams.clear();
    m_currentTargetIndex = -1;
}

KDTargetRectSpriteParam KDTargetRectSprite::getTargetParam(int index) const {
    if (index < 0 || index >= static_cast<int>(m_targetParams.size())) {
        return KDTargetRectSpriteParam();
    }
    return m_targetParams[index];
}

void KDTargetRectSprite::setCollisionRect(const engine::Rect& rect) {
    if (rect.size.width != 0.0f && rect.size.height != 0.0f) {
        m_collisionRect = rect;
    }
}

void KDTargetRectSprite::setKDTargetRectSpriteDelegate(KDTargetRectSpriteDelegate* delegate) {
    setKDSpriteDelegate(delegate);
    m_targetDelegate = delegate;
}

engine::Rect KDTargetRectSprite::_getActionRectWorld() const {
    // On an unrotated sprite with its corner at world (100, 200), a spot of (10, 20) sized 30 by
    // 40 becomes (110, 220) sized 30 by 40. At double scale the origin becomes (120, 240) and the
    // size stays 30 by 40.
    return engine::Rect(convertToWorldSpace(m_collisionRect.origin), m_collisionRect.size);
}

int KDTargetRectSprite::firstHitTarget() const {
    const engine::Rect spot = _getActionRectWorld();
    // Where targets overlap, the one added first wins, so the order of adding is also their
    // priority.
    for (size_t i = 0; i < m_targetRects.size(); ++i) {
        if (m_targetRects[i].intersectsRect(spot)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool KDTargetRectSprite::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const bool claimed = KDSprite::onTouchBegan(touch, event);
    if (claimed) {
        // Starts the clock for the first step over a target: a touch at 1000 ms and a first hit at
        // 1250 ms give a deltaTime of 0.25. Later only hits move the clock on, so time spent
        // outside the targets counts towards the next hit.
        m_lastMoveTime = KDUtil::currentMilliSecond();
    }
    return claimed;
}

void KDTargetRectSprite::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!getTouchable()) {
        return;
    }
    // The base handler is skipped for a sprite that may not move, and the scan tells the delegate too.
    holdWhileTellingDelegates();
    KDSprite::onTouchMoved(touch, event);
    // Scanned after the base handler, so the test uses the new position. It also runs when the
    // sprite did not move, as for one that is not movable; rubbing over a target then still adds
    // up the finger's travel.
    const int hit = firstHitTarget();
    if (hit >= 0) {
        const float distance = touch ? touch->getDelta().length() : 0.0f;
        // Across the wrap, a last reading of 2147483647 and a new one of -2147483648 give an
        // elapsed time of 1 ms.
        const int now = KDUtil::currentMilliSecond();
        // The millisecond clock wraps; the unsigned difference of two near readings does not.
        const uint32_t elapsed = static_cast<uint32_t>(now) - static_cast<uint32_t>(m_lastMoveTime);
        KDTargetRectSpriteParam& param = m_targetParams[hit];
        // The delta fields are replaced at each step while the totals grow. A new touch does not
        // reset them, so they add up over several drags until the target is removed.
        param.deltaDistance = distance;
        param.totalDistance += distance;
        param.deltaTime = static_cast<float>(elapsed) / 1000.0f;
        engine::logDetail("onTouchMoved  deltaTime : %f", param.deltaTime);
        param.totalTime += param.deltaTime;
        m_lastMoveTime = now;
        // Copied before any report: a delegate may add or remove targets, which moves the records.
        const KDTargetRectSpriteParam copy = param;
        // Going straight from target 0 to target 1 reports out of 0 and then into 1, while staying
        // on a target reports only the in call at each step. The member changes after both calls,
        // so during them it still names the old target.
        const int left = m_currentTargetIndex;
        if (m_targetDelegate) {
            if (left != hit && left != -1) {
                m_targetDelegate->onItemDidMovedOutTarget(this, left);
            }
            m_targetDelegate->onItemDidMovedInTarget(this, hit, copy);
        }
        m_currentTargetIndex = hit;
    } else if (m_currentTargetIndex != -1) {
        // Told while the index still names the target that was left.
        const int left = m_currentTargetIndex;
        if (m_targetDelegate) {
            m_targetDelegate->onItemDidMovedOutTarget(this, left);
        }
        m_currentTargetIndex = -1;
    }
}

void KDTargetRectSprite::reportEnd() {
    if (!m_targetDelegate) {
        return;
    }
    // Scans afresh instead of using the kept index, so a touch that lifts without having moved
    // still finds the target under it.
    const int hit = firstHitTarget();
    if (hit >= 0) {
        m_targetDelegate->onItemDidEndedInTarget(this, hit);
    } else {
        m_targetDelegate->onItemDidEndedInNoneOfTarget(this);
    }
}

void KDTargetRectSprite::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!getTouchable()) {
        return;
    }
    // The base handling goes first, so a click is reported before the target. A glide home started
    // there has not yet moved the sprite, and the scan still sees where it was dropped.
    KDSprite::onTouchEnded(touch, event);
    reportEnd();
}

void KDTargetRectSprite::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    holdWhileTellingDelegates();
    // Read before the base call, which clears the flag; afterwards a cancelled drag would look
    // like a sprite at rest.
    const bool dragged = isInTouch();
    KDSprite::onTouchCancelled(touch, event);
    if (!dragged) {
        // With no drag in progress, as when the application leaves while the sprite rests on a
        // target, the cancel reports the target it lies on.
        reportEnd();
    } else if (m_targetDelegate) {
        // A cancelled drag applies nothing where it stopped: it ends as a lift outside every target.
        m_targetDelegate->onItemDidEndedInNoneOfTarget(this);
    }
}

void KDTargetRectSprite::_onTouchEndedFunction() { KDSprite::_onTouchEndedFunction(); }

void KDTargetRectSprite::_onApplicationWillEnterForeground(engine::Ref* sender) {
    KDSprite::_onApplicationWillEnterForeground(sender);
}

} // namespace kids
