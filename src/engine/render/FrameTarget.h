#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Image;

/// The device frame: an off-screen RGBA framebuffer of the frame's pixel size that every
/// frame is drawn into. The headless host reads it back for `shot`; the desktop host
/// presents it letterboxed into the window, so both show the same final image.
class FrameTarget {
public:
    /// Refuses (isValid() false, getError() says why) a size past the GL's limits.
    FrameTarget(int pixelWidth, int pixelHeight);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool isValid() const { return m_fbo != 0; }
    /// Why the frame could not be made; empty when valid.
    const std::string& getError() const { return m_error; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    /// Makes it the bound framebuffer with a viewport of its whole size.
    void bind();
    /// The frame as an RGBA image, row 0 at the TOP. The caller owns the image (release()).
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
    int m_width = 0;
    int m_height = 0;
    uint32_t m_fbo = 0;
    uint32_t m_texture = 0;
    std::string m_error;
};

} // namespace engine
