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
    /// Textures (the frame's too) can be stored in B, G, R, A byte order
    /// (GL_EXT_texture_format_BGRA8888): the order a software rasteriser's fast paths for
    /// opaque pictures work in. WebGL does not offer it.
    bool bgraTextures = false;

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
