/*
 * Shows part of a larger container node through a fixed window and moves the container as a finger
 * drags it. The content offset is simply the container's position, running from 0 down to view
 * size minus scaled content size. Touches change that position through setContentOffset, which
 * tells the delegate. When the last finger lifts after a drag, a scheduled step coasts on the last
 * movement, then the delegate or relocateContainer decides where the content rests. Drawing queues
 * a scissor change before the children and its undoing after them. The container has to be set
 * before children are added, since addChild chooses its target by it.
 */
#include "framework/widgets/KDScrollView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace kids {

namespace {

// Each key names one scheduled step, so schedule and unschedule must use the same one.
const char* const kDeaccelerateKey = "deaccelerateScrolling";
const char* const kAnimatedScrollKey = "performedAnimatedScroll";

// The limits themselves count as inside, so content resting at an edge takes its first drag step
// at full length. When the content is smaller than the window, low exceeds high and every value is
// outside.
bool outside(float value, float low, float high) { return value < low || value > high; }

} // namespace

KDScrollView* KDScrollView::create() { return engine::create<KDScrollView>(); }

KDScrollView* KDScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    return engine::create<KDScrollView>(&KDScrollView::initWithViewSize, viewSize, container);
}

bool KDScrollView::init() { return initWithViewSize(engine::Size(200, 200), nullptr); }

bool KDScrollView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (!engine::Layer::init()) {
        return false;
    }
    // This must precede addChild below: with m_container already equal to the child, the override
    // attaches it to the view itself.
    m_container = container;
    if (!m_container) {
        m_container = engine::Layer::create();
    }
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(engine::Vec2(0, 0));
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_touches.reserve(5);
    m_delegate = nullptr;
    m_bounceable = true;
    m_clippingToBounds = true;
    m_direction = Direction::BOTH;
    m_container->setPosition(engine::Vec2(0, 0));
    m_touchLength = 0.0f;
    addChild(m_container);
    // Equal limits make setZoomScale clamp every request to 1, so pinches and tweens cannot
    // enlarge the content while both stay the same.
    m_minScale = m_maxScale = 1.0f;
    return true;
}

KDScrollView::~KDScrollView() = default;

// Takes what is left of the movement after whole steps and rounds it to the nearer step, a half
// going onward in the drag's direction. With step 200, a movement of 250 leaves 50, so the offset
// goes back by 50. A movement of -350 leaves -150, so it goes on by another -50 to complete -400.
// In the going-back case adjust is the remainder itself, and the offset moves by its negative. The
// step must not be zero, as it is a divisor.
KDScrollView::Snap KDScrollView::snapToStep(float offset, float movement, float step) {
    const float remainder = movement - std::trunc(movement / step) * step;
    if (std::trunc(std::fabs(remainder) / step + 0.5f) != 0.0f) {
        const float adjust = remainder > 0.0f ? step - remainder : -(step - std::fabs(remainder));
        return {offset + adjust, adjust};
    }
    return {offset - remainder, remainder};
}

// --- content ---

void KDScrollView::setViewSize(const engine::Size& size) {
    // The base class is called by name because this class's own setContentSize would resize the
    // container instead of the window. The coasting insets are not recomputed here; setContentSize
    // and updateInset do that.
    m_viewSize = size;
    engine::Layer::setContentSize(size);
}

void KDScrollView::setContainer(engine::Node* container) {
    if (!container) {
        return;
    }
    // Keep the new container alive while the old children (which may include it) go.
    const engine::RefPtr<engine::Node> keep = container;
    removeAllChildrenWithCleanup(true);
    // Set before addChild, so that the new container is attached to the view and not routed into a
    // container.
    m_container = container;
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(engine::Vec2(0, 0));
    addChild(m_container);
    setViewSize(m_viewSize);
}

// Sizes the container, not the view. Without a container the size is dropped.
void KDScrollView::setContentSize(const engine::Size& size) {
    if (m_container) {
        m_container->setContentSize(size);
        updateInset();
    }
}

const engine::Size& KDScrollView::getContentSize() const {
    if (m_container) {
        return m_container->getContentSize();
    }
    return engine::Layer::getContentSize();
}

engine::Vec2 KDScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : engine::Vec2();
}

void KDScrollView::setContentOffset(const engine::Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    if (!m_container) {
        return;
    }
    // With bouncing off, the target is held between the limits on both axes. For content smaller
    // than the window the lower limit wins: a 100 wide container in a 200 wide window gives low
    // 100 and high 0, so x is pinned to 100.
    engine::Vec2 target = offset;
    if (!m_bounceable) {
        const engine::Vec2 low = minContainerOffset();
        const engine::Vec2 high = maxContainerOffset();
        target.x = std::max(low.x, std::min(high.x, target.x));
        target.y = std::max(low.y, std::min(high.y, target.y));
    }
    m_container->setPosition(target);
    if (m_delegate) {
        m_delegate->KDScrollViewDidScroll(this);
    }
}

void KDScrollView::setContentOffsetInDuration(const engine::Vec2& offset, float seconds) {
    if (!m_container) {
        return;
    }
    // MoveTo changes the container's position directly, so this path skips the clamping in
    // setContentOffset. The delegate hears of the movement from the step scheduled below, and once
    // more from stoppedAnimatedScroll when the move finishes.
    m_container->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, offset), engine::CallFunc::create([this] { stoppedAnimatedScroll(); })}));
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollKey);
}

void KDScrollView::performedAnimatedScroll(float) {
    // A drag reports its own steps through setContentOffset, so the polling ends here.
    if (m_dragging) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    if (m_delegate) {
        m_delegate->KDScrollViewDidScroll(this);
    }
}

void KDScrollView::stoppedAnimatedScroll() {
    unschedule(kAnimatedScrollKey);
    if (m_delegate) {
        m_delegate->KDScrollViewDidScroll(this);
    }
}

float KDScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1.0f; }

void KDScrollView::setZoomScale(float scale) {
    if (!m_container || m_container->getScale() == scale) {
        return;
    }
    // Without a pinch length the zoom is centred on the middle of the window.
    engine::Vec2 center;
    if (m_touchLength == 0.0f) {
        center = convertToWorldSpace(engine::Vec2(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f));
    } else {
        center = m_touchPoint;
    }
    // Remembers which container point lies at the centre, scales, then shifts the container by the
    // distance that point drifted. If the limits allowed going from 1 to 2 around 100 with the
    // container at 0, the point would drift to 200 and the container would move to -100, bringing
    // it back to 100.
    const engine::Vec2 oldCenter = m_container->convertToNodeSpace(center);
    m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
    const engine::Vec2 newCenter = m_container->convertToWorldSpace(oldCenter);
    if (m_delegate) {
        m_delegate->KDScrollViewDidZoom(this);
    }
    setContentOffset(m_container->getPosition() + (center - newCenter), false);
}

void KDScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kAnimationSeconds);
    } else {
        setZoomScale(scale);
    }
}

void KDScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds > 0.0f) {
        if (m_container && m_container->getScale() != scale) {
            // The tween runs on the view and feeds its values to updateTweenAction, which applies
            // them through setZoomScale, so they are clamped as well.
            runAction(engine::ActionTween::create(seconds, "zoomScale", m_container->getScale(), scale));
        }
    } else {
        setZoomScale(scale);
    }
}

void KDScrollView::updateTweenAction(float value, const std::string&) { setZoomScale(value); }

// Clamps only the axes that scroll and does nothing when the content is already within bounds, so
// no needless animation or delegate call follows.
void KDScrollView::relocateContainer(bool animated) {
    const engine::Vec2 oldPoint = getContentOffset();
    const engine::Vec2 low = minContainerOffset();
    const engine::Vec2 high = maxContainerOffset();
    engine::Vec2 point = oldPoint;
    if (m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH) {
        point.x = std::max(low.x, std::min(high.x, point.x));
    }
    if (m_direction == Direction::VERTICAL || m_direction == Direction::BOTH) {
        point.y = std::max(low.y, std::min(high.y, point.y));
    }
    if (point != oldPoint) {
        setContentOffset(point, animated);
    }
}

engine::Vec2 KDScrollView::maxContainerOffset() const { return engine::Vec2(0, 0); }

// The offset at which the container's far edges meet the window's far edges. A 200 wide window
// over 600 wide content at scale 1 gives -400.
engine::Vec2 KDScrollView::minContainerOffset() const {
    if (!m_container) {
        return engine::Vec2(0, 0);
    }
    const engine::Size& size = m_container->getContentSize();
    return engine::Vec2(m_viewSize.width - size.width * m_container->getScaleX(),
                        m_viewSize.height - size.height * m_container->getScaleY());
}

// Widens the offset range by a fifth of the window on each side, the room coasting may overshoot
// into. A 200 wide window over 600 wide content coasts between -440 and 40. The results are
// stored, so they go stale if the container is resized or scaled without calling this again.
void KDScrollView::updateInset() {
    if (!m_container) {
        return;
    }
    const engine::Vec2 room(m_viewSize.width * kInsetRatio, m_viewSize.height * kInsetRatio);
    m_maxInset = maxContainerOffset() + room;
    m_minInset = minContainerOffset() - room;
}

engine::Rect KDScrollView::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0, 0));
    // Scales are multiplied up through the ancestors; rotation is not taken into account.
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const engine::Node* p = getParent(); p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // Under a mirrored ancestor the origin lands on the opposite edge. An origin of 300 with width
    // 200 and scale -1 becomes 100, and the scale turns positive so the rectangle keeps a positive
    // size.
    if (scaleX < 0.0f) {
        origin.x += m_viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += m_viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, m_viewSize.width * scaleX, m_viewSize.height * scaleY);
}

bool KDScrollView::isNodeVisible(engine::Node* node) const {
    if (!node || !m_container) {
        return false;
    }
    const engine::Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The window expressed in container units, so the node's box has to be in those units too. An
    // offset of -300 at scale 2 with a 200 wide view gives a window starting at 150 and 100 wide.
    const engine::Rect window(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale,
                              m_viewSize.height / scale);
    return window.intersectsRect(node->getBoundingBox());
}

// Only the container, or a child added before there is one, is attached to the view; other nodes
// go into the container. The other overloads repeat this test so that whichever one is called
// routes alike.
void KDScrollView::addChild(engine::Node* child, int localZOrder, int tag) {
    if (child == m_container || !m_container) {
        engine::Layer::addChild(child, localZOrder, tag);
    } else {
        m_container->addChild(child, localZOrder, tag);
    }
}

void KDScrollView::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (child == m_container || !m_container) {
        engine::Layer::addChild(child, localZOrder, name);
    } else {
        m_container->addChild(child, localZOrder, name);
    }
}

void KDScrollView::addChild(engine::Node* child) {
    if (child == m_container || !m_container) {
        engine::Layer::addChild(child);
    } else {
        m_container->addChild(child);
    }
}

void KDScrollView::addChild(engine::Node* child, int localZOrder) {
    if (child == m_container || !m_container) {
        engine::Layer::addChild(child, localZOrder);
    } else {
        m_container->addChild(child, localZOrder);
    }
}

// Reaches the container and its direct children, not deeper descendants. The sender is ignored.
void KDScrollView::pause(engine::Ref*) {
    if (!m_container) {
        return;
    }
    m_container->pause();
    for (engine::Node* child : m_container->getChildren()) {
        child->pause();
    }
}

void KDScrollView::resume(engine::Ref*) {
    if (!m_container) {
        return;
    }
    for (engine::Node* child : m_container->getChildren()) {
        child->resume();
    }
    m_container->resume();
}

// --- touches ---

void KDScrollView::setTouchEnabled(bool enabled) {
    if (enabled) {
        m_touchForwarder.start(this, this, false, &KDScrollView::onTouchBegan, &KDScrollView::onTouchMoved,
                               &KDScrollView::onTouchEnded, &KDScrollView::onTouchCancelled);
    } else {
        m_touchForwarder.stop();
        // Ends for touches in progress may no longer arrive, so their state is dropped here. A
        // leftover m_touchMoved would make onTouchBegan refuse new touches.
        m_dragging = false;
        m_touchMoved = false;
        m_touches.clear();
    }
}

bool KDScrollView::isTracked(const engine::Touch* touch) const {
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

void KDScrollView::untrack(const engine::Touch* touch) {
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    if (it != m_touches.end()) m_touches.erase(it);
}

float KDScrollView::pointsToInches(float distance) const {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        // Without a GL view 160 points count as an inch, which makes kMoveInch a threshold of 7
        // points.
        return distance / 160.0f;
    }
    return distance * ((view->getScaleX() + view->getScaleY()) * 0.5f) / view->getDPI();
}

bool KDScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !isVisible()) {
        return false;
    }
    // Once a drag has moved the content, further fingers are refused until all tracked ones are
    // gone. A pinch therefore has to start before the first finger passes the movement threshold.
    if (m_touches.size() > kMaxTrackedForNewTouch || m_touchMoved) {
        return false;
    }
    if (!getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!isTracked(touch)) {
        m_touches.push_back(touch);
    }
    // The first finger starts a drag and the second turns it into a pinch. A third is tracked but
    // changes neither. Since m_dragging stays false after a pinch, the finger left behind by it
    // does not resume dragging.
    if (m_touches.size() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        m_scrollDistance = engine::Vec2(0, 0);
        m_touchLength = 0.0f;
    } else if (m_touches.size() == 2) {
        const engine::Vec2 a = convertTouchToNodeSpace(m_touches[0]);
        const engine::Vec2 b = convertTouchToNodeSpace(m_touches[1]);
        m_touchPoint = (a + b) * 0.5f;
        // Measured in container space, as in onTouchMoved, so that the two lengths can be
        // compared.
        m_touchLength = m_container->convertTouchToNodeSpace(m_touches[0])
                            .distance(m_container->convertTouchToNodeSpace(m_touches[1]));
        m_dragging = false;
    }
    return true;
}

void KDScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch || !isVisible() || !isTracked(touch)) {
        return;
    }
    if (m_touches.size() == 1 && m_dragging) {
        const engine::Vec2 newPoint = convertTouchToNodeSpace(touch);
        engine::Vec2 move = newPoint - m_touchPoint;
        const engine::Vec2 position = m_container->getPosition();
        const engine::Vec2 low = minContainerOffset();
        const engine::Vec2 high = maxContainerOffset();
        float distance = 0.0f;
        // The threshold distance is taken before the elastic factor shortens the move. Beyond the
        // limits the content follows at 0.35 of the finger's speed: 10 units of finger give 3.5 of
        // content.
        switch (m_direction) {
        case Direction::VERTICAL:
            distance = move.y;
            if (outside(position.y, low.y, high.y)) {
                move.y *= kElasticFactor;
            }
            break;
        case Direction::HORIZONTAL:
            distance = move.x;
            if (outside(position.x, low.x, high.x)) {
                move.x *= kElasticFactor;
            }
            break;
        case Direction::BOTH:
            distance = move.length();
            if (outside(position.y, low.y, high.y)) {
                move.y *= kElasticFactor;
            }
            if (outside(position.x, low.x, high.x)) {
                move.x *= kElasticFactor;
            }
            break;
        }
        // A drag to the left or down is as long as one to the right or up.
        if (!m_touchMoved && std::fabs(pointsToInches(distance)) < kMoveInch) {
            return;
        }
        // The step that crosses the threshold only rebases m_touchPoint, so the content does not
        // jump by the distance gathered so far. Until then m_touchPoint stays at the start, which
        // lets slow small moves add up.
        if (!m_touchMoved) {
            move = engine::Vec2(0, 0);
        }
        m_touchPoint = newPoint;
        m_touchMoved = true;
        if (m_dragging) {
            if (m_direction == Direction::HORIZONTAL) {
                move.y = 0.0f;
            } else if (m_direction == Direction::VERTICAL) {
                move.x = 0.0f;
            }
            // The latest step is kept as the starting speed for coasting.
            m_scrollDistance = move;
            setContentOffset(m_container->getPosition() + move, false);
        }
    } else if (m_touches.size() == 2 && !m_dragging) {
        const float length = m_container->convertTouchToNodeSpace(m_touches[0])
                                 .distance(m_container->convertTouchToNodeSpace(m_touches[1]));
        // A zero length means no usable pinch start and would be a divisor below.
        if (m_touchLength != 0.0f) {
            setZoomScale(getZoomScale() * length / m_touchLength);
        }
    }
}

void KDScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || !isVisible()) {
        return;
    }
    if (isTracked(touch)) {
        // Tested before untrack, because the count must still include this touch. Only the last
        // finger of a drag that really moved starts coasting, so a plain tap never leads to
        // scrollViewAccelerateDidEnded.
        if (m_touches.size() == 1 && m_touchMoved) {
            schedule([this](float dt) { deaccelerateScrolling(dt); }, kDeaccelerateKey);
        }
        untrack(touch);
    }
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

// Unlike onTouchEnded this starts no coasting, so the content stays where the drag left it and the
// delegate is not asked to settle it.
void KDScrollView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (!touch || !isVisible()) {
        return;
    }
    untrack(touch);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

// Runs once per scheduled tick and ignores the elapsed time, so speed is counted per tick. A last
// drag step of 10 moves the content by 10, 9.5, 9.025 and so on, and falls to the stop distance
// after 45 ticks unless a limit ends it sooner. A new drag cancels it at once.
void KDScrollView::deaccelerateScrolling(float) {
    if (m_dragging) {
        unschedule(kDeaccelerateKey);
        return;
    }
    m_container->setPosition(m_container->getPosition() + m_scrollDistance);
    // A bouncing view may coast into the insets. If they were never computed both are zero, and
    // the limit test below ends coasting on its first tick.
    const engine::Vec2 high = m_bounceable ? m_maxInset : maxContainerOffset();
    const engine::Vec2 low = m_bounceable ? m_minInset : minContainerOffset();
    const engine::Vec2 position = m_container->getPosition();
    const float newX = position.x;
    const float newY = position.y;
    m_scrollDistance *= kDecelerateFactor;
    // Applies the same position again through setContentOffset, for its clamping and for the
    // delegate's scroll call.
    setContentOffset(engine::Vec2(newX, newY), false);
    // Either axis reaching a limit ends coasting, even one that does not scroll. The insets' extra
    // room is what keeps an axis resting at 0 from doing so in a bouncing view.
    if ((std::fabs(m_scrollDistance.x) <= kStopDistance && std::fabs(m_scrollDistance.y) <= kStopDistance) ||
        newY >= high.y || newY <= low.y || newX >= high.x || newX <= low.x) {
        unschedule(kDeaccelerateKey);
        // The timer is removed first, so it cannot disturb a move the delegate starts from this
        // call. Without a delegate, or when it answers false, the content eases back within
        // bounds.
        const bool keep = m_delegate && m_delegate->scrollViewAccelerateDidEnded(this);
        if (!keep) {
            relocateContainer(true);
        }
    }
}

// --- drawing ---

void KDScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!m_clippingToBounds) {
        engine::Layer::visit(renderer, parentToWorld);
        return;
    }
    // The rectangle is computed once per visit and captured by value. The two callbacks must
    // enclose the children's visit, and they use this view, so it has to be alive when they run.
    const engine::Rect frame = getViewRect();
    engine::Renderer* target = &renderer;
    // The clip to the view's rectangle is all these two commands change.
    const uint64_t clip = engine::Renderer::signatureOf(frame);
    renderer.addCallback([this, target, frame] { beforeDraw(*target, frame); }, clip);
    engine::Layer::visit(renderer, parentToWorld);
    renderer.addCallback([this, target] { afterDraw(*target); }, clip + 1);
}

// Inside an outer scissor the clip becomes the overlap of both rectangles, so a nested view cannot
// draw beyond its parent's clip. A window from 0 to 200 within a clip from 150 to 400 leaves 150
// to 200. The outer rectangle is saved for afterDraw.
void KDScrollView::beforeDraw(engine::Renderer& renderer, const engine::Rect& frame) {
    m_scissorRestored = false;
    if (renderer.isScissorEnabled()) {
        m_scissorRestored = true;
        m_parentScissorRect = renderer.getScissorRect();
        const engine::Rect& parent = m_parentScissorRect;
        if (frame.intersectsRect(parent)) {
            const float left = std::max(frame.getMinX(), parent.getMinX());
            const float bottom = std::max(frame.getMinY(), parent.getMinY());
            const float right = std::min(frame.getMaxX(), parent.getMaxX());
            const float top = std::min(frame.getMaxY(), parent.getMaxY());
            renderer.setScissorRect(engine::Rect(left, bottom, right - left, top - bottom));
        } else {
            // A window wholly outside the outer clip shows nothing of its content.
            renderer.setScissorRect(engine::Rect(parent.getMinX(), parent.getMinY(), 0, 0));
        }
    } else {
        renderer.setScissorRect(frame);
    }
}

// Undoes beforeDraw using the state it stored, so the two must run as a pair: an outer clip is put
// back, otherwise scissoring is switched off.
void KDScrollView::afterDraw(engine::Renderer& renderer) {
    if (m_scissorRestored) {
        renderer.setScissorRect(m_parentScissorRect);
    } else {
        renderer.disableScissor();
    }
}

} // namespace kids
