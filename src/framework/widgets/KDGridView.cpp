/*
 * Lays out an adapter's cells in rows and columns inside a scroll view, and decides for each touch
 * whether it is a tap on a cell or a scroll. A touch layer receives the touches and the grid
 * passes them on to the cell menu and the scroll view, whose own listeners are removed. layoutView
 * sets the content size and the offset bounds that scrolling, stepping and snapping rely on, so it
 * must run after a change to the adapter, margins, spacing or direction. After a drag the content
 * can snap to a step; m_locked keeps touches and further steps out until that movement ends.
 */
#include "framework/widgets/KDGridView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/events/Touch.h"
#include "engine/scene/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kids {

KDGridView* KDGridView::create(const engine::Size& size) {
    return engine::create<KDGridView>(&KDGridView::initWithSize, size);
}

bool KDGridView::initWithSize(const engine::Size& size) {
    if (!engine::Layer::init()) {
        return false;
    }
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    m_cellMenu = engine::Menu::create();
    m_cellMenu->setPosition(engine::Vec2(0, 0));
    // With a listener of its own the menu would get each touch twice, once directly and once from
    // the grid.
    dispatcher->removeEventListenersForTarget(m_cellMenu);

    m_container = engine::Layer::create();
    m_scrollView = KDScrollView::create(size, m_container);
    if (!m_scrollView) {
        return false;
    }
    m_scrollView->setPosition(engine::Vec2(0, 0));
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setDelegate(this);
    m_scrollView->setDirection(KDScrollView::Direction::VERTICAL);
    addChild(m_scrollView, kScrollViewZOrder);
    // The grid feeds the view itself.
    dispatcher->removeEventListenersForTarget(m_scrollView);

    // Covers the grid's whole area, so a touch between cells can start a scroll too.
    m_touchLayer = engine::Layer::create();
    m_touchLayer->setContentSize(size);
    m_touchLayer->setPosition(engine::Vec2(0, 0));
    addChild(m_touchLayer, kTouchLayerZOrder);
    m_touches.start(m_touchLayer, this, true, &KDGridView::TouchBegan, &KDGridView::TouchMoved, &KDGridView::TouchEnded,
                    &KDGridView::TouchCancelled);

    // Inside the container the menu, and with it the cells, moves as the content scrolls.
    m_container->addChild(m_cellMenu);
    return true;
}

KDGridView::~KDGridView() = default;

void KDGridView::onEnter() {
    engine::Layer::onEnter();
    // The menu registers its own listener when it enters; the grid alone feeds it.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(m_cellMenu);
}

// --- content ---

void KDGridView::setAdapter(KDAdapter* adapter) {
    // Null is ignored and the present adapter stays. Setting the same adapter again rebuilds the
    // cells, which is a way to show changed data.
    if (!adapter) {
        return;
    }
    m_adapter = (adapter);
    layoutView();
}

void KDGridView::setScrollCallback(KDGridViewScrollCallback* callback) {
    if (callback) {
        m_scrollCallback = callback;
    }
}

void KDGridView::setBackground(engine::Node* background) {
    if (!background) {
        return;
    }
    background->ignoreAnchorPointForPosition(false);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(background, -1);
}

// BOTH counts as vertical here.
bool KDGridView::isVertical() const { return m_scrollView->getDirection() != KDScrollView::Direction::HORIZONTAL; }

// A vertical grid fills row by row, a horizontal one column by column. Index 7 is row 2, column 1
// with three columns, but row 1, column 2 with three rows.
int KDGridView::calculateRow(int index) const {
    if (isVertical()) {
        return columnCount > 0 ? index / columnCount : 0;
    }
    return rowCount > 0 ? index % rowCount : 0;
}

int KDGridView::calculateColumn(int index) const {
    if (isVertical()) {
        return columnCount > 0 ? index % columnCount : 0;
    }
    return rowCount > 0 ? index / rowCount : 0;
}

void KDGridView::layoutView() {
    // Cleared until the sizes are set, so a scroll report during the changes below can't make
    // updateCellsInView add cells from half-set values.
    m_laidOut = false;
    m_cellMenu->removeAllChildren();
    m_cellsByIndex.clear();
    m_spareCells.clear();
    if (!m_container || !m_adapter || m_adapter->getCount() <= 0) {
        return;
    }
    const int count = m_adapter->getCount();
    const float w = m_adapter->getItemWidth();
    const float h = m_adapter->getItemHeight();
    const engine::Size& size = getContentSize();
    if (isVertical()) {
        const int columns = std::max(1, columnCount);
        // Rounds up so that a part-filled last row counts: 7 cells in 3 columns take 3 rows. With
        // cells 100 high, spacing 10 and margins of 5, the content is 5 + 300 + 20 + 5 = 330 high.
        const int rows = (count + columns - 1) / columns;
        const float contentHeight = topMargin + rows * h + rowSpacing * (rows - 1) + bottomMargin;
        if (m_autoAdjustStep) {
            m_adjustStep = rowSpacing + h;
        }
        m_scrollView->setContentSize(engine::Size(size.width, contentHeight));
        // y grows upwards, so the lowest offset shows the first row and 0 the last. A window 200
        // high over content 330 high starts at -130. Content shorter than the window gives a
        // positive value: it still sits at the top, and m_scrollable is false.
        m_minOffsetY = size.height - contentHeight;
        m_scrollable = m_minOffsetY < 0.0f;
        m_scrollView->setContentOffset(engine::Vec2(0, m_minOffsetY), false);
    } else {
        const int rows = std::max(1, rowCount);
        const int columns = (count + rows - 1) / rows;
        engine::log("col:%d", columns);
        const float contentWidth = leftMargin + columns * w + columnSpacing * (columns - 1) + rightMargin;
        if (m_autoAdjustStep) {
            m_adjustStep = columnSpacing + w;
        }
        m_scrollView->setContentSize(engine::Size(contentWidth, size.height));
        // A horizontal grid runs the other way: offset 0 shows the first column and this lowest
        // offset the last.
        m_minOffsetX = size.width - contentWidth;
        m_scrollable = m_minOffsetX < 0.0f;
        m_scrollView->setContentOffset(engine::Vec2(0, 0), false);
    }
    m_laidOut = true;
    // Zero or more extra lines means that cells exist just around the window; a negative value
    // makes them all at once.
    if (m_extraLines >= 0) {
        updateCellsInView();
    } else {
        for (int i = 0; i < count; ++i) addCell(i, nullptr);
    }
    notifyAdjusted();
}

// Used for new and reused cells alike, so all that depends on the index is set anew. When the
// adapter gives null, the index gets no entry in m_cellsByIndex, and updateCellsInView will ask
// for it again at its next run.
void KDGridView::addCell(int index, engine::MenuItem* reuse) {
    engine::MenuItem* cell = m_adapter->getView(index, reuse, m_cellMenu);
    if (!cell) {
        return;
    }
    cell->setCallback([this](engine::Ref* sender) { onCellFired(sender); });
    cell->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    // onCellFired reads the index back from this text to tell which cell was clicked.
    cell->setUserObject(engine::adopt(new detail::KDGridCellIndex(text)));
    const int row = calculateRow(index);
    const int column = calculateColumn(index);
    // Cells are placed by their own size, while layoutView and updateCellsInView reckon with the
    // adapter's item size. The two must agree, or cells drift away from the lines they are counted
    // in.
    const engine::Size cellSize = cell->getBoundingBox().size;
    const float x = column * cellSize.width + leftMargin + columnSpacing * column;
    // The anchor is the cell's top left corner, so y is its top edge. In content 330 high with top
    // margin 5, cell height 100 and spacing 10, row 1 lies at 330 - 5 - 100 - 10 = 215.
    const float y = m_container->getContentSize().height - topMargin - row * cellSize.height - rowSpacing * row;
    engine::logDetail("x:%f,y:%f", x, y);
    cell->setPosition(engine::Vec2(x, y));
    m_cellMenu->addChild(cell);
    m_cellsByIndex[index] = cell;
}

// Null also for a valid index whose cell is out of view while cells are kept only around the
// window.
engine::MenuItem* KDGridView::getCellAt(int index) const {
    auto it = m_cellsByIndex.find(index);
    return it == m_cellsByIndex.end() ? nullptr : it->second.get();
}

void KDGridView::updateCellsInView() {
    if (m_extraLines < 0 || !m_laidOut || !m_adapter) {
        return;
    }
    const int count = m_adapter->getCount();
    const bool vertical = isVertical();
    const int perLine = std::max(1, vertical ? columnCount : rowCount);
    const float pitch = vertical ? m_adapter->getItemHeight() + rowSpacing : m_adapter->getItemWidth() + columnSpacing;
    if (count <= 0 || pitch <= 0.0f) {
        return;
    }
    // How far into the content the window's leading edge is (the top of a vertical grid).
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    const float window = vertical ? getContentSize().height : getContentSize().width;
    const float leading =
        vertical ? m_container->getContentSize().height + offset.y - window - topMargin : -offset.x - leftMargin;
    const int lines = (count + perLine - 1) / perLine;
    const int firstLine = std::max(0, static_cast<int>(std::floor(leading / pitch)) - m_extraLines);
    const int lastLine = std::min(lines - 1, static_cast<int>(std::floor((leading + window) / pitch)) + m_extraLines);
    const int first = firstLine * perLine;
    const int last = std::min(count - 1, (lastLine + 1) * perLine - 1);

    // Cells that left the window are collected before new ones are made, so this same pass can
    // reuse them.
    for (auto it = m_cellsByIndex.begin(); it != m_cellsByIndex.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        m_cellMenu->removeChild(it->second.get(), false);
        // The spare list must take its reference before the erase below drops the map's.
        m_spareCells.push_back(it->second);
        it = m_cellsByIndex.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        if (m_cellsByIndex.count(i) != 0) continue;
        // Holds the spare while the adapter works on it, since the list no longer does. A spare
        // the adapter doesn't use is let go at the end of this turn.
        engine::RefPtr<engine::MenuItem> reuse;
        if (!m_spareCells.empty()) {
            reuse = m_spareCells.back();
            m_spareCells.pop_back();
        }
        addCell(i, reuse.get());
    }
}

// --- scrolling ---

void KDGridView::setDirection(KDScrollView::Direction direction) { m_scrollView->setDirection(direction); }

// 0 turns snapping off. A negative step brings back the automatic one, cell size plus spacing,
// which is worked out at the next layoutView.
void KDGridView::setAdjustStep(float step) {
    if (step >= 0.0f) {
        m_adjustStep = step;
        m_autoAdjustStep = false;
    } else {
        m_autoAdjustStep = true;
    }
}

float KDGridView::offsetAlongDirection() const {
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    switch (m_scrollView->getDirection()) {
    case KDScrollView::Direction::HORIZONTAL: return offset.x;
    case KDScrollView::Direction::VERTICAL: return offset.y;
    case KDScrollView::Direction::BOTH: break;
    }
    return 0.0f;
}

float KDGridView::lowestOffset() const { return isVertical() ? m_minOffsetY : m_minOffsetX; }

void KDGridView::setOffsetAlongDirection(float offset) {
    engine::Vec2 point = m_scrollView->getContentOffset();
    if (isVertical()) {
        point.y = offset;
    } else {
        point.x = offset;
    }
    m_scrollView->setContentOffset(point, false);
}

// Offset 0 shows the first columns of a horizontal grid but the last rows of a vertical one, which
// starts at its lowest offset. The same turn applies to isNearToRightBottomSide.
bool KDGridView::isNearToLeftTopSide() const { return offsetAlongDirection() >= 0.0f; }

bool KDGridView::isNearToRightBottomSide() const { return offsetAlongDirection() <= lowestOffset(); }

void KDGridView::notifyAdjusted() {
    if (m_scrollCallback) {
        const engine::Vec2 offset = m_scrollView->getContentOffset();
        m_scrollCallback->onGridViewAdjusted(offset.x, offset.y);
    }
}

// Callers set m_locked first; the sequence clears it once the movement's time is over and then
// reports the final offset. It runs as an action of the grid, so stopping the grid's actions in
// between would leave it locked.
void KDGridView::moveToInTime(float target, float seconds) {
    const engine::Vec2 point = isVertical() ? engine::Vec2(0, target) : engine::Vec2(target, 0);
    // Ends whatever the scroll view still has scheduled, so that it can't pull against this
    // movement.
    m_scrollView->unscheduleAllCallbacks();
    m_scrollView->setContentOffsetInDuration(point, seconds);
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                            m_locked = false;
                                            notifyAdjusted();
                                        })}));
}

void KDGridView::adjustScrollView(float movement) {
    // The step is a divisor below, so 0 must leave before that, and before the lock is set.
    if (!m_adjustEnabled || m_adjustStep == 0.0f) {
        return;
    }
    m_locked = true;
    const KDScrollView::Snap snap = KDScrollView::snapToStep(offsetAlongDirection(), movement, m_adjustStep);
    // The time is the share of a step still to go: 27.5 of a step of 110 takes a quarter of a
    // second, up to the limit.
    moveToInTime(snap.offset, std::min(std::fabs(snap.adjust / m_adjustStep), kMaxSnapSeconds));
}

void KDGridView::moveNextStep() {
    if (m_locked) {
        return;
    }
    m_locked = true;
    const float offset = offsetAlongDirection();
    // Already at the lowest offset: the lock must be given back here, as no movement follows to
    // clear it.
    if (offset <= lowestOffset()) {
        m_locked = false;
        return;
    }
    moveToInTime(offset - m_adjustStep, kStepSeconds);
}

// The mirror of moveNextStep: it raises the offset, and stops at 0.
void KDGridView::movePreStep() {
    if (m_locked) {
        return;
    }
    m_locked = true;
    const float offset = offsetAlongDirection();
    if (offset >= 0.0f) {
        m_locked = false;
        return;
    }
    moveToInTime(offset + m_adjustStep, kStepSeconds);
}

void KDGridView::scrollViewDidScroll(KDScrollView* view) {
    // Cells are brought up to date before the callback runs, so getCellAt already matches the new
    // offset there.
    updateCellsInView();
    if (m_scrollCallback && view) {
        const engine::Vec2 offset = view->getContentOffset();
        m_scrollCallback->onGridViewScroll(offset.x, offset.y);
    }
}

void KDGridView::scrollViewDidZoom(KDScrollView*) {}

// --- touches ---

void KDGridView::onCellFired(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item || !m_itemClickCall) {
        return;
    }
    // Finds the index that addCell attached; an item without one is ignored.
    auto* index = dynamic_cast<detail::KDGridCellIndex*>(item->getUserObject());
    if (!index || !m_adapter || m_adapter->getCount() < 1) {
        return;
    }
    m_itemClickCall(getTag(), item, std::atoi(index->getText().c_str()));
}

bool KDGridView::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch || !isVisible()) {
        return false;
    }
    const engine::Vec2 local = m_touchLayer->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
        return false;
    }
    // Noted even while locked: the lock may end with the finger still down, and the later calls
    // measure travel from here.
    m_touchStartLocation = touch->getLocation();
    m_touchStartOffset = offsetAlongDirection();
    if (!m_locked) {
        // Menu and scroll view both get the start of the touch, as a tap and a scroll can't be
        // told apart yet. The distance travelled decides later.
        m_menuTouched = m_cellMenu->onTouchBegan(touch, event);
        if (m_scrollEnabled) {
            m_scrollView->onTouchBegan(touch, event);
        }
    }
    return true;
}

void KDGridView::TouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_locked || !touch) {
        return;
    }
    // Without scrolling, the menu follows the finger however far it goes.
    if (!m_scrollEnabled) {
        m_cellMenu->onTouchMoved(touch, event);
        return;
    }
    const engine::Vec2 travel = touch->getLocation() - m_touchStartLocation;
    const float distance = m_scrollView->getDirection() == KDScrollView::Direction::VERTICAL ? travel.y : travel.x;
    m_scrollView->onTouchMoved(touch, event);
    // Past the tap distance the touch is a scroll: the pressed cell is released without a click.
    // Moving back doesn't revive it, because m_menuTouched is set again only by a new touch.
    if (m_menuTouched && std::fabs(distance) > kTapDistance) {
        m_cellMenu->onTouchCancelled(touch, event);
        m_menuTouched = false;
    } else {
        m_cellMenu->onTouchMoved(touch, event);
    }
}

void KDGridView::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_locked || !touch) {
        return;
    }
    // The scroll view must hear the end first: whatever it schedules in answer is then stopped by
    // moveToInTime when the grid snaps.
    if (m_scrollEnabled) {
        m_scrollView->onTouchEnded(touch, event);
    }
    const engine::Vec2 travel = touch->getLocation() - m_touchStartLocation;
    const float distance = m_scrollView->getDirection() == KDScrollView::Direction::VERTICAL ? travel.y : travel.x;
    engine::logDetail("distance:%f", distance);
    if (m_scrollEnabled && std::fabs(distance) >= kTapDistance) {
        if (m_menuTouched) {
            m_cellMenu->onTouchCancelled(touch, event);
            engine::log("cancel menu click!");
        }
        const float endOffset = offsetAlongDirection();
        // Snaps just between the two bounds. The movement since the touch began gives snapToStep
        // its direction.
        if (m_scrollable && endOffset >= lowestOffset() && endOffset <= 0.0f) {
            adjustScrollView(endOffset - m_touchStartOffset);
        }
        engine::log("m_EndOffset:%f", endOffset);
    } else if (m_menuTouched) {
        // Cleared before the menu acts, because the click runs the owner's callback, which may
        // call back into the grid.
        m_menuTouched = false;
        m_cellMenu->onTouchEnded(touch, event);
        engine::log("excute menu click!");
    }
    m_menuTouched = false;
}

void KDGridView::TouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (m_scrollEnabled) {
        m_scrollView->onTouchCancelled(touch, event);
    }
    const float endOffset = offsetAlongDirection();
    if (m_scrollable) {
        // A cancelled touch snaps like a finished one, but content pulled past a bound is put back
        // at once, without animation. With a lowest offset of -130, 20 goes to 0 and -150 to -130.
        if (endOffset >= lowestOffset() && endOffset <= 0.0f) {
            adjustScrollView(endOffset - m_touchStartOffset);
        } else {
            setOffsetAlongDirection(endOffset >= 0.0f ? 0.0f : lowestOffset());
        }
    }
    if (m_menuTouched) {
        m_cellMenu->onTouchCancelled(touch, event);
        m_menuTouched = false;
    }
}

} // namespace kids
