#pragma once
#include <SDL.h>

#include <map>
#include <utility>

namespace engine {
class GLView;
}

namespace platform {

/// Where the frame lies inside the window (letterboxed, centred), in window units.
struct Letterbox {
    float scale = 1.0f, x = 0.0f, y = 0.0f;
    int frameW = 1, frameH = 1;

    static Letterbox fit(int windowW, int windowH, int frameW, int frameH);
    /// Window point to frame pixel (origin top-left).
    void toFrame(float wx, float wy, float& fx, float& fy) const;
    /// True when the frame pixel lies on the frame, not on a bar beside it.
    bool onFrame(float fx, float fy) const { return fx >= 0 && fy >= 0 && fx < frameW && fy < frameH; }
};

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
