// Geometry of the dress-up figure, shared by the body, every clothing item,
// the table rows and the layout review.
//
// Everything on the dress-up stage is drawn in "figure space": the model
// layer's design x, and y measured downwards from the top of the 640 × 960
// design (figure y = 960 − design y). A picture placed at design centre
// (cx, cy) with size w × h is a window onto figure space, so every piece of
// an item is drawn once in figure space and lands where its table row puts it.
//
// Sections: spaces · the small face · the body
#pragma once

#include "Draw.h"

#include <cairo.h>

namespace dressup {

// --- spaces ---

constexpr double kDesignHeight = 960.0;

inline double figY(double designY) { return kDesignHeight - designY; }

/// Makes the figure-space point at design centre (cx, cy) the centre of a w × h canvas.
inline void enterPiece(cairo_t* cr, double cx, double cy, int w, int h) {
    cairo_translate(cr, w / 2.0 - cx, h / 2.0 - figY(cy));
}

/// Mirrors a figure x about the body's centre line.
constexpr double kMidX = 318.0;
inline double mirrorX(double x) { return 2 * kMidX - x; }

// --- the small face ---
// The spa-stage face is snapshot at the screen size, scaled by 0.18 and
// centred at (318, 860); the spa render target's centre is (320, 480).

constexpr double kFaceScale = 0.18;

// The bare head, ears and neck come from the spa face itself (look::drawBareHead
// through look::spaToDressUp), so the small features land on it exactly.
// These are its figure-space landmarks, used to hang things on it.
inline double smallOf(double spaScreenY) { return 100.0 + kFaceScale * (spaScreenY - 480.0); }
constexpr double kHeadTop = 100.0 + kFaceScale * (135 - 480.0);     // 37.9
constexpr double kChin = 100.0 + kFaceScale * (598 - 480.0);        // 121.2
constexpr double kHeadHalfWidth = kFaceScale * 186;                 // 33.5 at the cheeks
constexpr double kEarX = 318.0 + kFaceScale * (140 - 320.0);        // 285.6, left ear
constexpr double kEarY = 100.0 + kFaceScale * (408 - 480.0);        // 87.0
constexpr double kLobeY = kEarY + kFaceScale * 36;                  // 93.5
constexpr double kBrowBottom = 100.0 + kFaceScale * (330 - 480.0);  // 73: fringes stay above the brows
constexpr double kFringeMax = 64.0;                                 // lowest fringe edge over the brows

// --- the body (left side; the right side mirrors) ---

struct Joint {
    double x, y;
};
constexpr Joint kNeckBase{309, 129};
constexpr Joint kShoulder{281, 141};
constexpr Joint kElbow{266, 218};
constexpr Joint kWrist{261, 288};
constexpr Joint kHand{260, 302};
constexpr Joint kArmpit{289, 168};
constexpr Joint kWaist{294, 222};
constexpr Joint kHip{283, 262};
constexpr Joint kCrotch{318, 286};
constexpr Joint kKneeOut{291, 398};
constexpr Joint kKneeIn{313, 398};
constexpr Joint kAnkleOut{297, 522};
constexpr Joint kAnkleIn{311, 522};
constexpr Joint kToe{300, 552};
constexpr double kUpperArmR = 9.5, kForeArmR = 7.5, kHandR = 9.0;

}  // namespace dressup
