/*
 * Draws the brushes, pencils and other make-up products and returns them as Art entries, each a
 * file name, a canvas size and a closure that paints it. A tool is drawn once, lengthwise from a
 * tip at the origin, out of bands, tapered bands and a shine stripe. slanted, upright and the
 * local standing helper then move that drawing onto a canvas, so that a dragged tool and its shelf
 * product can share it. Parts are painted from the tip backwards and overlap, so their order
 * decides which edge stays visible.
 */
#include "makeup/Products.h"

#include "Draw.h"

#include <cmath>

namespace makeup {

using draw::Color;
using draw::rgb;
namespace pal = draw::palette;

namespace {

const Color kGold = rgb(0xffd66b), kSilver = rgb(0xdfe6f2), kInk = rgb(0x3a2a44);

// Tools are drawn along +y from their tip at the origin; across is x.
void band(cairo_t* cr, double u0, double u1, double halfWidth, Color c, double radius = 3) {
    // u0 and u1 are distances from the tip, and u1 must be the larger, as their difference is the
    // height of the rectangle.
    draw::roundedRect(cr, -halfWidth, u0, 2 * halfWidth, u1 - u0, radius);
    draw::shape(cr, c, 2.5);
}
// w0 and w1 are half widths at the two ends: the liner's call with 5 and 8 widens from 10 to 16
// units.
void taperBand(cairo_t* cr, double u0, double w0, double u1, double w1, Color c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w0, u0);
    cairo_line_to(cr, w0, u0);
    cairo_line_to(cr, w1, u1);
    cairo_line_to(cr, -w1, u1);
    cairo_close_path(cr);
    draw::shape(cr, c, 2.5);
}
void shineStripe(cairo_t* cr, double u0, double u1, double x) {
    cairo_move_to(cr, x, u0);
    cairo_line_to(cr, x, u1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    draw::setColor(cr, draw::withAlpha(pal::white, 0.6));
    cairo_stroke(cr);
}

// The cap replaces the nib and its silver collar. The barrel starts at 30 either way and is
// painted later, so it covers the cap from there on and the pen keeps its total length.
void linerPen(cairo_t* cr, bool capped) {
    const Color body = pal::hotPink;
    if (capped) {
        band(cr, 0, 60, 9, draw::shade(body, -0.1), 8);
    } else {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 2, 5, 4, 10, 4.5, 16);
        cairo_line_to(cr, -4.5, 16);
        cairo_curve_to(cr, -4, 10, -2, 5, 0, 0);
        cairo_close_path(cr);
        draw::shape(cr, kInk, 2);
        taperBand(cr, 15, 5, 32, 8, kSilver);
    }
    band(cr, 30, 170, 9, body, 8);
    band(cr, 62, 70, 9.5, kGold, 2);
    shineStripe(cr, 40, 160, -4.5);
}

void pencil(cairo_t* cr) {
    const Color body = pal::lavender;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 9, 30);
    cairo_line_to(cr, -9, 30);
    cairo_close_path(cr);
    draw::shape(cr, rgb(0xf6d2a8), 2);
    // The lead is drawn over the wooden cone from the same tip. At 10 units down it is 3.2 to each
    // side while the wood is 3 there, so no wood shows beside it.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 3.2, 10);
    cairo_line_to(cr, -3.2, 10);
    cairo_close_path(cr);
    draw::shape(cr, rgb(0x6a4a2e), 1.5);
    band(cr, 30, 176, 9, body, 2);
    band(cr, 160, 178, 9.5, kSilver, 2);
    shineStripe(cr, 36, 156, -4);
}

void shadowBrush(cairo_t* cr) {
    // Dome of bristles, its tip dusted with colour.
    cairo_move_to(cr, -9, 30);
    cairo_curve_to(cr, -11, 12, -6, 0, 0, 0);
    cairo_curve_to(cr, 6, 0, 11, 12, 9, 30);
    cairo_close_path(cr);
    // The colour is strongest at the tip, y = 0, and turns to cream where the bristles enter the
    // collar at 30.
    draw::fillGradient(cr, 0, 0, 0, 30, pal::lilac, pal::cream);
    draw::outline(cr, 2.2, draw::shade(pal::lilac, -0.4));
    // Collar and handle each start 2 units before the part ahead of them ends, at 28 and 48, so no
    // gap can open at the joints.
    taperBand(cr, 28, 8, 50, 6.5, kGold);
    taperBand(cr, 48, 6, 180, 4.5, pal::sky);
    shineStripe(cr, 56, 170, -2);
}

void mascara(cairo_t* cr, bool capped) {
    const Color body = pal::pink;
    if (capped) {
        band(cr, 0, 70, 11, draw::shade(body, -0.05), 10);
    } else {
        // Spiral bristles around a thin stem.
        band(cr, 30, 84, 1.6, kSilver, 1.5);
        // Nine slanted strokes, from u = 2 to u = 34. The half width is 7 at u = 18 and shrinks to
        // 5.4 at both ends, which rounds the brush off. All are stroked in one go after the loop.
        for (double u = 2; u <= 36; u += 4) {
            cairo_move_to(cr, -7 + std::fabs(u - 18) * 0.1, u);
            cairo_line_to(cr, 7 - std::fabs(u - 18) * 0.1, u + 2);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
    }
    // Without the cap the tube starts at 82, leaving the wand free and just covering the end of
    // its stem at 84. With the cap it starts at 70, right where the cap ends, and the gold ring
    // from 68 to 78 hides that seam.
    band(cr, capped ? 70 : 82, 186, 12, capped ? body : draw::shade(body, -0.05), 8);
    band(cr, capped ? 68 : 82, capped ? 78 : 92, 12.5, kGold, 2);
    shineStripe(cr, capped ? 10 : 96, 176, -6);
}

void blushBrush(cairo_t* cr) {
    cairo_move_to(cr, -13, 58);
    cairo_curve_to(cr, -26, 40, -22, 0, 0, 0);
    cairo_curve_to(cr, 22, 0, 26, 40, 13, 58);
    cairo_close_path(cr);
    draw::fillGradient(cr, 0, 0, 0, 58, rgb(0xff9eb5), pal::cream);
    draw::outline(cr, 2.5, draw::shade(rgb(0xff9eb5), -0.4));
    // As on the shadow brush, each part reaches 2 units under the next: bristles end at 58 and the
    // collar starts at 56, and the handle starts at 80.
    taperBand(cr, 56, 12, 82, 9, kGold);
    taperBand(cr, 80, 8, 188, 6, pal::mint);
    shineStripe(cr, 88, 178, -3);
}

void lipstick(cairo_t* cr, Color colour) {
    cairo_move_to(cr, -10, 42);
    cairo_line_to(cr, -10, 14);
    cairo_curve_to(cr, -10, 6, -4, 0, 2, 0);
    cairo_curve_to(cr, 8, 2, 10, 8, 10, 14);
    cairo_line_to(cr, 10, 42);
    cairo_close_path(cr);
    draw::shape(cr, colour, 2.5);
    draw::gloss(cr, -4, 16, 3, 9, 0.6);
    band(cr, 40, 66, 13, kGold, 3);
    // The case is wider than the gold collar and painted after it, so its edge lies on top at 64.
    // The darker band that follows marks the rim.
    band(cr, 64, 186, 16, pal::hotPink, 6);
    band(cr, 64, 74, 16.5, draw::shade(pal::hotPink, -0.15), 3);
    shineStripe(cr, 80, 176, -8);
}

/// Canvas for a slanted tool: the tip where the offset (−68.5, 68) from the centre puts it.
std::function<void(cairo_t*)> slanted(const std::function<void(cairo_t*)>& tool) {
    // The tool is captured by value, since the closure is called after this function has returned.
    return [tool](cairo_t* cr) {
        const double c = kSlantedSize / 2.0;
        // The offset counts y upwards and the canvas downwards, hence the minus sign. With a
        // centre of 85 the tip lands at (16.5, 17). It must agree with the tip constants, or the
        // painting point would leave the drawn tip.
        cairo_translate(cr, c + kSlantedTipX, c - kSlantedTipY);
        // Turning by minus 45 degrees sends the tool's +y direction down and to the right, so the
        // handle runs from the upper left tip across the canvas.
        cairo_rotate(cr, -draw::kPi / 4);
        tool(cr);
    };
}
std::function<void(cairo_t*)> upright(const std::function<void(cairo_t*)>& tool) {
    return [tool](cairo_t* cr) {
        // Puts the tip at (45, 9.5). The longest upright tool, 188 units, then ends at 197.5 and
        // just fits the height of 200.
        cairo_translate(cr, kUprightWidth / 2.0, kUprightHeight / 2.0 - kUprightTipY);
        tool(cr);
    };
}

// --- shelf ---

void palette(cairo_t* cr) {
    draw::dropShadow(cr, 72, 62, 62, 42);
    draw::roundedRect(cr, 8, 14, 124, 84, 18);
    draw::shape(cr, rgb(0xf3eaf5), 3.5);
    const Color pans[] = {pal::lilac, pal::sky, pal::pink, pal::peach};
    for (int k = 0; k < 4; ++k) {
        // The remainder picks the column and the quotient the row: k = 3 sits at (70, 74).
        draw::circle(cr, 30 + (k % 2) * 40, 36 + (k / 2) * 38, 15);
        draw::shape(cr, pans[k], 2.5);
    }
    // Reuses the full brush at half size, about 90 units long, with its tip at (118, 18) and a
    // slight turn. The save and restore keep this transform from leaking into later drawing.
    cairo_save(cr);
    cairo_translate(cr, 118, 18);
    cairo_rotate(cr, 0.35);
    cairo_scale(cr, 0.5, 0.5);
    shadowBrush(cr);
    cairo_restore(cr);
}

void compact(cairo_t* cr) {
    draw::dropShadow(cr, 66, 66, 56, 54);
    draw::circle(cr, 64, 62, 54);
    draw::shape(cr, pal::pink, 4);
    draw::circle(cr, 64, 62, 40);
    draw::fillRadial(cr, 64, 62, 40, rgb(0xff8fa8), rgb(0xffb3c8));
    draw::outline(cr, 2.5, draw::shade(pal::pink, -0.35));
    draw::heart(cr, 64, 62, 14);
    draw::setColor(cr, draw::withAlpha(pal::white, 0.55));
    cairo_fill(cr);
    draw::gloss(cr, 44, 38, 14, 8, 0.45);
}

}  // namespace

void drawLensCase(cairo_t* cr, const lang::Words& words) {
    draw::dropShadow(cr, 66, 50, 60, 34);
    draw::roundedRect(cr, 30, 36, 70, 22, 8);
    draw::shape(cr, pal::aqua, 3);
    for (int k = 0; k < 2; ++k) {
        // The first lid is the left one, aqua at x = 30; the second is the right one, pink at x =
        // 100.
        const double x = 30 + k * 70;
        draw::circle(cr, x, 46, 28);
        draw::shape(cr, k ? pal::pink : pal::aqua, 3.5);
        draw::circle(cr, x, 46, 17);
        draw::setColor(cr, draw::withAlpha(pal::white, 0.7));
        cairo_fill(cr);
        const std::string& lid = k ? words.right : words.left;
        cairo_font_face_t* face = lang::faceFor(words);
        // The size is worked out from the word and the face it will be drawn in, so words of
        // different length in other languages are handled by the same code. The label must use
        // that same face for the size to hold.
        const double size = draw::fittedSize(cr, lid, 16, 26, 22, 0, face);
        draw::label(cr, lid, x, 46, size, draw::shade(k ? pal::pink : pal::aqua, -0.45), 0, draw::palette::outline,
                    face);
    }
}

namespace {

void falseLashes(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 30, 26, 60, 26, 80, 40);
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    for (int k = 0; k <= 9; ++k) {
        const double t = k / 9.0;
        const double x = 10 + 70 * t, y = 40 - 14 * std::sin(t * draw::kPi) * 0.9;
        cairo_move_to(cr, x, y);
        // The tips fan out from 8 units left of the root at the first lash to 8 units right at the
        // last. They rise 16 units at the ends and almost 20 near the middle.
        cairo_curve_to(cr, x - 2 + t * 4, y - 10, x - 6 + t * 12, y - 16, x - 8 + t * 16,
                       y - 20 + std::fabs(t - 0.5) * 8);
    }
    // Colour and round caps are still those set for the band; only the width changes.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Art> tools() {
    // These are the versions in use, so the liner and mascara are drawn without caps. Functions
    // that need an extra argument are wrapped in a lambda, the others are passed directly.
    return {
        {"eyeliner.png", kSlantedSize, kSlantedSize, slanted([](cairo_t* cr) { linerPen(cr, false); })},
        {"eyebrow_pencil.png", kSlantedSize, kSlantedSize, slanted(pencil)},
        {"eyeshadow_brush.png", kSlantedSize, kSlantedSize, slanted(shadowBrush)},
        {"blush_eyelash_1.png", kUprightWidth, kUprightHeight, upright([](cairo_t* cr) { mascara(cr, false); })},
        {"blush_s.png", kUprightWidth, kUprightHeight, upright(blushBrush)},
        {"pen_lip_1.png", kUprightWidth, kUprightHeight, upright([](cairo_t* cr) { lipstick(cr, rgb(0xe84a6f)); })},
    };
}

std::vector<Art> shelf() {
    auto standing = [](const std::function<void(cairo_t*)>& tool, double scale, int w, int h) {
        return [tool, scale, w, h](cairo_t* cr) {
            // The shadow is placed in canvas units near the bottom edge, so it has to come before
            // the transform that scales the tool.
            draw::dropShadow(cr, w / 2.0 + 3, h - 10, w * 0.35, 6);
            // The tip stands 6 units below the top edge. The liner, 170 long at scale 0.8, takes
            // 136 units and ends at 142 on a canvas of 150.
            cairo_translate(cr, w / 2.0, 6);
            cairo_scale(cr, scale, scale);
            tool(cr);
        };
    };
    // Width and height appear twice in the standing entries, once for the canvas and once for the
    // closure that centres the tool; both must change together. The liner and mascara are capped
    // here, and the lens case carries the English words.
    return {
        {"eyeliner_s.png", 56, 150, standing([](cairo_t* cr) { linerPen(cr, true); }, 0.8, 56, 150)},
        {"eyebrow_pencil_1.png", 56, 160, standing(pencil, 0.82, 56, 160)},
        {"eyeshadow_brush_1.png", 140, 110, palette},
        {"blush_eyelash.png", 60, 160, standing([](cairo_t* cr) { mascara(cr, true); }, 0.8, 60, 160)},
        {"blush.png", 130, 124, compact},
        {"pen_lip.png", 60, 150, standing([](cairo_t* cr) { lipstick(cr, rgb(0xf27a93)); }, 0.75, 60, 150)},
        {kLensCaseFile, kLensCaseWidth, kLensCaseHeight, [](cairo_t* cr) { drawLensCase(cr, lang::english()); }},
        {"eyelash.png", 92, 50, falseLashes},
    };
}

}  // namespace makeup
