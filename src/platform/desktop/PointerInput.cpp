/*
 * Translates SDL pointer events into touch begin, move and end calls on the view, in frame
 * coordinates. A touch must begin on the frame, but once begun it is followed anywhere.
 * m_mouseDown and m_fingers hold the touches the view has been told about, so moves and ups
 * without a matching begin are dropped.
 */
#include "platform/desktop/PointerInput.h"

#include "engine/core/GLView.h"

#include <algorithm>

namespace platform {

// Picks the lowest id not in use, starting at 1 because 0 is the mouse. With 1 and 2 down, lifting
// 1 makes the next finger 1 again.
int PointerInput::freeFingerId() const {
    for (int id = 1;; ++id) {
        const bool taken =
            std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& entry) { return entry.second == id; });
        if (!taken) return id;
    }
}

bool PointerInput::handle(const SDL_Event& e, const Letterbox& box, int windowW, int windowH, engine::GLView* view) {
    float fx = 0, fy = 0;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other buttons and finger-made mouse events still return true: they are pointer events,
        // just unused ones.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        box.toFrame(float(e.button.x), float(e.button.y), fx, fy);
        if (e.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown && box.onFrame(fx, fy)) {
            m_mouseDown = true;
            view->handleTouchBegin(0, fx, fy);
        } else if (e.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
            m_mouseDown = false;
            view->handleTouchEnd(0, fx, fy);
        }
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return true;
        box.toFrame(float(e.motion.x), float(e.motion.y), fx, fy);
        view->handleTouchMove(0, fx, fy);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A finger at x 0.25 in a window 800 wide is at 200, the same units the mouse reports.
        box.toFrame(e.tfinger.x * float(windowW), e.tfinger.y * float(windowH), fx, fy);
        const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
        auto it = m_fingers.find(key);
        if (e.type == SDL_FINGERDOWN) {
            if (it != m_fingers.end() || !box.onFrame(fx, fy)) return true;
            const int id = freeFingerId();
            m_fingers[key] = id;
            view->handleTouchBegin(id, fx, fy);
        } else if (it != m_fingers.end()) {
            const int id = it->second;
            if (e.type == SDL_FINGERMOTION) {
                view->handleTouchMove(id, fx, fy);
            } else {
                // The id was copied out above because erasing invalidates the iterator.
                m_fingers.erase(it);
                view->handleTouchEnd(id, fx, fy);
            }
        }
        return true;
    }
    default: return false;
    }
}

void PointerInput::cancelAll(engine::GLView* view) {
    if (touchesDown() == 0) return;
    // With the records gone, a late move or up for a cancelled touch finds no match and is
    // ignored.
    m_fingers.clear();
    m_mouseDown = false;
    view->cancelAllTouches();
}

} // namespace platform
