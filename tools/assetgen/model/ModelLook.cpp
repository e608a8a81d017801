/*
 * Holds the colours of the four girls and turns the shared face measurements into cairo outlines
 * in spa-screen coordinates. The path functions only append to the current path, so the caller
 * decides whether to fill, stroke or clip, and must not have an old path left over. Only
 * drawBareHead paints, building the skin from the neck, ear and head outlines. The eye outlines
 * take their curve heights from one helper, which keeps lid line, eye shape and shadow area on the
 * same edge.
 */
#include "model/ModelLook.h"

namespace look {

using draw::rgb;

const Girl& girl(int n) {
    // The values follow the field order of Girl: skin, skinShade, cheek, hair, hairShade,
    // hairLight, iris, lip, brow, style. The table is static, so the returned references stay
    // valid.
    static const Girl girls[4] = {
        // 1: fair skin, golden long wavy hair, blue eyes
        {rgb(0xffe2cf), rgb(0xf4c3a8), rgb(0xffb4b0), rgb(0xf6c94c), rgb(0xd99a2b), rgb(0xffe58f), rgb(0x4f8fe0),
         rgb(0xf27a93), rgb(0xb9873c), HairStyle::LongWavy},
        // 2: light tan skin, chestnut side ponytail, green eyes
        {rgb(0xf2c7a2), rgb(0xdca47e), rgb(0xf59f95), rgb(0x92502d), rgb(0x6a341b), rgb(0xc57e4f), rgb(0x3fae6a),
         rgb(0xe8697f), rgb(0x5e3220), HairStyle::SidePonytail},
        // 3: medium brown skin, black twin buns, brown eyes
        {rgb(0xc98f64), rgb(0xa9714b), rgb(0xe0857a), rgb(0x2f2735), rgb(0x1b1620), rgb(0x5a4d66), rgb(0x7b4a27),
         rgb(0xd45f78), rgb(0x251a20), HairStyle::TwinBuns},
        // 4: deep brown skin, auburn curly bob, amber eyes
        {rgb(0x8e5b3c), rgb(0x70442b), rgb(0xc4665e), rgb(0xd4573e), rgb(0x9e3524), rgb(0xf08a63), rgb(0xd09a2e),
         rgb(0xc9506d), rgb(0x3a2218), HairStyle::CurlyBob},
    };
    return girls[(n >= 1 && n <= 4) ? n - 1 : 0];
}

int girlOfSelectPicture(int pictureNumber) {
    // Entry 0 is a filler that lets the picture number serve as the index; the range check keeps
    // it from being read.
    static const int folders[5] = {1, 1, 4, 2, 3};
    return (pictureNumber >= 1 && pictureNumber <= 4) ? folders[pictureNumber] : 1;
}

void headPath(cairo_t* cr) {
    // The two halves mirror each other about x = 320, so the x values of matching points add up to
    // 640, such as 489 and 151. Change them in pairs.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 320, kChinY);
    cairo_curve_to(cr, 402, kChinY, 470, 545, 489, 450);
    cairo_curve_to(cr, 504, 380, 506, 300, 492, 250);
    cairo_curve_to(cr, 468, 170, 402, kSkullTopY, 320, kSkullTopY);
    cairo_curve_to(cr, 238, kSkullTopY, 172, 170, 148, 250);
    cairo_curve_to(cr, 134, 300, 136, 380, 151, 450);
    cairo_curve_to(cr, 170, 545, 238, kChinY, 320, kChinY);
    cairo_close_path(cr);
}

void earsPath(cairo_t* cr) {
    draw::ellipse(cr, 140, 408, 24, 38);
    draw::ellipse(cr, 500, 408, 24, 38);
}

void neckPath(cairo_t* cr, double bottom) {
    cairo_new_sub_path(cr);
    // The neck starts at 540, well above the chin at 598, so the head overlaps it without a gap.
    cairo_move_to(cr, kNeckLeft, 540);
    cairo_line_to(cr, kNeckLeft, bottom);
    cairo_line_to(cr, kNeckRight, bottom);
    cairo_line_to(cr, kNeckRight, 540);
    cairo_close_path(cr);
}

namespace {
// Control-point height that makes a symmetric cubic peak at `peak` between corners at `corner`.
double controlFor(double corner, double peak) { return (8 * peak - 2 * corner) / 6; }
}  // namespace

void eyePath(cairo_t* cr, int side) {
    const double cx = eyeX(side), w = kEyeHalfWidth;
    // A symmetric cubic reaches a quarter of its corner height plus three quarters of its control
    // height. For the upper lid the control is (8 * 341 - 2 * 372) / 6 = 330.67, and 93 + 248
    // gives 341 again.
    const double up = controlFor(kEyeCornerY, kEyeTopY), down = controlFor(kEyeCornerY, kEyeBottomY);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w, kEyeCornerY);
    cairo_curve_to(cr, cx - w * 0.75, up, cx + w * 0.75, up, cx + w, kEyeCornerY);
    cairo_curve_to(cr, cx + w * 0.8, down, cx - w * 0.8, down, cx - w, kEyeCornerY);
    cairo_close_path(cr);
}

void upperLidLine(cairo_t* cr, int side) {
    const double cx = eyeX(side), w = kEyeHalfWidth;
    const double up = controlFor(kEyeCornerY, kEyeTopY);
    const double outer = cx + side * w, inner = cx - side * w;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, outer, kEyeCornerY);
    // The same control points as the upper edge in eyePath, so a liner lies exactly on the eye's
    // rim.
    cairo_curve_to(cr, cx + side * w * 0.75, up, cx - side * w * 0.75, up, inner, kEyeCornerY);
}

void lidAreaPath(cairo_t* cr, int side) {
    const double cx = eyeX(side), w = kEyeHalfWidth + 8;
    const double up = controlFor(kEyeCornerY, kEyeTopY), top = controlFor(kEyeCornerY + 2, 304);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w, kEyeCornerY + 2);
    cairo_curve_to(cr, cx - w * 0.8, top, cx + w * 0.8, top, cx + w, kEyeCornerY + 2);
    // Steps in from the wider outer arc to the eye's corner, then follows the upper lid back, so
    // the eye itself stays free of the area.
    cairo_line_to(cr, cx + kEyeHalfWidth, kEyeCornerY);
    cairo_curve_to(cr, cx + kEyeHalfWidth * 0.75, up, cx - kEyeHalfWidth * 0.75, up, cx - kEyeHalfWidth, kEyeCornerY);
    cairo_close_path(cr);
}

void browPath(cairo_t* cr, int side) {
    const double bx = side < 0 ? kLeftBrowX : kRightBrowX;
    cairo_save(cr);
    cairo_translate(cr, bx, kBrowY);
    cairo_scale(cr, side < 0 ? 1 : -1, 1);  // drawn as the left brow: outer end at negative x
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 50, -3);
    cairo_curve_to(cr, 20, -15, -28, -16, -56, 5);
    cairo_curve_to(cr, -28, -2, 18, -2, 52, 10);
    cairo_curve_to(cr, 56, 8, 56, 0, 50, -3);
    cairo_close_path(cr);
    // The path keeps its transformed points, so the restore leaves the brow in place. The outer
    // tip at -56 lands at x 176 on the left and 464 on the right.
    cairo_restore(cr);
}

void lipsPath(cairo_t* cr) {
    const double x = kMouthX, y = kMouthY;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 44, y - 3);
    cairo_curve_to(cr, x - 30, y - 14, x - 18, y - 16, x - 9, y - 13);
    cairo_curve_to(cr, x - 4, y - 11, x + 4, y - 11, x + 9, y - 13);
    cairo_curve_to(cr, x + 18, y - 16, x + 30, y - 14, x + 44, y - 3);
    cairo_curve_to(cr, x + 32, y + 18, x - 32, y + 18, x - 44, y - 3);
    cairo_close_path(cr);
}

void drawBareHead(cairo_t* cr, const Girl& g, double neckBottom) {
    cairo_save(cr);
    neckPath(cr, neckBottom);
    draw::setColor(cr, g.skin);
    cairo_fill_preserve(cr);
    // The chin's shadow on the neck: light from the top left.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 560, 0, 640);
    cairo_pattern_add_color_stop_rgba(p, 0, g.skinShade.r, g.skinShade.g, g.skinShade.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, g.skinShade.r, g.skinShade.g, g.skinShade.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released before the
    // drawing is finished.
    cairo_pattern_destroy(p);
    draw::outline(cr, 4, draw::shade(g.skinShade, -0.25));

    // The ears come before the head, which then covers their inner halves and outlines.
    earsPath(cr);
    draw::setColor(cr, g.skin);
    cairo_fill_preserve(cr);
    draw::outline(cr, 4, draw::shade(g.skinShade, -0.25));
    draw::ellipse(cr, 142, 410, 11, 20);
    draw::ellipse(cr, 498, 410, 11, 20);
    draw::setColor(cr, g.skinShade);
    cairo_fill(cr);

    headPath(cr);
    draw::setColor(cr, g.skin);
    cairo_fill_preserve(cr);
    // Rim shade on the side away from the light, flat in the middle so face parts match.
    cairo_pattern_t* rim = cairo_pattern_create_radial(300, 340, 150, 320, 380, 260);
    // Inside the inner circle nothing is added, so the skin there stays the flat g.skin. That
    // circle sits up and to the left, which puts the heavier shade at the lower right.
    cairo_pattern_add_color_stop_rgba(rim, 0, g.skinShade.r, g.skinShade.g, g.skinShade.b, 0.0);
    cairo_pattern_add_color_stop_rgba(rim, 1, g.skinShade.r, g.skinShade.g, g.skinShade.b, 0.55);
    cairo_set_source(cr, rim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rim);
    draw::outline(cr, 4, draw::shade(g.skinShade, -0.25));
    cairo_restore(cr);
}

}  // namespace look
