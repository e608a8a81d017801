// The four girls and the geometry of their face, shared by every station that
// draws something on or for the model (face parts, make-up patterns, lenses,
// the dress-up body that the face snapshot lands on).
//
// All face coordinates are SPA-SCREEN coordinates: the 640 x 960 design screen
// of the spa stage, origin top left, y down (use draw::placeAt to draw a
// picture in them). A design position (x, y) of the code is (x, 960 - y) here.
//
// Sections: girls · face geometry · paths · dress-up mapping
#pragma once

#include "Draw.h"

namespace look {

// --- girls (folder number 1..4, as in "model_1/") ---

enum class HairStyle { LongWavy, SidePonytail, TwinBuns, CurlyBob };

struct Girl {
    draw::Color skin;       // flat skin colour: every skin part uses exactly this
    draw::Color skinShade;  // rim shading, ears' inside, neck shadow
    draw::Color cheek;      // faint natural cheek
    draw::Color hair;
    draw::Color hairShade;
    draw::Color hairLight;
    draw::Color iris;
    draw::Color lip;
    draw::Color brow;
    HairStyle style;
};

/// n = 1..4 (folder number). Out of range gives girl 1.
const Girl& girl(int n);

/// The model-select picture that shows folder n: "model_1.png" shows girl 1,
/// "model_2.png" girl 4, "model_3.png" girl 2, "model_4.png" girl 3 (the
/// picture's tag decides the model id, and the id + 1 the folder).
int girlOfSelectPicture(int pictureNumber);

// --- face geometry (spa-screen coordinates) ---

constexpr double kFaceCx = 320;
constexpr double kChinY = 598;
constexpr double kSkullTopY = 135;
constexpr double kLeftEyeX = 234, kRightEyeX = 405.5, kEyeY = 367.5;  // iris centres
constexpr double kIrisRadius = 33;
constexpr double kEyeHalfWidth = 52;
constexpr double kEyeTopY = 341;     // top of the upper lid arc
constexpr double kEyeBottomY = 404;  // bottom of the lower lid arc
constexpr double kEyeCornerY = 372;  // both corners of an eye
constexpr double kBrowY = 318;       // brow centre line
constexpr double kLeftBrowX = 232, kRightBrowX = 408;
constexpr double kNoseX = 319, kNoseY = 461;
constexpr double kMouthX = 320.5, kMouthY = 524;
constexpr double kLeftCheekX = 200, kRightCheekX = 440, kCheekY = 455;
constexpr double kNeckLeft = 274, kNeckRight = 366;

// --- paths (each adds sub-paths to the current path; nothing is filled) ---

/// The head without ears, from the skull top to the chin.
void headPath(cairo_t* cr);
/// Both ears.
void earsPath(cairo_t* cr);
/// The neck, from under the chin down to y = bottom.
void neckPath(cairo_t* cr, double bottom);
/// One eye's opening (the eye white shape); side -1 left, +1 right.
void eyePath(cairo_t* cr, int side);
/// The upper lid line of one eye, open path from the outer to the inner corner (for liners and lashes).
void upperLidLine(cairo_t* cr, int side);
/// The lid area between eye and brow of one eye (for eye shadow).
void lidAreaPath(cairo_t* cr, int side);
/// One eyebrow (a filled arch).
void browPath(cairo_t* cr, int side);
/// The closed smiling lips (both lips as one shape).
void lipsPath(cairo_t* cr);
/// Centre x of an eye.
inline double eyeX(int side) { return side < 0 ? kLeftEyeX : kRightEyeX; }

// --- dress-up mapping ---
// The dress-up stage draws the spa-stage model (without face.png and hair)
// into a screen-sized target and shows it scaled by 0.18, centred at design
// (318, 860). A spa-screen point (x, y) lands at dress-up SCREEN coordinates
// (y down) X = 318 + 0.18 (x - 320), Y = 100 + 0.18 (y - 480).
constexpr double kSnapshotScale = 0.18;
constexpr double kSnapshotCx = 318, kSnapshotCyScreen = 100;  // design (318, 860)
inline double dressX(double x) { return kSnapshotCx + kSnapshotScale * (x - 320); }
inline double dressY(double y) { return kSnapshotCyScreen + kSnapshotScale * (y - 480); }
/// Given cr in dress-up screen coordinates, makes it draw in spa-screen coordinates.
inline void spaToDressUp(cairo_t* cr) {
    cairo_translate(cr, kSnapshotCx, kSnapshotCyScreen);
    cairo_scale(cr, kSnapshotScale, kSnapshotScale);
    cairo_translate(cr, -320, -480);
}
/// The bare head as the snapshot needs it underneath: skin head, ears and neck
/// (down to y = neckBottom), no features, in spa-screen coordinates. The dress-up
/// body draws this (through spaToDressUp) so the small face has skin under it.
void drawBareHead(cairo_t* cr, const Girl& g, double neckBottom);

}  // namespace look
