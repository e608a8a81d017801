/*
 * Runs a paged shelf: sprites lie in a scroll view, and one touch either drags the shelf or goes
 * to a single sprite. The layer receives the touch itself, hands it on to the scroll view and the
 * sprites, and settles by direction which of them keeps it. Page moves and snaps set m_adjusting,
 * during which touches are ignored, and lockFor clears it again, repaints the page dots and
 * reports a changed page. Page arithmetic rests on the container's size, the view's size and
 * m_drift, the length of one step.
 */
#include "framework/widgets/KDScrollLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/geometry/Collision.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDBaseSprite.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDRectMenu.h"

#include <cmath>

namespace kids {

KDScrollLayer* KDScrollLayer::create(const engine::Size& viewSize) {
    return engine::create<KDScrollLayer>(&KDScrollLayer::initWithSize, viewSize);
}

bool KDScrollLayer::initWithSize(const engine::Size& viewSize) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pageContainer = engine::Layer::create();
    m_scrollView = KDScrollView::create(viewSize, m_pageContainer);
    if (!m_scrollView) {
        return false;
    }
    m_scrollView->setPosition(engine::Vec2(0, 0));
    addChild(m_scrollView, kViewZOrder);
    // Dragged tools leave the window, so nothing is clipped.
    m_scrollView->setClippingToBounds(false);
    // Comes before the removal of listeners below, so that a listener registered by enabling touch
    // is removed as well.
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setDelegate(this);
    // The view hears touches only from this layer.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(m_scrollView);

    m_touchLayer = engine::Layer::create();
    addChild(m_touchLayer, kTouchLayerZOrder);
    m_touches.start(m_touchLayer, this, true, &KDScrollLayer::onTouchBegan, &KDScrollLayer::onTouchMoved,
                    &KDScrollLayer::onTouchEnded, &KDScrollLayer::onTouchCancelled);
    m_drift = viewSize.width;
    return true;
}

KDScrollLayer::~KDScrollLayer() = default;

// --- content ---

void KDScrollLayer::addContent(KDBaseSprite* sprite) {
    if (!sprite) {
        return;
    }
    // The list decides who is asked about a touch, in the order of adding; being a child of the
    // scroll view makes the sprite move with the shelf. Both entries are needed.
    m_contents.pushBack(sprite);
    m_scrollView->addChild(sprite);
}

void KDScrollLayer::addContent(KDBaseSprite* sprite, int zOrder, int tag) {
    if (!sprite) {
        return;
    }
    m_contents.pushBack(sprite);
    m_scrollView->addChild(sprite, zOrder, tag);
}

void KDScrollLayer::addContent(KDBaseSprite* sprite, int zOrder, const std::string& name) {
    if (!sprite) {
        return;
    }
    m_contents.pushBack(sprite);
    m_scrollView->addChild(sprite, zOrder, name);
}

// Only registers the sprite for hit tests. It gets no parent here, so its owner has to put it on
// stage; until then showsPixelAt rejects it.
void KDScrollLayer::addSpriteOverShelf(KDBaseSprite* sprite) {
    if (sprite) {
        m_spritesOverShelf.pushBack(sprite);
    }
}

// getPageCount reads this size, so set it before the page dots are built; dots already there are
// not recounted.
void KDScrollLayer::setContainerSize(const engine::Size& size) { m_pageContainer->setContentSize(size); }

// Jumps without animation and without lockFor, so this call itself neither repaints the dots nor
// reports a page.
void KDScrollLayer::setContentOffset(const engine::Vec2& offset) { m_scrollView->setContentOffset(offset, false); }

void KDScrollLayer::setDirection(KDScrollView::Direction direction) { m_scrollView->setDirection(direction); }

bool KDScrollLayer::isHorizontal() const { return m_scrollView->getDirection() == KDScrollView::Direction::HORIZONTAL; }

// --- pages ---

int KDScrollLayer::getCurrentPageIndex() const {
    // Offsets run negative as the shelf advances, hence the absolute value. With a view 1024 wide,
    // offset -2048 gives page 2, and -1500 still gives page 1 because the fraction is cut off. A
    // shelf that scrolls both ways has no page and yields -1.
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    const engine::Size& view = m_scrollView->getViewSize();
    switch (m_scrollView->getDirection()) {
    case KDScrollView::Direction::HORIZONTAL:
        return view.width > 0.0f ? static_cast<int>(std::fabs(offset.x / view.width)) : 0;
    case KDScrollView::Direction::VERTICAL:
        return view.height > 0.0f ? static_cast<int>(std::fabs(offset.y / view.height)) : 0;
    case KDScrollView::Direction::BOTH: break;
    }
    return -1;
}

// Gives the index of the last page, not the number of pages: content 3072 wide in a view of 1024
// gives 2, for pages 0 to 2. Loops over pages therefore run up to and including this value.
int KDScrollLayer::getPageCount() const {
    const engine::Size& content = m_pageContainer->getContentSize();
    const engine::Size& view = m_scrollView->getViewSize();
    if (m_scrollView->getDirection() == KDScrollView::Direction::VERTICAL) {
        return view.height > 0.0f ? static_cast<int>(std::fabs(content.height / view.height - 1.0f)) : 0;
    }
    return view.width > 0.0f ? static_cast<int>(std::fabs(content.width / view.width - 1.0f)) : 0;
}

// Ends the adjusting state after the delay. The page is read only then, from the offset reached,
// and the listener hears of it only if it differs from the last settled page, so snapping back to
// the same page stays silent.
void KDScrollLayer::lockFor(float seconds) {
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                            m_adjusting = false;
                                            _changePageFlag();
                                            const int page = getCurrentPageIndex();
                                            if (page == m_settledPage) return;
                                            m_settledPage = page;
                                            if (m_pageChanged) m_pageChanged(page);
                                        })}));
}

void KDScrollLayer::moveToNextPage() {
    if (getCurrentPageIndex() >= getPageCount() || m_adjusting) {
        return;
    }
    // Set before the move starts, so a second call or a new touch is turned away until lockFor's
    // callback runs.
    m_adjusting = true;
    engine::Vec2 target = m_scrollView->getContentOffset();
    if (isHorizontal()) {
        // Advancing lowers the offset: with a step of 1024, page 1 at -1024 moves to -2048, which
        // is page 2.
        target.x -= m_drift;
    } else {
        target.y -= m_drift;
    }
    m_scrollView->setContentOffsetInDuration(target, kAdjustSeconds);
    lockFor(kLockSeconds);
}

// The counterpart of moveToNextPage: it raises the offset by one step, from -2048 to -1024 for a
// step of 1024, and does nothing on page 0.
void KDScrollLayer::moveToPreviousPage() {
    if (getCurrentPageIndex() <= 0 || m_adjusting) {
        return;
    }
    m_adjusting = true;
    engine::Vec2 target = m_scrollView->getContentOffset();
    if (isHorizontal()) {
        target.x += m_drift;
    } else {
        target.y += m_drift;
    }
    m_scrollView->setContentOffsetInDuration(target, kAdjustSeconds);
    lockFor(kLockSeconds);
}

bool KDScrollLayer::scrollViewAccelerateDidEnded(KDScrollView* view) {
    // The movement is signed and counted from the offset saved in onTouchBegan: from -1024 to
    // -1224 it is -200, a drag towards the next page.
    const engine::Vec2 offset = view->getContentOffset();
    // Measured along the shelf's own axis, so a vertical shelf snaps too.
    const float movement = view->getDirection() == KDScrollView::Direction::VERTICAL ? offset.y - m_touchStartOffset.y
                                                                                     : offset.x - m_touchStartOffset.x;
    _doAdjust(movement);
    return true;
}

void KDScrollLayer::_doAdjust(float movement) {
    if (m_adjusting) {
        return;
    }
    // Checked before m_adjusting is set; leaving after that point would keep the shelf locked, as
    // no lockFor would follow.
    if (m_drift <= 0.0f) {
        engine::log("KDScrollLayer: no page step, nothing to snap to.");
        return;
    }
    m_adjusting = true;
    // Has to precede lockFor, whose delayed callback is itself an action of this layer and would
    // be stopped along with the rest.
    stopAllActions();
    const bool horizontal = isHorizontal();
    const float offset = horizontal ? m_scrollView->getContentOffset().x : m_scrollView->getContentOffset().y;
    engine::log("_doAdjust  contentoffset = %f", offset);
    const KDScrollView::Snap snap = KDScrollView::snapToStep(offset, movement, m_drift);
    engine::log("_doAdjust  m_adjust offset = %f, m_fDrift = %f move x = %f, adjust = %f", movement, m_drift,
                snap.adjust, snap.offset);
    // The other axis is set to 0, so a snap also undoes any shift across the shelf.
    const engine::Vec2 target = horizontal ? engine::Vec2(snap.offset, 0) : engine::Vec2(0, snap.offset);
    // Drops what the view still has scheduled, so that it does not run on beside the snap.
    m_scrollView->unscheduleAllCallbacks();
    m_scrollView->setContentOffsetInDuration(target, kAdjustSeconds);
    lockFor(kLockSeconds);
}

// --- page dots ---

void KDScrollLayer::showPicture(engine::Node* dot, const std::string& fileName) {
    auto* sprite = dynamic_cast<engine::Sprite*>(dot);
    // The sprite is loaded only for its frame. The dot itself stays in place and keeps its tag and
    // position; if the picture cannot be loaded, it keeps its old look.
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (!sprite || !picture) {
        return;
    }
    if (engine::SpriteFrame* frame = picture->getSpriteFrame()) {
        sprite->setSpriteFrame(frame);
    }
}

void KDScrollLayer::setPageCountFlagTexture(const std::string& normal, const std::string& current) {
    m_flagNormalPicture = normal;
    m_flagCurrentPicture = current;
    // Names shorter than two characters build no dots, and a row already shown stays.
    if (normal.size() < 2 || current.size() < 2) {
        return;
    }
    if (m_pageFlagLayer) {
        m_pageFlagLayer->removeFromParent();
        m_pageFlagLayer = nullptr;
    }
    m_pageFlagLayer = engine::Layer::create();
    m_pageFlagLayer->setPosition(CFVec2(0, kFlagLayerY));
    addChild(m_pageFlagLayer, kFlagZOrder);
    const int lastPage = getPageCount();
    for (int i = 0; i <= lastPage; ++i) {
        engine::Sprite* dot = engine::Sprite::create(normal);
        if (!dot) {
            continue;
        }
        dot->setTag(kFlagTagBase + i);
        // Centres the row on kFlagCentreX: with last page 2 the dots stand at -1, 0 and 1 spacings
        // from it, with last page 3 at -1.5, -0.5, 0.5 and 1.5.
        dot->setPosition(kFlagSpacing * (static_cast<float>(i) - static_cast<float>(lastPage) / 2.0f) + kFlagCentreX,
                         0.0f);
        m_pageFlagLayer->addChild(dot);
        // A new row starts with page 0 marked; _changePageFlag repaints it when the next lock
        // ends.
        if (i == 0) {
            showPicture(dot, current);
        }
    }
}

// Works only once the dots exist, and building them anew returns the row to its default place, so
// call it after setPageCountFlagTexture.
void KDScrollLayer::setPageCountFlagPosition(const engine::Vec2& position) {
    if (m_pageFlagLayer) {
        m_pageFlagLayer->setPosition(position);
    }
}

void KDScrollLayer::_changePageFlag() {
    if (!m_pageFlagLayer) {
        return;
    }
    const int current = getCurrentPageIndex();
    const int lastPage = getPageCount();
    for (int i = 0; i <= lastPage; ++i) {
        // Dots are found by tag, so one that could not be created is simply passed over.
        if (engine::Node* dot = m_pageFlagLayer->getChildByTag(kFlagTagBase + i)) {
            showPicture(dot, i == current ? m_flagCurrentPicture : m_flagNormalPicture);
        }
    }
}

// --- touches ---

void KDScrollLayer::forgetTouch() {
    m_touchedSprite = nullptr;
    m_spriteMode = false;
    m_scrollMode = false;
    m_overShelfMode = false;
    // A null m_activeTouch tells onTouchBegan that no earlier touch is waiting to be closed.
    m_activeTouch = nullptr;
}

namespace {

/// Whether the sprite, on stage and shown, has an opaque pixel of its picture at the world point.
bool showsPixelAt(KDBaseSprite* sprite, const engine::Vec2& worldPoint) {
    // The outline test comes first and spares the pixel lookup for points outside it.
    if (!sprite->isRunning() || !sprite->isVisible() || !ptInPolygon(worldPoint, sprite->getPolygon())) {
        return false;
    }
    // A picture that cannot be read back counts as opaque within its outline.
    const int alpha = KDStageHelper::alphaAt(sprite, sprite->convertToNodeSpace(worldPoint));
    return alpha < 0 || alpha > KDRectMenu::kAlphaThreshold;
}

} // namespace

KDBaseSprite* KDScrollLayer::spriteOverShelfAt(const engine::Vec2& worldPoint) const {
    KDBaseSprite* over = nullptr;
    for (KDBaseSprite* sprite : m_spritesOverShelf) {
        // The first match in the order of adding wins; later sprites are not considered.
        if (!over && sprite->getTouchable() && showsPixelAt(sprite, worldPoint)) {
            over = sprite;
        }
    }
    if (!over) {
        return nullptr;
    }
    // An opaque pixel of a shelf sprite at the same point takes precedence, whether or not that
    // sprite is touchable.
    for (KDBaseSprite* sprite : m_contents) {
        if (showsPixelAt(sprite, worldPoint)) {
            return nullptr;
        }
    }
    return over;
}

bool KDScrollLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch) {
        return false;
    }
    // The layer's position is compared directly with the touch location, which presumes a parent
    // without offset or scale.
    const engine::Rect hit(getPosition(), m_scrollView->getViewSize());
    if (!hit.containsPoint(touch->getLocation())) {
        return false;
    }
    if (m_adjusting) {
        return false;
    }
    if (m_activeTouch) {
        // The end of the previous touch came while adjusting and was ignored: close it now,
        // or the view would keep tracking it and the tool would never hear its end.
        if (m_touchedSprite) {
            m_touchedSprite->onTouchCancelled(m_activeTouch, event);
        }
        // In over-shelf mode the scroll view never heard the touch begin, so it gets no cancel
        // either.
        if (!m_overShelfMode) {
            m_scrollView->onTouchCancelled(m_activeTouch, event);
        }
    }
    forgetTouch();
    // A sprite over the shelf would lose the touch to the shelf's own tools, which hear
    // touches before it: the shelf hands it every phase and never scrolls.
    if (KDBaseSprite* over = spriteOverShelfAt(touch->getLocation())) {
        if (!over->onTouchBegan(touch, event)) {
            return false;
        }
        m_activeTouch = touch;
        m_touchedSprite = over;
        m_spriteMode = true;
        m_overShelfMode = true;
        return true;
    }
    m_activeTouch = touch;

    m_touchStartOffset = m_scrollView->getContentOffset();
    engine::log("onTouchBegan offset %f", m_touchStartOffset.x);
    // The view hears the beginning even if a sprite claims the touch below, because the direction
    // is not known yet and the finger may still turn out to scroll.
    m_scrollView->onTouchBegan(touch, event);
    m_touchStartLocation = touch->getLocation();
    for (size_t i = 0; i < m_contents.size(); ++i) {
        KDBaseSprite* sprite = m_contents.at(i);
        // A tool taken off the shelf by its owner is not asked.
        if (!sprite->isRunning()) {
            continue;
        }
        // Only the first sprite to accept is remembered; the others are not asked. With no taker
        // the touch is still claimed, so that empty shelf space can be dragged.
        if (sprite->onTouchBegan(touch, event)) {
            m_touchedSprite = sprite;
            break;
        }
    }
    return true;
}

void KDScrollLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_adjusting || !touch) {
        return;
    }
    if (m_spriteMode && m_touchedSprite) {
        m_touchedSprite->onTouchMoved(touch, event);
        return;
    }
    const engine::Vec2 d = touch->getLocation() - m_touchStartLocation;
    // The whole travel since the start decides, not the last step: (12, 5) scrolls, while (5, 12)
    // and the tie (5, 5) go to the sprite.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        m_spriteMode = false;
        m_scrollMode = true;
        m_scrollView->onTouchMoved(touch, event);
        if (m_touchedSprite) {
            KDBaseSprite* sprite = m_touchedSprite;
            // Cleared before the call, so the sprite is already released while it handles the
            // cancel, and the later end of the touch does not reach it.
            m_touchedSprite = nullptr;
            sprite->onTouchCancelled(touch, event);
        }
    } else if (m_touchedSprite) {
        // This move only fixes the choice; the sprite receives moves from the next one on, and the
        // shelf can no longer take the touch over.
        m_spriteMode = true;
    }
}

void KDScrollLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_adjusting) {
        return;
    }
    // The second condition covers a plain tap: with no move at all, neither mode is set and the
    // sprite still gets its end.
    if (m_touchedSprite && (m_spriteMode || !m_scrollMode)) {
        m_touchedSprite->onTouchEnded(touch, event);
    }
    // The view heard the beginning, so it must hear the end too, even when the sprite kept the
    // touch.
    if (!m_overShelfMode) {
        m_scrollView->onTouchEnded(touch, event);
    }
    forgetTouch();
}

void KDScrollLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (m_adjusting) {
        return;
    }
    // A tool that claimed the touch hears its end even before the finger has moved.
    if (m_touchedSprite) {
        m_touchedSprite->onTouchCancelled(touch, event);
    }
    if (!m_overShelfMode) {
        m_scrollView->onTouchCancelled(touch, event);
    }
    forgetTouch();
}

} // namespace kids
