#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
// KDScrollView: a window onto a larger node (the container) that the finger drags.
//
//   --- creation ---   create, initWithViewSize
//   --- content ---    container, content size, offsets (instant or animated), zoom
//   --- touches ---    the four one-finger handlers (own listener or an owner routing them)
//   --- drawing ---    clipping of the container's children to the window
#include "engine/actions/ActionTween.h"
#include "engine/math/Rect.h"
#include "engine/scene/Layer.h"
#include "framework/widgets/KDTouchForwarder.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace kids {

class KDScrollView;

/// Hears a scroll view's steps. Not owned by the view.
class KDScrollViewDelegate {
public:
    virtual ~KDScrollViewDelegate() = default;
    virtual void KDScrollViewDidScroll(KDScrollView* view) { (void)view; }
    virtual void KDScrollViewDidZoom(KDScrollView* view) { (void)view; }
    /// Answer true to keep the content where coasting left it (no settling).
    virtual bool scrollViewAccelerateDidEnded(KDScrollView* view) {
        (void)view;
        return false;
    }
};

class KDScrollView : public engine::Layer, public engine::ActionTweenDelegate {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static constexpr float kAnimationSeconds = 0.15f;
    static constexpr float kMoveInch = 7.0f / 160.0f;
    static constexpr float kElasticFactor = 0.35f;
    static constexpr float kDecelerateFactor = 0.95f;
    static constexpr float kStopDistance = 1.0f;
    static constexpr float kInsetRatio = 0.2f;
    static constexpr size_t kMaxTrackedForNewTouch = 2;

    // --- creation ---
    /// Where a drag that moved the content by `movement` and stopped at `offset` settles when
    /// it snaps to whole `step`s (the nearer one), and how far that is from where it stopped.
    struct Snap {
        float offset;
        float adjust;
    };
    static Snap snapToStep(float offset, float movement, float step);

    /// A 200 x 200 window over a new empty layer. Returns an autoreleased view.
    static KDScrollView* create();
    /// A null container means a new empty layer. Returns an autoreleased view, or null.
    static KDScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr);
    ~KDScrollView() override;

    // --- content ---
    virtual void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setDelegate(KDScrollViewDelegate* delegate) { m_delegate = delegate; }
    KDScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isClippingToBounds() const { return m_clippingToBounds; }

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return m_viewSize; }
    /// A null node is ignored; the view's old children are removed with clean-up.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return m_container; }

    /// The container's size; setting it also recomputes the coasting insets.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;

    engine::Vec2 getContentOffset() const;
    void setContentOffset(const engine::Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);

    float getZoomScale() const;
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void updateTweenAction(float value, const std::string& key) override;

    /// Moves the content back inside its bounds along the scrolling axes.
    void relocateContainer(bool animated);
    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;
    void updateInset();
    const engine::Vec2& getMinInset() const { return m_minInset; }
    const engine::Vec2& getMaxInset() const { return m_maxInset; }

    /// The window in world coordinates.
    engine::Rect getViewRect() const;
    bool isNodeVisible(engine::Node* node) const;
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }

    /// Anything but the container itself goes into the container.
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;

    /// Pauses / resumes the container and its children (not the view itself).
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);
    using engine::Layer::pause;
    using engine::Layer::resume;

    // --- touches ---
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchForwarder.listener() != nullptr; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchForwarder.listener(); }
    size_t getTrackedTouchCount() const { return m_touches.size(); }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- drawing ---
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

protected:
    friend struct engine::Creation;
    KDScrollView() = default;

private:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    bool isTracked(const engine::Touch* touch) const;
    void untrack(const engine::Touch* touch);
    float pointsToInches(float distance) const;
    void beforeDraw(engine::Renderer& renderer, const engine::Rect& frame);
    void afterDraw(engine::Renderer& renderer);

    Direction m_direction = Direction::BOTH;
    bool m_dragging = false;
    engine::Node* m_container = nullptr;
    bool m_touchMoved = false;
    engine::Vec2 m_maxInset;
    engine::Vec2 m_minInset;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    engine::Vec2 m_scrollDistance;
    engine::Vec2 m_touchPoint;
    float m_touchLength = 0.0f;
    std::vector<engine::RefPtr<engine::Touch>> m_touches;
    engine::Size m_viewSize;
    float m_minScale = 1.0f;
    float m_maxScale = 1.0f;
    engine::Rect m_parentScissorRect;
    bool m_scissorRestored = false;
    KDScrollViewDelegate* m_delegate = nullptr;
    KDTouchForwarder m_touchForwarder;
};

} // namespace kids
