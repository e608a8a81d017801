#pragma once
#include "platform/Letterbox.h"

#include <SDL.h>

#include <map>
#include <utility>

namespace engine {
class GLView;
}

namespace platform {

/// Turns SDL's mouse and finger events into the engine's touches. The mouse is one finger
/// (touch id 0); each finger on a touchscreen gets its own id (1, 2, ...) from down to up, so
/// several fingers are several touches. Mouse events that SDL makes up from a finger are dropped:
/// one finger is never two touches. A touch that starts on a bar beside the frame is ignored.
class PointerInput {
public:
    /// Feeds one event; false when it is not a pointer event. `windowW` × `windowH` is the
    /// window's size in window units (finger positions come as fractions of it).
    bool handle(const SDL_Event& event, const Letterbox& box, int windowW, int windowH, engine::GLView* view);
    /// Every touch in progress ends as a cancel (the window lost focus: SDL will not report
    /// the fingers' ups to us).
    void cancelAll(engine::GLView* view);
    /// Touches now down (mouse and fingers).
    size_t touchesDown() const { return m_fingers.size() + (m_mouseDown ? 1 : 0); }

private:
    int freeFingerId() const;

    bool m_mouseDown = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m_fingers;
};

} // namespace platform
