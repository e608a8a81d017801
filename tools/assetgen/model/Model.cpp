// The spa-stage model: per girl the face and its parts (model_N/), the hair
// with its blowing and wet animations, stray brow hairs and eye bags. Every
// part is drawn in spa-screen coordinates and cut to the size and position
// the model places it at, so the parts line up by construction.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Placed.h"
#include "Stations.h"
#include "model/ModelLook.h"
#include "model/Portrait.h"

#include <cmath>
#include <string>

using namespace draw;
using look::Girl;

namespace {

// Face openings: the eye and the skin under it show through (eye bags lie there).
constexpr double kOpeningRx = 62, kOpeningRy = 50, kOpeningDy = 10;
// Both radii are 6 larger than the opening's 62 and 50 round the same centre, so the face overlaps
// the ring all round. An opening grown past the ring would leave a gap in the skin.
constexpr double kRingRx = 68, kRingRy = 56;  // the eyelid ring reaches under the face

const Color kLiner = rgb(0x3b2a3f);

std::string spa(const std::string& name) { return layout::res("spa", name); }

void openingPath(cairo_t* cr, int side, double rx, double ry) {
    ellipse(cr, look::eyeX(side), look::kEyeY + kOpeningDy, rx, ry);
}

// --- face and its parts ---

void drawFace(cairo_t* cr, const Girl& g) {
    look::drawBareHead(cr, g, 760);
    // Nose: a soft shade and a small highlight, lit from the top left.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, look::kNoseX - 12, look::kNoseY + 6);
    cairo_curve_to(cr, look::kNoseX - 6, look::kNoseY + 14, look::kNoseX + 8, look::kNoseY + 14, look::kNoseX + 14,
                   look::kNoseY + 4);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, withAlpha(shade(g.skinShade, -0.2), 0.8));
    cairo_stroke(cr);
    gloss(cr, look::kNoseX - 4, look::kNoseY - 8, 6, 4, 0.45);
    // Natural cheeks.
    for (double x : {look::kLeftCheekX, look::kRightCheekX}) {
        ellipse(cr, x, look::kCheekY, 44, 28);
        fillRadial(cr, x, look::kCheekY, 44, withAlpha(g.cheek, 0.35), withAlpha(g.cheek, 0.0));
        // fillRadial keeps the path (drawEyeWhites strokes it afterwards), so the cheek's ellipse
        // is dropped here. Otherwise the CLEAR fill below would cut the cheeks out along with the
        // eyes.
        cairo_new_path(cr);
    }
    // Openings for the eyes (everything under z 65 shows through them).
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    openingPath(cr, -1, kOpeningRx, kOpeningRy);
    openingPath(cr, +1, kOpeningRx, kOpeningRy);
    cairo_fill(cr);
    // The restore also ends the CLEAR operator; without it whatever the caller draws next would
    // erase instead of paint.
    cairo_restore(cr);
}

void drawEyeWhites(cairo_t* cr) {
    for (int side : {-1, 1}) {
        look::eyePath(cr, side);
        // The centre is moved towards the light at the top left. From there the far corner of the
        // eye is about 63 units away, so a radius of 70 keeps the whole eye inside the fade.
        fillRadial(cr, look::eyeX(side) - 10, look::kEyeY - 8, 70, rgb(0xffffff), rgb(0xe4e8f6));
        cairo_set_line_width(cr, 5);  // a rim that the eyelid ring overlaps, so no gap shows
        cairo_stroke(cr);
    }
}

void drawEyeCorners(cairo_t* cr) {
    for (int side : {-1, 1}) {
        // The corner next to the nose: 234 + 52 = 286 for the left eye and 405.5 - 52 = 353.5 for
        // the right one.
        const double inner = look::eyeX(side) - side * look::kEyeHalfWidth;
        // Cairo clips can only shrink, and the two eyes do not overlap. Without a save and restore
        // for each eye, the right eye's clip would be intersected with the left one's and nothing
        // would be drawn there.
        cairo_save(cr);
        look::eyePath(cr, side);
        cairo_clip(cr);
        // The lid's shadow on the top of the eye white.
        cairo_rectangle(cr, look::eyeX(side) - 60, look::kEyeTopY - 4, 120, 20);
        fillGradient(cr, 0, look::kEyeTopY, 0, look::kEyeTopY + 16, rgb(0x8d86b8, 0.45), rgb(0x8d86b8, 0.0));
        cairo_new_path(cr);
        ellipse(cr, inner + side * 5, look::kEyeCornerY + 1, 8, 6);
        setColor(cr, rgb(0xf4a3ad));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The centre is a parameter because the iris is drawn both into a small picture of its own and
// straight onto the portrait. The path must be used up by outline before the pupil is added, or
// the pupil's fill would cover the whole iris.
void drawIris(cairo_t* cr, const Girl& g, double cx, double cy) {
    circle(cr, cx, cy, look::kIrisRadius);
    fillRadial(cr, cx, cy + 8, look::kIrisRadius, shade(g.iris, 0.35), shade(g.iris, -0.25));
    outline(cr, 3.5, shade(g.iris, -0.55));
    circle(cr, cx, cy, 15);
    setColor(cr, rgb(0x2a1f33));
    cairo_fill(cr);
    gloss(cr, cx - 11, cy - 12, 9, 8, 0.95);
    gloss(cr, cx + 10, cy + 11, 4, 4, 0.8);
}

void drawEyelidRing(cairo_t* cr, const Girl& g) {
    for (int side : {-1, 1}) {
        const double cx = look::eyeX(side);
        cairo_save(cr);
        // The eye lies wholly inside the ellipse, so the even-odd rule counts it twice and leaves
        // it open. The fill must be the flat g.skin, since the ring shows through the face's
        // opening right beside the face's own skin.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        openingPath(cr, side, kRingRx, kRingRy);
        look::eyePath(cr, side);
        setColor(cr, g.skin);
        cairo_fill(cr);
        cairo_restore(cr);
        // Crease above the eye and the lower lid line.
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        // The crease peaks a quarter of the way from its control points to its ends: 0.25 * 339 +
        // 0.75 * 328 = 330.75. The opening's top edge is at 327.5, so a crease only a few units
        // higher would disappear under the face.
        cairo_move_to(cr, cx - 40, look::kEyeTopY - 2);
        cairo_curve_to(cr, cx - 20, look::kEyeTopY - 13, cx + 20, look::kEyeTopY - 13, cx + 40, look::kEyeTopY - 2);
        cairo_set_line_width(cr, 3);
        setColor(cr, withAlpha(shade(g.skinShade, -0.15), 0.7));
        cairo_stroke(cr);
        look::eyePath(cr, side);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, withAlpha(shade(g.skinShade, -0.3), 0.55));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawEyeliner(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side : {-1, 1}) {
        look::upperLidLine(cr, side);
        cairo_set_line_width(cr, 7);
        setColor(cr, kLiner);
        cairo_stroke(cr);
        // Three lashes flicking out at the outer corner.
        const double ox = look::eyeX(side) + side * look::kEyeHalfWidth;
        for (int k = 0; k < 3; ++k) {
            // The roots step inwards and up the lid. On the left eye, whose outer corner is at x
            // 182, they sit at (188, 367), (197, 360) and (206, 353), and each lash ends 16
            // further out and 10 higher.
            const double bx = ox - side * (6 + 9 * k), by = look::kEyeCornerY - 5 - 7 * k;
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + side * 6, by - 6, bx + side * 12, by - 9, bx + side * 16, by - 10);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void drawBrows(cairo_t* cr, const Girl& g) {
    for (int side : {-1, 1}) {
        look::browPath(cr, side);
        fillShaded(cr, g.brow, 0.2);
        outline(cr, 2, shade(g.brow, -0.3));
    }
}

void drawMouth(cairo_t* cr, const Girl& g) {
    look::lipsPath(cr);
    fillShaded(cr, g.lip, 0.2);
    outline(cr, 2.5, shade(g.lip, -0.35));
    const double x = look::kMouthX, y = look::kMouthY;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - 40, y - 3);
    cairo_curve_to(cr, x - 20, y + 5, x + 20, y + 5, x + 40, y - 3);
    cairo_set_line_width(cr, 3);
    setColor(cr, shade(g.lip, -0.45));
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, x - 10, y + 8, 10, 3.5, 0.5);
}

void drawStrayHairs(cairo_t* cr, const Girl& g, int n) {
    // The fixed seed gives the same hairs on every run, and adding n gives each girl her own
    // pattern. Adding, removing or reordering the random calls below changes every hair that
    // follows.
    Rng rng(1000 + n);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, shade(g.brow, -0.1));
    cairo_set_line_width(cr, 2.6);
    for (int side : {-1, 1}) {
        const double bx = side < 0 ? look::kLeftBrowX : look::kRightBrowX;
        for (int i = 0; i < 11; ++i) {
            // Above, below and between the brows, never on the brow itself.
            double x = bx + rng.uniform(-62, 62), y;
            // Band 0 puts the root above the brow, at y 292 to 302, and band 1 below it, at 334 to
            // 344. Band 2 replaces both coordinates with a spot between the brows, x 298 to 342.
            const int band = rng.range(0, 2);
            y = band == 0 ? look::kBrowY - rng.uniform(16, 26) : look::kBrowY + rng.uniform(16, 26);
            if (band == 2) {
                x = 320 + rng.uniform(-22, 22);
                y = look::kBrowY + rng.uniform(-10, 14);
            }
            // With y pointing down, -pi/2 is straight up, so each hair leans at most 1.2 radians
            // to either side of upright.
            const double a = rng.uniform(-1.2, 1.2) - kPi / 2, len = rng.uniform(8, 14);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void drawEyeBags(cairo_t* cr, const Girl& g) {
    for (int side : {-1, 1}) {
        const double cx = look::eyeX(side), y = look::kEyeBottomY;
        cairo_new_path(cr);
        // A closed crescent: its upper edge dips to 410.5 and its lower edge to 421. Both stay
        // above the opening's bottom at 427.5, below which the face would hide them.
        cairo_move_to(cr, cx - 42, y - 4);
        cairo_curve_to(cr, cx - 20, y + 10, cx + 20, y + 10, cx + 42, y - 4);
        cairo_curve_to(cr, cx + 22, y + 24, cx - 22, y + 24, cx - 42, y - 4);
        cairo_close_path(cr);
        setColor(cr, withAlpha(mix(shade(g.skinShade, -0.35), rgb(0x7b5aa6), 0.45), 0.6));
        cairo_fill(cr);
        cairo_move_to(cr, cx - 30, y + 12);
        cairo_curve_to(cr, cx - 10, y + 20, cx + 10, y + 20, cx + 30, y + 12);
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(shade(g.skinShade, -0.5), 0.6));
        cairo_stroke(cr);
    }
}

// --- hair ---

// sway: how far the long locks blow (spa units; 0 at rest).
void backHair(cairo_t* cr, const Girl& g, double sway) {
    // The cases only add sub-paths; drawHair fills and outlines them and then cuts out the head
    // and neck. The shapes may therefore run straight across the face.
    switch (g.style) {
    case look::HairStyle::LongWavy: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 320, 80);
        cairo_curve_to(cr, 470, 78, 560, 180, 550, 360);
        // Sway grows with the distance from the roots, so the lock bends instead of sliding. At
        // sway 10 the point at y 360 stays put, while the one at y 800 moves from 570 to 586.
        cairo_curve_to(cr, 545, 520, 600 + sway, 640, 570 + sway * 1.6, 800);
        cairo_curve_to(cr, 540 + sway * 1.8, 880, 470 + sway * 1.6, 870, 455 + sway, 780);
        cairo_curve_to(cr, 445, 700, 470, 640, 430, 600);
        cairo_curve_to(cr, 380, 660, 260, 660, 210, 600);
        cairo_curve_to(cr, 170, 640, 195, 700, 185 + sway, 780);
        cairo_curve_to(cr, 170 + sway * 1.6, 870, 100 + sway * 1.8, 880, 70 + sway * 1.6, 800);
        cairo_curve_to(cr, 40 + sway, 640, 95, 520, 90, 360);
        cairo_curve_to(cr, 80, 180, 170, 78, 320, 80);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::SidePonytail: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 320, 92);
        cairo_curve_to(cr, 450, 90, 530, 170, 528, 300);
        cairo_curve_to(cr, 528, 340, 524, 360, 518, 376);
        // This straight edge crosses the face from side to side. Cutting the head out removes all
        // but its short ends beside the cheeks.
        cairo_line_to(cr, 122, 376);
        cairo_curve_to(cr, 116, 360, 112, 340, 112, 300);
        cairo_curve_to(cr, 112, 170, 190, 90, 320, 92);
        cairo_close_path(cr);
        // The ponytail from a tie on the right, falling down and outwards.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 500, 170);
        // The start at (500, 170) has no sway because the hair is tied there, while the tip takes
        // twice the sway: at 26 it moves from 570 to 622.
        cairo_curve_to(cr, 620, 180, 660 + sway, 330, 640 + sway * 1.5, 520);
        cairo_curve_to(cr, 630 + sway * 1.8, 640, 600 + sway * 2, 720, 570 + sway * 2, 760);
        cairo_curve_to(cr, 575 + sway * 1.5, 660, 560 + sway, 560, 545 + sway * 0.6, 470);
        cairo_curve_to(cr, 530, 380, 520, 280, 500, 170);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::TwinBuns: {
        circle(cr, 168 + sway * 0.2, 118, 78);
        circle(cr, 472 + sway * 0.2, 118, 78);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 320, 96);
        cairo_curve_to(cr, 450, 94, 525, 170, 522, 300);
        cairo_curve_to(cr, 522, 340, 520, 360, 514, 376);
        cairo_line_to(cr, 126, 376);
        cairo_curve_to(cr, 120, 360, 118, 340, 118, 300);
        cairo_curve_to(cr, 115, 170, 190, 94, 320, 96);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::CurlyBob: {
        // A round mass with a scalloped rim of curls down to the chin.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 320, 70);
        cairo_curve_to(cr, 500, 70, 590, 200, 575, 380);
        cairo_curve_to(cr, 570, 500, 545 + sway, 600, 500 + sway, 640);
        cairo_line_to(cr, 140 + sway, 640);
        cairo_curve_to(cr, 95 + sway, 600, 70, 500, 65, 380);
        cairo_curve_to(cr, 50, 200, 140, 70, 320, 70);
        cairo_close_path(cr);
        // Seven curls down each side, 55 apart with a radius of 42, so neighbours overlap into a
        // closed rim. The sine pushes the middle ones outwards: at rest the left column goes from
        // x 120 at the top to 92 halfway and back to 120.
        for (int i = 0; i < 7; ++i) {
            const double t = i / 6.0;
            circle(cr, 120 + sway + 28 * std::sin(t * kPi) * -1 + 0 * t, 300 + 330 * t, 42);
            circle(cr, 520 + sway + 28 * std::sin(t * kPi), 300 + 330 * t, 42);
        }
        break;
    }
    }
}

void frontHair(cairo_t* cr, const Girl& g, double sway) {
    const double s = sway * 0.25;  // the fringe barely moves
    // In the first three styles the sway reaches only the inner points of the fringe's lower edge.
    // The ends at the temples stay fixed, so the fringe keeps its join with the hair behind it.
    switch (g.style) {
    case look::HairStyle::LongWavy: {
        // A side-swept fringe with locks down both cheeks.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 130, 330);
        cairo_curve_to(cr, 120, 200, 200, 112, 320, 110);
        cairo_curve_to(cr, 440, 112, 520, 200, 510, 330);
        cairo_curve_to(cr, 500, 280, 480, 250, 455, 230);
        cairo_curve_to(cr, 420, 250, 380, 262, 330 + s, 255);
        cairo_curve_to(cr, 300 + s, 240, 260, 248, 230 + s, 262);
        cairo_curve_to(cr, 205, 258, 185, 248, 175, 235);
        cairo_curve_to(cr, 150, 260, 140, 300, 130, 330);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::SidePonytail: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 130, 320);
        cairo_curve_to(cr, 118, 190, 200, 118, 320, 116);
        cairo_curve_to(cr, 440, 118, 515, 190, 512, 310);
        cairo_curve_to(cr, 490, 250, 450, 215, 400 + s, 205);
        cairo_curve_to(cr, 330 + s, 225, 260, 255, 185 + s, 262);
        cairo_curve_to(cr, 160, 280, 140, 300, 130, 320);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::TwinBuns: {
        // Straight bangs in three soft scallops.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 135, 330);
        cairo_curve_to(cr, 122, 200, 200, 118, 320, 116);
        cairo_curve_to(cr, 440, 118, 518, 200, 505, 330);
        cairo_curve_to(cr, 495, 290, 480, 262, 455, 246);
        cairo_curve_to(cr, 430, 262, 400, 262, 385 + s, 246);
        cairo_curve_to(cr, 360, 262, 330, 262, 320 + s, 246);
        cairo_curve_to(cr, 305, 262, 275, 262, 255 + s, 246);
        cairo_curve_to(cr, 240, 262, 210, 262, 185, 246);
        cairo_curve_to(cr, 160, 262, 145, 290, 135, 330);
        cairo_close_path(cr);
        break;
    }
    case look::HairStyle::CurlyBob: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 125, 350);
        cairo_curve_to(cr, 110, 200, 190, 105, 320, 104);
        cairo_curve_to(cr, 450, 105, 530, 200, 515, 350);
        // Six scallops run from right to left in steps of 65, from x 515 to 125, where the last
        // one meets the starting point at y 350. The outer two use a lower dip because one of
        // their ends lies at 350 instead of 230.
        for (int i = 0; i < 6; ++i) {
            const double x1 = 515 - (i + 1) * (390.0 / 6), xm = (515 - i * (390.0 / 6) + x1) / 2;
            const double dip = (i == 0 || i == 5) ? 300 : 258;
            // Here the sway goes into the height of the control points, so the curls move up and
            // down rather than sideways, by up to 6.5 units at the control points for a sway of
            // 26.
            cairo_curve_to(cr, xm + 20, dip - 34 + s, xm - 20, dip - 34 + s, x1, (i == 5) ? 350 : 230);
        }
        cairo_close_path(cr);
        break;
    }
    }
}

// Locks falling in front of the cheeks (long hair only); drawn under the fringe.
void sideLocks(cairo_t* cr, const Girl& g, double sway) {
    // For the other styles the path stays empty, so the fill and outline that drawHair does next
    // have nothing to paint.
    if (g.style != look::HairStyle::LongWavy) return;
    for (int side : {-1, 1}) {
        // Drawn as the left lock; the right one is its mirror image.
        cairo_save(cr);
        if (side > 0) {
            cairo_translate(cr, 640, 0);
            cairo_scale(cr, -1, 1);
        }
        const double sw = side * sway;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 150, 190);
        cairo_curve_to(cr, 118, 300, 128, 420, 160 + sw * 1.3, 560);
        cairo_curve_to(cr, 172 + sw, 470, 190, 330, 200, 190);
        cairo_close_path(cr);
        // Cairo keeps the path through a restore, with its points already transformed. Both locks
        // therefore wait in one path, the right one mirrored about x = 320, for a single fill by
        // the caller.
        cairo_restore(cr);
    }
}

void hairTie(cairo_t* cr, const Girl& g) {
    const Color tie = g.style == look::HairStyle::TwinBuns ? palette::mint : palette::hotPink;
    if (g.style == look::HairStyle::SidePonytail) {
        circle(cr, 512, 178, 20);
        shape(cr, tie);
        gloss(cr, 506, 171, 6, 4);
    } else if (g.style == look::HairStyle::TwinBuns) {
        for (double x : {228.0, 412.0}) {
            ellipse(cr, x, 150, 22, 12);
            shape(cr, tie);
        }
    } else if (g.style == look::HairStyle::LongWavy) {
        heart(cr, 470, 160, 18);
        shape(cr, palette::pink);
    } else {
        star(cr, 180, 170, 22, 10);
        shape(cr, palette::lemon);
    }
}

// Draws the hair at sway; wet adds running water for frame `wetFrame` (0 = dry).
void drawHair(cairo_t* cr, const Girl& g, double sway, int wetFrame) {
    const Color base = wetFrame ? shade(g.hair, -0.18) : g.hair;
    // The hair gets a layer of its own because CLEAR and ATOP act on all that is already there.
    // Drawn directly onto a portrait, the cut would erase the face and the strands would be
    // painted across it.
    cairo_push_group(cr);
    backHair(cr, g, sway);
    fillShaded(cr, base, 0.2);
    outline(cr, 4, shade(g.hairShade, -0.3));
    // The back of the hair hides behind the face, so it is cut where the face is.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The ears are not part of headPath, so back hair over them stays. Head and neck outlines run
    // the same way round, which lets the default winding rule clear their overlap between y 540
    // and 598; reversing one would leave hair there.
    look::headPath(cr);
    look::neckPath(cr, 960);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Side locks and fringe come after the cut, since they have to lie in front of the face.
    sideLocks(cr, g, sway);
    fillShaded(cr, base, 0.22);
    outline(cr, 4, shade(g.hairShade, -0.3));
    frontHair(cr, g, sway);
    fillShaded(cr, base, 0.22);
    outline(cr, 4, shade(g.hairShade, -0.3));
    // Strands and the highlight of the light at the top left, only on the hair.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, 300, 330, 190, kPi * 1.12, kPi * 1.42);
    cairo_set_line_width(cr, 16);
    setColor(cr, withAlpha(g.hairLight, 0.75));
    cairo_stroke(cr);
    // The same seed in every frame starts the strands at the same places, so between frames they
    // only bend with the sway. A seed that changed per frame would make them jump about.
    Rng rng(77);
    cairo_set_line_width(cr, 3);
    setColor(cr, withAlpha(g.hairShade, 0.5));
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(90, 560), y = rng.uniform(120, 700);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 8 + sway * 0.3, y + 30, x - 6 + sway * 0.6, y + 60, x + sway, y + 90);
        cairo_stroke(cr);
    }
    if (wetFrame) {
        // Water running down: streaks and drops that move a quarter step each frame.
        cairo_set_line_width(cr, 6);
        for (int i = 0; i < 12; ++i) {
            const double x = 100 + i * 42;
            // Each frame moves a streak 45 down and the remainder wraps it to the top. Streak 0
            // starts at y 225 in frame 1 and 270 in frame 2; streak 7 has 534 in frame 1, which
            // wraps to 14 and starts at 104.
            const double y0 = std::fmod(90 + i * 57 + wetFrame * 45, 520) + 90;
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + 4, y0 + 70);
            setColor(cr, rgb(0xdff6ff, 0.75));
            cairo_stroke(cr);
            // The drop hangs 240 below the streak's start, for example at 465 for a start of 225,
            // and wraps separately once the start reaches 560.
            circle(cr, x + 6, std::fmod(y0 + 140, 700) + 100, 7);
            setColor(cr, rgb(0xbfeaff, 0.85));
            cairo_fill(cr);
        }
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    hairTie(cr, g);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

// Sizes chosen here, positions fixed by the model layout.
void generateModel(Generator& gen) {
    gen.sheet("model");
    for (int n = 1; n <= 4; ++n) {
        const Girl& g = look::girl(n);
        const std::string dir = "model_" + std::to_string(n) + "/";
        // Design y 527 is screen y 433, so the picture covers y 133 to 733. That just holds the
        // skull top at 135 with half its outline, and it cuts off the bottom edge of the neck,
        // which drawFace takes down to 760.
        placed(gen, spa(dir + "face.png"), 320, 527, 440, 600, [&](cairo_t* cr) { drawFace(cr, g); });
        // The iris is drawn round the middle of its own picture, not in screen coordinates. Its
        // radius of 33 plus half the outline makes 34.75, which fits within the 38 available.
        gen.png(spa(dir + "eye_default.png"), 76, 76, [&](cairo_t* cr) { drawIris(cr, g, 38, 38); });
        placed(gen, spa(dir + "front_eye_white_default.png"), 320, 593, 320, 100, drawEyeWhites);
        placed(gen, spa(dir + "front_corner_default.png"), 318.5, 597, 340, 140, drawEyeCorners);
        placed(gen, spa(dir + "front_eyelid_default.png"), 318.5, 597, 340, 140,
               [&](cairo_t* cr) { drawEyelidRing(cr, g); });
        placed(gen, spa(dir + "eyebrow_default.png"), salon::model_layers::kEyebrow,
               [&](cairo_t* cr) { drawBrows(cr, g); });
        placed(gen, spa(dir + "front_eyeliner_default.png"), salon::model_layers::kEyeliner, drawEyeliner);
        // The position is the mouth's own centre: x is kMouthX, and design y 436 is 960 - 436 =
        // 524, which is kMouthY. Moving the mouth in the geometry means moving this too.
        placed(gen, spa(dir + "front_lip_close_default.png"), 320.5, 436, 120, 64,
               [&](cairo_t* cr) { drawMouth(cr, g); });
    }
    gen.sheet("hair");
    // Frame 1 is the hair at rest; the others swing to both sides of it by different amounts.
    static const double kSway[4] = {0, 18, -10, 26};
    for (int n = 1; n <= 4; ++n) {
        const Girl& g = look::girl(n);
        for (int f = 1; f <= 4; ++f) {
            // Dry and wet frames of all styles share one area, x 40 to 700, so swapping them does
            // not shift the hair. A larger sway needs checking against it: at 26 the ponytail
            // already has a point at x 679.
            placed(gen, spa("animation/hhair_" + std::to_string(n) + "_" + std::to_string(f) + ".png"), 370, 464, 660,
                   860, [&](cairo_t* cr) { drawHair(cr, g, kSway[f - 1], 0); });
        }
        for (int f = 1; f <= 4; ++f) {
            // Wet hair hangs still at sway 0; only the water changes from frame to frame.
            placed(gen, spa("animation/wethair_" + std::to_string(n) + "_" + std::to_string(f) + ".png"), 370, 464, 660,
                   860, [&](cairo_t* cr) { drawHair(cr, g, 0, f); });
        }
    }
    gen.sheet("model");
    for (int n = 1; n <= 4; ++n) {
        const Girl& g = look::girl(n);
        placed(gen, spa("redundanthair_" + std::to_string(n) + ".png"), salon::model_layers::kStrayHairs,
               [&](cairo_t* cr) { drawStrayHairs(cr, g, n); });
        placed(gen, spa("eyepouch_" + std::to_string(n) + ".png"), 322.5, 575, 320, 90,
               [&](cairo_t* cr) { drawEyeBags(cr, g); });
    }
}

void drawPortrait(cairo_t* cr, int n) {
    const Girl& g = look::girl(n);
    cairo_save(cr);
    // The order is the layering, from the back to the front, and each step relies on covering
    // parts of the ones before.
    drawEyeWhites(cr);
    drawEyeCorners(cr);
    drawIris(cr, g, look::kLeftEyeX, look::kEyeY);
    drawIris(cr, g, look::kRightEyeX, look::kEyeY);
    // The iris reaches up to y 334.5, above the lid's top at 341. The ring has to follow the
    // irises to cover that part and make them look tucked under the lid.
    drawEyelidRing(cr, g);
    cairo_push_group(cr);  // the face cuts its eye openings into its own layer only
    drawFace(cr, g);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    drawBrows(cr, g);
    drawMouth(cr, g);
    drawEyeliner(cr);
    drawHair(cr, g, 0, 0);
    cairo_restore(cr);
}
