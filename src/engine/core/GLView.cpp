/*
 * Converts between device pixels and design units, and turns the host's finger reports into touch
 * events. The setters end in updateScale, which derives the scale and viewport that the mappings,
 * the visible area and the clip transform then read. A finger report goes through dispatchTouch,
 * which maps its position to world units, finds or creates the Touch for that finger id and hands
 * it to the director's event dispatcher. A Touch stays in m_touches from its begin until its end
 * or cancel, so reports for a finger that was not accepted are dropped.
 */
#include "engine/core/GLView.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
enum Phase { kBegan, kMoved, kEnded, kCancelled };
}

GLView* GLView::createWithFrameSize(const std::string& name, const Size& frameSizeInPixels) {
    return engine::create<GLView>([&](GLView* view) {
        view->m_name = name;
        view->setFrameSize(frameSizeInPixels.width, frameSizeInPixels.height);
        view->m_designSize = frameSizeInPixels;
        // setFrameSize has already scaled against the default 640x960 design, so a 1080x1920 frame
        // got 1.6875 under ShowAll. With the design now equal to the frame, this second run brings
        // the scale to 1.
        view->updateScale();
        return true;
    });
}

GLView* GLView::create(const std::string& name) { return createWithFrameSize(name, Size(640, 960)); }

GLView::~GLView() = default;

// --- sizes ---

void GLView::setFrameSize(float width, float height) {
    // At least one pixel per side keeps the scales above zero, since the mappings divide by them
    // and the clip transform divides by the frame size.
    m_frameSize = Size(std::max(1.0f, width), std::max(1.0f, height));
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // updateScale divides by the design size, so a bad one is refused whole and the earlier size
    // and policy stay in force.
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: ignoring design resolution %gx%g", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void GLView::updateScale() {
    // For a 1080x1920 frame and a 640x960 design, sx is 1.6875 and sy is 2. ShowAll takes 1.6875,
    // giving a 1620 pixel high viewport with bars of 150 below and above. NoBorder takes 2, giving
    // a 1280 pixel wide viewport that starts at x = -100.
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::FixedHeight:
        sx = sy;
        // The fixed policies rewrite the free side of the design itself. It is rounded up so that
        // the design leaves no gap at the edge: with FixedWidth, 1920 / 1.6875 = 1137.8 becomes a
        // height of 1138.
        m_designSize.width = std::ceil(m_frameSize.width / sx);
        break;
    case ResolutionPolicy::FixedWidth:
        sy = sx;
        m_designSize.height = std::ceil(m_frameSize.height / sy);
        break;
    case ResolutionPolicy::ExactFit: break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    const float w = m_designSize.width * sx;
    const float h = m_designSize.height * sy;
    m_viewPort = Rect((m_frameSize.width - w) * 0.5f, (m_frameSize.height - h) * 0.5f, w, h);
}

Size GLView::getVisibleSize() const {
    // Only NoBorder cuts design area off on purpose: at scale 2 a 1080 pixel wide frame shows 540
    // of 640 units, and getVisibleOrigin centres them at x = 50.
    if (m_policy == ResolutionPolicy::NoBorder) {
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
    }
    return Vec2();
}

// --- mapping ---

Vec2 GLView::framePixelToWorld(const Vec2& pixel) const {
    // Device y runs down and world y runs up, hence the flip before the viewport offset is
    // removed. A pixel in a ShowAll bar maps outside the design: the top row of the example in
    // updateScale gives (1920 - 150) / 1.6875, about 1049, above the height of 960.
    const float fromBottom = m_frameSize.height - pixel.y;
    return Vec2((pixel.x - m_viewPort.origin.x) / m_scaleX, (fromBottom - m_viewPort.origin.y) / m_scaleY);
}

Vec2 GLView::worldToFramePixel(const Vec2& world) const {
    const float fromBottom = m_viewPort.origin.y + world.y * m_scaleY;
    return Vec2(m_viewPort.origin.x + world.x * m_scaleX, m_frameSize.height - fromBottom);
}

AffineTransform GLView::getWorldToClipTransform() const {
    const float fw = m_frameSize.width, fh = m_frameSize.height;
    // Clip space runs from -1 to 1 across the whole frame, bars included. With a 150 pixel bar on
    // a 1920 frame, world y 0 lands at 2 * 150 / 1920 - 1 = -0.84.
    return AffineTransform(2.0f * m_scaleX / fw, 0.0f, 0.0f, 2.0f * m_scaleY / fh,
                           2.0f * m_viewPort.origin.x / fw - 1.0f, 2.0f * m_viewPort.origin.y / fh - 1.0f);
}

// --- input ---

void GLView::dispatchTouch(int phase, int id, float x, float y) {
    const Vec2 world = framePixelToWorld(Vec2(x, y));
    RefPtr<Touch> touch; // kept through the dispatch, which may end the finger
    auto it = m_touches.find(id);
    if (phase == kBegan) {
        if (it != m_touches.end()) return; // a second "down" for a finger already down
        // Away in the background, or a scene just shown: the finger is not heard at all, so
        // its moves and lift are dropped with it.
        if (m_touchesSuspended || !Director::getInstance()->isAcceptingNewTouches()) return;
        touch = adopt(new Touch());
        touch->setTouchInfo(id, world);
        // Stored before the dispatch, so a listener that cancels all touches finds this one too.
        m_touches[id] = touch;
    } else {
        if (it == m_touches.end()) return; // never began (or already ended)
        touch = it->second;
        touch->moveTo(world);
    }
    EventTouch event;
    event.setEventCode(phase == kBegan   ? EventTouch::EventCode::Began
                       : phase == kMoved ? EventTouch::EventCode::Moved
                       : phase == kEnded ? EventTouch::EventCode::Ended
                                         : EventTouch::EventCode::Cancelled);
    event.setTouches({touch});
    Director* director = Director::getInstance();
    // What a finger does may change the screen in ways no queued command shows yet.
    director->setNeedsRedraw();
    director->getEventDispatcher()->dispatchTouchEvent(&event);
    if (phase == kEnded || phase == kCancelled) {
        // A listener may have changed m_touches during the dispatch, so the old iterator is not
        // reused. Comparing the Touch spares a new one that has begun under the same id.
        auto again = m_touches.find(id);
        if (again != m_touches.end() && again->second == touch) m_touches.erase(again);
    }
}

void GLView::handleTouchBegin(int id, float x, float y) { dispatchTouch(kBegan, id, x, y); }
void GLView::handleTouchMove(int id, float x, float y) { dispatchTouch(kMoved, id, x, y); }
void GLView::handleTouchEnd(int id, float x, float y) { dispatchTouch(kEnded, id, x, y); }
void GLView::handleTouchCancel(int id, float x, float y) { dispatchTouch(kCancelled, id, x, y); }

void GLView::setTouchesSuspended(bool suspended) {
    // The flag goes up before the cancels, so a listener reacting to one can't let a new touch
    // begin.
    m_touchesSuspended = suspended;
    if (suspended) cancelAllTouches();
}

void GLView::cancelAllTouches() {
    // Each cancel erases from m_touches, so the loop runs over a copy. Positions go back to frame
    // pixels because dispatchTouch expects them; a finger that a listener has ended meanwhile is
    // skipped there.
    std::vector<std::pair<int, Vec2>> open;
    for (auto& entry : m_touches) open.emplace_back(entry.first, worldToFramePixel(entry.second->getLocation()));
    for (auto& t : open) handleTouchCancel(t.first, t.second.x, t.second.y);
}

} // namespace engine
