// Design resolution values and the design-coordinate helpers every scene uses
// to place nodes. The values are written once at launch (applyResolution) and
// read everywhere afterwards.
#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace kids {

// --- process-wide values ---

/// The design frame the layouts are written for: 640 x 960.
extern engine::Size DESIGN_SIZE;
/// The whole visible screen in design units (the design size grown along one axis).
extern engine::Size SCREEN_SIZE;
/// Half the extra room per axis: what a centred position is shifted by.
extern engine::Vec2 DESIGN_OFFSET;
/// Pixels per design unit.
extern float DESIGN_SCALE;
/// 0 = normal resources, 1 = double-resolution ("-hd") resources.
extern int RESOLUTION_TYPE;

// --- design coordinates ---

/// (x, y) doubled for "-hd" resources; plus 2 x DESIGN_OFFSET when farEdge,
/// else plus 1 x DESIGN_OFFSET when centred.
engine::Vec2 CFVec2(float x, float y, bool farEdge = false, bool centred = false);
engine::Vec2 CFVec2(const engine::Vec2& point, bool farEdge = false, bool centred = false);
engine::Size CFSize(float width, float height);
engine::Size CFSize(const engine::Size& size);
engine::Rect CFRect(float x, float y, float width, float height);
float CFValue(float value);

// --- the resolution step ---

/// The engine's platform code of a large tablet; only there "-hd" resources may be chosen.
constexpr int kPlatformLargeTablet = 5;

struct ResolutionValues {
    engine::Size designSize;
    engine::Size screenSize;
    /// What the engine's view gets as design resolution (SCREEN_SIZE before "-hd" halving).
    engine::Size viewDesignSize;
    engine::Vec2 designOffset;
    float designScale = 1.0f;
    int resolutionType = 0;
};

/// Pure computation of the launch values from the frame size in pixels.
/// currentType is the RESOLUTION_TYPE before the step (kept when HD is
/// enabled on a large tablet whose frame is below 2048 on both axes).
ResolutionValues computeResolution(const engine::Size& framePixels, const engine::Size& designSize, bool hdEnabled,
                                   int platformCode, int currentType);

/// Writes the five process-wide values.
void applyResolution(const ResolutionValues& values);

} // namespace kids
