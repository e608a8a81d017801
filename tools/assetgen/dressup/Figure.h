// Geometry of the dress-up figure, shared by the body, every clothing item,
// the table rows and the layout review.
//
// Everything on the dress-up stage is drawn in "figure space": the model
// layer's design x, and y measured downwards from the top of the 640 × 960
// design (figure y = 960 − design y). A picture placed at design centre
// (cx, cy) with size w × h is a window onto figure space, so every piece of
// an item is drawn once in figure space and lands where its table row puts it.
//
// Sections: spaces · the small face · the body · the girls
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
inline double smallX(double spaX) { return 318.0 + (spaX - 320.0) * kFaceScale; }
inline double smallY(double spaDesignY) { return figY(860.0 + (spaDesignY - 480.0) * kFaceScale); }

// Feature positions of the small face, figure space.
constexpr double kEyeY = 960.0 - (860.0 + (592.5 - 480.0) * kFaceScale);     // 79.75
constexpr double kBrowY = 960.0 - (860.0 + (642.0 - 480.0) * kFaceScale);    // 70.84
constexpr double kMouthY = 960.0 - (860.0 + (436.0 - 480.0) * kFaceScale);   // 107.92

// The head as the body draws it: the spa face outline, shrunk.
struct Head {
    double cx = kMidX;
    double top, chin;       // forehead top and chin tip, figure y
    double halfWidth;       // at the cheeks
    double cheekY;          // where the face is widest
    double earY, earX;      // ear centre (left ear; the right one mirrors), radius
    double earR;
};
Head head();

// --- the body (left side; the right side mirrors) ---

struct Joint {
    double x, y;
};
constexpr Joint kNeckTop{311, 114};
constexpr Joint kNeckBase{310, 132};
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

// --- the girls (model ids 0 … 3, files numbered 1 … 4) ---

struct Girl {
    draw::Color skin;
    draw::Color hair;
    draw::Color cheek;
    int hairStyle;   // 0 long straight, 1 two pigtails, 2 short bob, 3 curly ponytail
};
const Girl& girl(int number);   // number 1 … 4

}  // namespace dressup
