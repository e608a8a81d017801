#pragma once
#include <string>

namespace engine {

/// What the GL context can make, read once a context is current. Pictures, frames
/// and render targets beyond these fail inside the driver, often only after the
/// memory for them is spent, so they are refused up front.
struct GLLimits {
    int maxTextureSize = 0;
    int maxRenderbufferSize = 0;
    int maxViewportWidth = 0;
    int maxViewportHeight = 0;

    /// Reads the limits of the current context and keeps them for current().
    static const GLLimits& queryCurrentContext();
    /// The limits last read; all 0 (nothing known, nothing refused on their account)
    /// before any context was asked.
    static const GLLimits& current();

    /// Whether a frame of w x h pixels can be drawn into; otherwise false and `why`
    /// names the limit it passes.
    bool fitsFrame(int width, int height, std::string& why) const;
};

} // namespace engine
