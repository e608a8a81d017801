#pragma once
#include <algorithm>

namespace platform {

/// Where the frame lies inside the window or canvas (letterboxed, centred), in its units.
struct Letterbox {
    float scale = 1.0f, x = 0.0f, y = 0.0f;
    float frameW = 1.0f, frameH = 1.0f;

    static Letterbox fit(float windowW, float windowH, float frameW, float frameH) {
        Letterbox box;
        box.frameW = frameW;
        box.frameH = frameH;
        box.scale = std::min(windowW / frameW, windowH / frameH);
        box.x = (windowW - frameW * box.scale) * 0.5f;
        box.y = (windowH - frameH * box.scale) * 0.5f;
        return box;
    }
    /// Window point to frame pixel (origin top-left).
    void toFrame(float wx, float wy, float& fx, float& fy) const {
        fx = (wx - x) / scale;
        fy = (wy - y) / scale;
    }
    /// True when the frame pixel lies on the frame, not on a bar beside it.
    bool onFrame(float fx, float fy) const { return fx >= 0 && fy >= 0 && fx < frameW && fy < frameH; }
};

} // namespace platform
