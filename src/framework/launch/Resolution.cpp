/*
 * Fits the design frame into the real screen and converts layout coordinates to match.
 * computeResolution works out a set of values without touching shared state, and applyResolution
 * copies them into the process-wide variables. The coordinate helpers read those variables on each
 * call, so positions computed before the launch step use the defaults below.
 */
#include "framework/launch/Resolution.h"

#include <algorithm>
#include <cmath>

namespace kids {

engine::Size DESIGN_SIZE(640.0f, 960.0f);
engine::Size SCREEN_SIZE(640.0f, 960.0f);
engine::Vec2 DESIGN_OFFSET(0.0f, 0.0f);
float DESIGN_SCALE = 1.0f;
int RESOLUTION_TYPE = 0;

namespace {
// Read afresh on each call, so the helpers follow RESOLUTION_TYPE as soon as it is written.
float resolutionFactor() { return RESOLUTION_TYPE == 1 ? 2.0f : 1.0f; }
} // namespace

engine::Vec2 CFVec2(float x, float y, bool farEdge, bool centred) {
    const float f = resolutionFactor();
    engine::Vec2 p(x * f, y * f);
    // farEdge wins when both flags are set. With type 1 and an offset of (80, 0), x = 640 at the
    // far edge gives 1280 + 160 = 1440, and x = 320 centred gives 640 + 80 = 720.
    if (farEdge) {
        p += DESIGN_OFFSET * 2.0f;
    } else if (centred) {
        p += DESIGN_OFFSET;
    }
    return p;
}

engine::Vec2 CFVec2(const engine::Vec2& point, bool farEdge, bool centred) {
    return CFVec2(point.x, point.y, farEdge, centred);
}

engine::Size CFSize(float width, float height) {
    const float f = resolutionFactor();
    return engine::Size(width * f, height * f);
}

engine::Size CFSize(const engine::Size& size) { return CFSize(size.width, size.height); }

engine::Rect CFRect(float x, float y, float width, float height) {
    const float f = resolutionFactor();
    return engine::Rect(x * f, y * f, width * f, height * f);
}

float CFValue(float value) { return value * resolutionFactor(); }

// Both sizes must be positive on each axis, since they end up as divisors. A 1536 x 2048 frame
// with a 640 x 960 design and type 1 gives a doubled design of 1280 x 1920, scale 1.0667, a view
// of 1440 x 1920, offset (80, 0) and a screen size of 720 x 960.
ResolutionValues computeResolution(const engine::Size& frame, const engine::Size& designSize, bool hdEnabled,
                                   int platformCode, int currentType) {
    ResolutionValues v;
    v.resolutionType = 0;
    if (hdEnabled) {
        if (platformCode == kPlatformLargeTablet) {
            v.resolutionType = (frame.width >= 2048.0f || frame.height >= 2048.0f) ? 1 : currentType;
        }
    }
    v.designSize = designSize;
    const float f = v.resolutionType == 1 ? 2.0f : 1.0f;
    const engine::Size d(designSize.width * f, designSize.height * f);

    const float sx = frame.width / d.width;
    const float sy = frame.height / d.height;
    // The smaller ratio lets the whole design fit; the other axis then shows extra room, never
    // less than the design apart from rounding.
    v.designScale = std::min(sx, sy);
    v.screenSize = engine::Size(frame.width / v.designScale, frame.height / v.designScale);
    v.viewDesignSize = v.screenSize;

    // Double precision so that 1137.78 - 960 halves without float drift.
    v.designOffset =
        engine::Vec2(static_cast<float>(std::fabs((double(v.screenSize.width) - double(d.width)) * 0.5)),
                     static_cast<float>(std::fabs((double(v.screenSize.height) - double(d.height)) * 0.5)));

    // Only the screen size returns to undoubled units. The offset stays doubled because CFVec2
    // adds it after doubling the coordinates.
    if (v.resolutionType == 1) {
        v.screenSize = engine::Size(v.screenSize.width * 0.5f, v.screenSize.height * 0.5f);
    }
    return v;
}

void applyResolution(const ResolutionValues& values) {
    DESIGN_SIZE = values.designSize;
    SCREEN_SIZE = values.screenSize;
    DESIGN_OFFSET = values.designOffset;
    DESIGN_SCALE = values.designScale;
    RESOLUTION_TYPE = values.resolutionType;
}

} // namespace kids
