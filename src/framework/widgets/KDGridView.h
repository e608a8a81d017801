#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
// KDGridView: tappable cells from an adapter, in a regular grid inside a scrolling window.
//
//   --- creation ---   create, initWithSize
//   --- content ---    adapter, layout settings (margins, spacings, counts), background
//   --- scrolling ---  direction, snapping to whole rows (columns), stepping
//   --- in view ---    cells only for what the window shows, recycled as the grid scrolls
//   --- touches ---    tap on a cell versus drag of the grid
#include "engine/scene/Layer.h"
#include "framework/widgets/KDAdapter.h"
#include "framework/widgets/KDGridViewScrollCallback.h"
#include "framework/widgets/KDScrollView.h"
#include "framework/widgets/KDTouchForwarder.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class MenuItem;
class Touch;
} // namespace engine

namespace kids {

/// Receives a tap: the grid's tag, the cell and the cell's index.
using KDGridViewItemClickCall = std::function<void(int gridTag, engine::MenuItem* item, int index)>;

class KDGridView : public engine::Layer, public KDScrollViewDelegate {
public:
    /// A finger that travels further than this along the scroll axis no longer taps.
    static constexpr float kTapDistance = 10.0f;
    static constexpr float kMaxSnapSeconds = 0.5f;
    static constexpr float kStepSeconds = 0.5f;
    static constexpr int kScrollViewZOrder = 1;
    static constexpr int kTouchLayerZOrder = 2;

    /// Returns an autoreleased grid, or null.
    static KDGridView* create(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);
    ~KDGridView() override;

    // --- content ---
    /// Null is ignored; the adapter is retained and the cells are laid out.
    void setAdapter(KDAdapter* adapter);
    KDAdapter* getAdapter() const { return m_adapter; }
    /// Lays out again after the adapter's data changed.
    void refresh() { layoutView(); }
    void setItemClickCall(const KDGridViewItemClickCall& call) { m_itemClickCall = call; }
    /// Null is ignored. Not owned.
    void setScrollCallback(KDGridViewScrollCallback* callback);
    KDGridViewScrollCallback* getScrollCallback() const { return m_scrollCallback; }
    /// Centred behind the cells (z -1).
    void setBackground(engine::Node* background);

    // --- in view ---
    /// From the next layout on, cells are made only for the lines (rows of a vertical grid,
    /// columns of a horizontal one) that the window shows and `extraLines` beyond each side,
    /// as the grid scrolls; a cell scrolled away is handed back to the adapter as `reuse` for
    /// the next index that comes into view. So a grid of thousands of cells costs what a
    /// window of them does. Negative (the default): every cell is made at layout, none reused.
    void setLinesBeyondWindow(int extraLines) { m_extraLines = extraLines; }
    /// The cell laid out for `index`, or null (the adapter gave none, or it is out of view).
    engine::MenuItem* getCellAt(int index) const;

    int calculateRow(int index) const;
    int calculateColumn(int index) const;

    // --- scrolling ---
    /// A non-horizontal direction lays out vertically.
    void setDirection(KDScrollView::Direction direction);
    KDScrollView::Direction getDirection() const { return m_scrollView->getDirection(); }
    void setScrollEnable(bool enabled) { m_scrollEnabled = enabled; }
    /// step >= 0 fixes the snap distance; a negative value makes it follow the cell size.
    void setAdjustStep(float step);
    float getAdjustStep() const { return m_adjustStep; }
    bool isScrollable() const { return m_scrollable; }
    bool isLocked() const { return m_locked; }
    float getMinOffsetX() const { return m_minOffsetX; }
    float getMinOffsetY() const { return m_minOffsetY; }
    bool isNearToLeftTopSide() const;
    bool isNearToRightBottomSide() const;
    void moveNextStep();
    void movePreStep();
    KDScrollView* getScrollView() const { return m_scrollView; }
    engine::Layer* getContainer() const { return m_container; }
    engine::Menu* getCellMenu() const { return m_cellMenu; }

    // --- touches ---
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- the scroll view's reports ---
    virtual void scrollViewDidScroll(KDScrollView* view);
    virtual void scrollViewDidZoom(KDScrollView* view);
    void KDScrollViewDidScroll(KDScrollView* view) override { scrollViewDidScroll(view); }
    void KDScrollViewDidZoom(KDScrollView* view) override { scrollViewDidZoom(view); }

    void onEnter() override;

    // --- layout settings, written by the owner before setAdapter ---
    float topMargin = 0.0f;
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float bottomMargin = 0.0f;
    float columnSpacing = 0.0f;
    float rowSpacing = 0.0f;
    int columnCount = 1;
    int rowCount = 1;

protected:
    friend struct engine::Creation;
    KDGridView() = default;

private:
    void layoutView();
    /// Positions the adapter's cell for `index` and puts it in the cell menu.
    void addCell(int index, engine::MenuItem* reuse);
    /// Cells for the lines in view, from spare ones where there are (in-view mode only).
    void updateCellsInView();
    bool isVertical() const;
    float offsetAlongDirection() const;
    float lowestOffset() const;
    void setOffsetAlongDirection(float offset);
    void adjustScrollView(float movement);
    void moveToInTime(float target, float seconds);
    void onCellFired(engine::Ref* sender);
    void notifyAdjusted();

    KDGridViewItemClickCall m_itemClickCall;
    KDGridViewScrollCallback* m_scrollCallback = nullptr;
    bool m_scrollable = false;
    bool m_scrollEnabled = true;
    bool m_locked = false;
    bool m_menuTouched = false;
    engine::RefPtr<KDAdapter> m_adapter;
    engine::Layer* m_touchLayer = nullptr;
    KDScrollView* m_scrollView = nullptr;
    engine::Layer* m_container = nullptr;
    engine::Vec2 m_touchStartLocation;
    engine::Menu* m_cellMenu = nullptr;
    float m_touchStartOffset = 0.0f;
    float m_adjustStep = 0.0f;
    float m_minOffsetY = 0.0f;
    float m_minOffsetX = 0.0f;
    bool m_autoAdjustStep = true;
    bool m_adjustEnabled = true;
    KDTouchForwarder m_touches;
    int m_extraLines = -1;
    bool m_laidOut = false;
    std::map<int, engine::RefPtr<engine::MenuItem>> m_cellsByIndex;
    std::vector<engine::RefPtr<engine::MenuItem>> m_spareCells;
};

namespace detail {

/// The text a grid cell carries as its user object: its index.
class KDGridCellIndex : public engine::Ref {
public:
    explicit KDGridCellIndex(std::string text) : m_text(std::move(text)) {}
    const std::string& getText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace detail

} // namespace kids
