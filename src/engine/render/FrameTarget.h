#pragma once
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

namespace engine {

class GLProgram;
class Image;

/// The device frame: an off-screen framebuffer (8 bits a channel) that every frame is drawn into. The
/// headless host reads it back for `shot`; the desktop and web hosts present it letterboxed
/// into the window, so all show the same final image.
///
/// A frame larger than kMaxDrawnShortSide x kMaxDrawnLongSide is drawn at the largest size of
/// its shape within that bound and scaled up when shown or read back: the game's pictures are
/// made for 640x960, so more pixels add no detail, while a software rasteriser's time and
/// memory grow with every pixel (a 2160x3840 frame costs what a 1080x1920 one does).
class FrameTarget {
public:
    static constexpr int kMaxDrawnShortSide = 1080;
    static constexpr int kMaxDrawnLongSide = 1920;

    /// Refuses (isValid() false, getError() says why) a size past the GL's limits.
    FrameTarget(int pixelWidth, int pixelHeight);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool isValid() const { return m_fbo != 0; }
    /// Why the frame could not be made; empty when valid.
    const std::string& getError() const { return m_error; }
    /// The frame's size, as asked for.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    /// The size it is drawn at: the frame's own, or less within the bound.
    int getDrawnWidth() const { return m_drawnWidth; }
    int getDrawnHeight() const { return m_drawnHeight; }

    /// Makes it the bound framebuffer with a viewport of its whole drawn size.
    void bind();
    /// The frame as an RGBA image of the frame's size, row 0 at the TOP (scaled up smoothly,
    /// opaque, when drawn smaller). The caller owns the image (release()).
    Image* readPixels();
    /// Draws the frame into the default framebuffer (window size in pixels), scaled to fit
    /// with black bars, sampling smoothly. Leaves the default framebuffer bound.
    void presentTo(int windowWidth, int windowHeight);
    /// Called once the frame is shown (or read back): waits until the GL has executed it,
    /// as a real display's buffer swap does. Without it a software rasteriser queues frames
    /// far ahead and the heap keeps what they held; with it at most two frames are in
    /// flight, the one shown and the one being drawn.
    void endFrame();

private:
    /// Draws the frame's texture, opaque and smoothly scaled, over the viewport (x, y, w, h)
    /// of the bound framebuffer.
    void drawScaled(int x, int y, int w, int h);

    int m_width = 0;
    int m_height = 0;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    uint32_t m_fbo = 0;
    uint32_t m_texture = 0;
    std::string m_error;
    /// Draws the frame's texture over the window; its own, not the program cache's, so it
    /// survives GLProgramCache::removeAll().
    RefPtr<GLProgram> m_presenter;
};

} // namespace engine
