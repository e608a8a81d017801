#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <map>
#include <string>

namespace engine {

class Touch;

/// How the design resolution fills the frame.
enum class ResolutionPolicy {
    ExactFit = 0, ///< stretch both axes
    NoBorder = 1, ///< uniform scale that fills the frame; the excess is cut off
    ShowAll = 2,  ///< uniform scale that shows all; the rest is black bars
    FixedHeight = 3,
    FixedWidth = 4,
};

/// The render view: the device frame in pixels and how design units map onto it.
/// Frame pixel coordinates given to the touch handlers have their origin at the
/// top-left (as the device reports them); world coordinates have y upwards.
class GLView : public Ref {
public:
    /// Returns an autoreleased view with the given frame size in pixels.
    static GLView* createWithFrameSize(const std::string& name, const Size& frameSizeInPixels);
    static GLView* create(const std::string& name);

    const std::string& getViewName() const { return m_name; }

    // --- sizes ---
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    /// The part of the design frame that is on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Pixels per design unit on each axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Where the design frame lies on the frame, in pixels from the bottom-left.
    const Rect& getViewPortRect() const { return m_viewPort; }
    /// Dots per inch of the device (160 unless the host says otherwise).
    void setDPI(float dpi) { m_dpi = dpi; }
    float getDPI() const { return m_dpi; }

    // --- mapping ---
    /// Frame pixels (origin top-left) to world (design) coordinates.
    Vec2 framePixelToWorld(const Vec2& pixel) const;
    Vec2 worldToFramePixel(const Vec2& world) const;
    /// The projection the renderer draws a frame with.
    AffineTransform getWorldToClipTransform() const;

    // --- input from the host (frame pixels, origin top-left) ---
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    /// Cancels every touch in progress (the application went to the background).
    void cancelAllTouches();
    /// While suspended (the application is in the background) no new touch begins; suspending
    /// cancels the touches in progress.
    void setTouchesSuspended(bool suspended);
    bool areTouchesSuspended() const { return m_touchesSuspended; }

    ~GLView() override;

protected:
    GLView() = default;
    friend struct Creation;

private:
    void updateScale();
    void dispatchTouch(int phase, int id, float x, float y);

    std::string m_name;
    Size m_frameSize{640, 960};
    Size m_designSize{640, 960};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    Rect m_viewPort{0, 0, 640, 960};
    float m_dpi = 160.0f;
    std::map<int, RefPtr<Touch>> m_touches;
    bool m_touchesSuspended = false;
};

} // namespace engine
