#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
// KDScrollLayer: the paged tool shelf.
//
//   --- creation ---   create, initWithSize
//   --- content ---    tool sprites (asked for every touch), container size, offset, direction
//   --- pages ---      page index and count, page moves, snapping after a drag
//   --- page dots ---  one dot per page, the current one highlighted
//   --- touches ---    one touch shared between the shelf and the tool under the finger
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "framework/widgets/KDScrollView.h"
#include "framework/widgets/KDTouchForwarder.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace kids {

class KDBaseSprite;

class KDScrollLayer : public engine::Layer, public KDScrollViewDelegate {
public:
    static constexpr float kAdjustSeconds = 0.3f;
    static constexpr float kLockSeconds = 0.4f;
    static constexpr float kFlagSpacing = 50.0f;
    static constexpr float kFlagCentreX = 320.0f;
    static constexpr float kFlagLayerY = 35.0f;
    static constexpr int kFlagTagBase = 544;
    static constexpr int kViewZOrder = 1;
    static constexpr int kFlagZOrder = 8;
    static constexpr int kTouchLayerZOrder = 10;

    /// Returns an autoreleased shelf, or null.
    static KDScrollLayer* create(const engine::Size& viewSize);
    virtual bool initWithSize(const engine::Size& viewSize);
    ~KDScrollLayer() override;

    // --- content ---
    /// The sprite goes into the page container and is asked first for every touch on the shelf.
    virtual void addContent(KDBaseSprite* sprite);
    virtual void addContent(KDBaseSprite* sprite, int zOrder, int tag);
    virtual void addContent(KDBaseSprite* sprite, int zOrder, const std::string& name);
    /// A touchable sprite outside the shelf whose picture shows over the shelf's strip (a tool
    /// standing beside it). A touch on its opaque pixels is left to it, unless a shelf tool's
    /// opaque pixel lies there too (the shelf is drawn over it). Retained by the shelf.
    void addSpriteOverShelf(KDBaseSprite* sprite);
    /// Sizes the container directly, so the view's coasting insets stay zero.
    void setContainerSize(const engine::Size& size);
    virtual void setContentOffset(const engine::Vec2& offset);
    void setDirection(KDScrollView::Direction direction);
    /// The page step in design units (the view width at creation).
    void setDrift(float drift) { m_drift = drift; }
    float getDrift() const { return m_drift; }
    KDScrollView* getScrollView() const { return m_scrollView; }
    engine::Layer* getPageContainer() const { return m_pageContainer; }

    // --- pages ---
    /// -1 when the view scrolls both ways.
    int getCurrentPageIndex() const;
    /// The index of the last page: a container two view-widths wide gives 1.
    int getPageCount() const;
    virtual void moveToNextPage();
    virtual void moveToPreviousPage();
    /// A snap or a page move is running; touches pass through the shelf meanwhile.
    bool isAdjusting() const { return m_adjusting; }
    /// Told the new page index once the shelf has settled on another page (after a snap or
    /// a page move); what lies beside the shelf for one page can follow it.
    void setPageChangedCallback(std::function<void(int)> callback) { m_pageChanged = std::move(callback); }

    bool scrollViewAccelerateDidEnded(KDScrollView* view) override;

    // --- page dots ---
    /// Makes the dots; both names need at least two characters.
    virtual void setPageCountFlagTexture(const std::string& normal, const std::string& current);
    virtual void setPageCountFlagPosition(const engine::Vec2& position);
    engine::Layer* getPageFlagLayer() const { return m_pageFlagLayer; }

    // --- touches ---
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    KDBaseSprite* getTouchedSprite() const { return m_touchedSprite; }

protected:
    friend struct engine::Creation;
    KDScrollLayer() = default;

private:
    void _doAdjust(float movement);
    void _changePageFlag();
    void lockFor(float seconds);
    void showPicture(engine::Node* dot, const std::string& fileName);
    void forgetTouch();
    /// The touchable sprite over the shelf that shows its own pixel at the point where no
    /// shelf tool does, or null.
    KDBaseSprite* spriteOverShelfAt(const engine::Vec2& worldPoint) const;
    bool isHorizontal() const;

    KDScrollView* m_scrollView = nullptr;
    engine::Layer* m_pageContainer = nullptr;
    engine::Layer* m_pageFlagLayer = nullptr;
    engine::Vector<KDBaseSprite*> m_contents;
    engine::Vector<KDBaseSprite*> m_spritesOverShelf;
    KDBaseSprite* m_touchedSprite = nullptr;
    bool m_spriteMode = false;
    bool m_scrollMode = false;
    /// The current touch belongs to a sprite over the shelf; the view hears none of it.
    bool m_overShelfMode = false;
    engine::Vec2 m_touchStartLocation;
    float m_drift = 0.0f;
    bool m_adjusting = false;
    /// The page last settled on, and whom to tell when that changes.
    int m_settledPage = 0;
    std::function<void(int)> m_pageChanged;
    engine::Vec2 m_touchStartOffset;
    std::string m_flagNormalPicture;
    std::string m_flagCurrentPicture;
    engine::Layer* m_touchLayer = nullptr;
    KDTouchForwarder m_touches;
    /// The touch in progress; kept so that one whose end was swallowed while adjusting can be closed.
    engine::RefPtr<engine::Touch> m_activeTouch;
};

} // namespace kids
