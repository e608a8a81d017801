/*
 * Draws the numbered pictures of six make-up kinds and the coloured lenses with cairo, and lists
 * the patterns in a table. layers() turns the model's rectangles into Layer records; patterns()
 * walks them, picks a picture and an icon function for each known kind, and lets addKind bind
 * these to every number up to the layer's count. A drawing function derives colour and style from
 * the number alone, by division and remainder, and seeds its random marks from it too. Both lists
 * are built once and kept, because each Pattern points at its Layer.
 */
#include "makeup/Patterns.h"

#include "Draw.h"
#include "model/ModelLook.h"

#include "game/model/ModelLayers.h"

#include <cmath>

namespace makeup {

using draw::Color;
using draw::rgb;
namespace pal = draw::palette;

const std::vector<Layer>& layers() {
    // Positions, sizes and z-orders are the model's own layers'.
    namespace ml = salon::model_layers;
    // Item counts are the make-up popup's, a kind per layer.
    auto layer = [](const salon::LayerRect& r) {
        // The values must stay in the order of Layer's fields, as nothing names them here. The
        // rectangle's name serves twice: as the key for the item count and as the kind that
        // patterns() compares.
        return Layer{r.name,
                     r.x,
                     r.y,
                     r.width,
                     r.height,
                     r.zOrder,
                     salon::item_counts::countOf(salon::item_counts::kMakeUp, r.name)};
    };
    // Static, so the elements keep their addresses for the whole run; Pattern::layer points at
    // them. The order here is also the order of the kinds in patterns().
    static const std::vector<Layer> list = {
        layer(ml::kEyeliner), layer(ml::kEyebrow), layer(ml::kEyeshadow),
        layer(ml::kEyelash),  layer(ml::kBlush),   layer(ml::kLip),
    };
    return list;
}

namespace {

struct Pt {
    double x, y;
};

// The upper and lower lid curves of one eye as cubic Béziers (the eye opening's edges).
Pt bezier(Pt a, Pt b, Pt c, Pt d, double t) {
    // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, the fact that
    // controlFor is built on.
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}
// Gives the height for both inner control points so that a curve with its ends at corner reaches
// peak at t = 0.5. There the curve is a quarter corner and three quarters control. With corner 0
// and peak 30 the result is 40, and 0.75 * 40 is 30 again.
double controlFor(double corner, double peak) { return (8 * peak - 2 * corner) / 6; }
/// t = 0 at the outer corner, 1 at the inner corner.
Pt upperLid(int side, double t) {
    // side is -1 for the left eye and 1 for the right. Multiplying each x offset by it mirrors the
    // curve, so t = 0 is the outer corner on both eyes.
    const double cx = look::eyeX(side), w = look::kEyeHalfWidth, up = controlFor(look::kEyeCornerY, look::kEyeTopY);
    return bezier({cx + side * w, look::kEyeCornerY}, {cx + side * w * 0.75, up}, {cx - side * w * 0.75, up},
                  {cx - side * w, look::kEyeCornerY}, t);
}
Pt lowerLid(int side, double t) {
    // Same scheme as upperLid, but aimed at the bottom of the eye and with control points further
    // out, 0.8 of the half width instead of 0.75, which makes the curve slightly fuller towards
    // the corners.
    const double cx = look::eyeX(side), w = look::kEyeHalfWidth,
                 down = controlFor(look::kEyeCornerY, look::kEyeBottomY);
    return bezier({cx + side * w, look::kEyeCornerY}, {cx + side * w * 0.8, down}, {cx - side * w * 0.8, down},
                  {cx - side * w, look::kEyeCornerY}, t);
}

void strokeUpperLid(cairo_t* cr, int side, double width, Color c) {
    // Drops any path left by an earlier step, which would otherwise be stroked along with the lid.
    cairo_new_path(cr);
    look::upperLidLine(cr, side);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    draw::setColor(cr, c);
    cairo_stroke(cr);
}

/// The eye as a faint white shape, so lash and liner icons read as eyes.
void iconEye(cairo_t* cr) {
    // Only the left eye is drawn, since leftHalf is the sole user and cuts the pattern to that
    // half. The fill preserves the path because the outline needs it again.
    look::eyePath(cr, -1);
    draw::setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    draw::outline(cr, 3, pal::grey);
    draw::circle(cr, look::kLeftEyeX, look::kEyeY + 4, 24);
    draw::setColor(cr, pal::sky);
    cairo_fill(cr);
}

// --- lips ---

const Color kLipColors[] = {rgb(0xf27a93), rgb(0xe84a6f), rgb(0xff6f61), rgb(0xc9506d), rgb(0xff9ec7),
                            rgb(0xb5476b), rgb(0xff8c69), rgb(0xd62d50), rgb(0xf5a3b7), rgb(0xc0705a),
                            rgb(0x9b59b6), rgb(0xff5fa2), rgb(0xe06c75), rgb(0xffb3a7), rgb(0x8e3b5f)};

// Numbers 1 to 15 are plain and higher ones repeat the same colours with glitter: n = 17 takes
// index 1, the colour of n = 2, and adds speckles.
void drawLips(cairo_t* cr, int n) {
    const Color c = kLipColors[(n - 1) % 15];
    const bool glitter = n > 15;
    const double x = look::kMouthX, y = look::kMouthY;
    cairo_save(cr);
    look::lipsPath(cr);
    draw::fillGradient(cr, x, y - 16, x, y + 14, draw::shade(c, 0.12), draw::shade(c, -0.12));
    // Clipping uses up the lips path and keeps the speckles, the parting and the gloss inside the
    // lips. The path is built again after the restore, so that the outline is drawn unclipped and
    // keeps its full width.
    cairo_clip(cr);
    if (glitter) {
        // The seed depends only on n, so a pattern gets the same speckles on each run while two
        // glitter numbers get different ones. The circles gather in one path and are filled
        // together, so overlapping speckles do not become more opaque.
        draw::Rng rng(900 + n);
        for (int k = 0; k < 40; ++k)
            draw::circle(cr, x + rng.uniform(-44, 44), y + rng.uniform(-14, 12), rng.uniform(0.8, 1.8));
        draw::setColor(cr, draw::withAlpha(pal::white, 0.75));
        cairo_fill(cr);
    }
    // The parting between the lips and the light's gloss on the lower lip.
    cairo_move_to(cr, x - 40, y - 2);
    cairo_curve_to(cr, x - 15, y + 3, x + 15, y + 3, x + 40, y - 2);
    cairo_set_line_width(cr, 2.5);
    draw::setColor(cr, draw::withAlpha(draw::shade(c, -0.4), 0.8));
    cairo_stroke(cr);
    draw::gloss(cr, x - 12, y + 6, 10, 3, glitter ? 0.35 : 0.6);
    cairo_restore(cr);
    look::lipsPath(cr);
    draw::outline(cr, 2, draw::shade(c, -0.35));
}

// --- eye shadow ---

const Color kShadowColors[] = {rgb(0xd4bdf7), rgb(0xa9cdfa), rgb(0xb5f0d3), rgb(0xffb3cf), rgb(0xffd1b3),
                               rgb(0xbfa6f0), rgb(0x9fe3f5), rgb(0xff8f80), rgb(0xf7d58a), rgb(0xc99ad8)};

// Numbers 1 to 10 fade in one colour; from 11 on the colours repeat in two tones. n = 13 gives
// index 2 with twoTone set.
void drawShadow(cairo_t* cr, int n) {
    const Color c = kShadowColors[(n - 1) % 10];
    const bool twoTone = n > 10;
    for (int side : {-1, 1}) {
        const double cx = look::eyeX(side);
        cairo_save(cr);
        // The clip is the real outline of the shadow: both branches paint the whole surface and
        // rely on it to stay on the lid. It must be undone before the other eye, because clips
        // only ever shrink by intersection.
        look::lidAreaPath(cr, side);
        cairo_clip(cr);
        if (twoTone) {
            // Light on the inner half, deep on the outer half.
            cairo_pattern_t* p = cairo_pattern_create_linear(cx - side * 60, 0, cx + side * 60, 0);
            const Color a = draw::shade(c, 0.45), b = draw::shade(c, -0.25);
            cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.95);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            // The context holds its own reference to the source, so this releases only the local
            // one.
            cairo_pattern_destroy(p);
            // Each eye of each number has a seed of its own: n = 11 uses 522 on the left and 523
            // on the right, and n = 12 goes on with 524. Speckles that fall outside the lid are
            // cut by the clip.
            draw::Rng rng(500 + n * 2 + (side > 0));
            for (int k = 0; k < 30; ++k)
                draw::circle(cr, cx + rng.uniform(-58, 58), rng.uniform(306, 368), rng.uniform(0.8, 2));
            draw::setColor(cr, draw::withAlpha(pal::white, 0.8));
            cairo_fill(cr);
        } else {
            // Runs from the height of the eye corners, where the colour is darker and almost
            // opaque, to y = 304, where it is down to 0.35 alpha and blends into the skin.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, look::kEyeCornerY, 0, 304);
            const Color a = draw::shade(c, -0.12);
            cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.35);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
        cairo_restore(cr);
    }
}

// Shows a round pan of colour instead of the lid shape. Colour index and two-tone limit repeat
// those of drawShadow and have to change together with them, or the icon would no longer match its
// pattern.
void shadowIcon(cairo_t* cr, int n) {
    const Color c = kShadowColors[(n - 1) % 10];
    const double cx = 320, cy = 480;
    draw::roundedRect(cr, cx - 60, cy - 60, 120, 120, 24);
    draw::shape(cr, rgb(0xf3eaf5), 4);
    draw::circle(cr, cx, cy, 44);
    if (n > 10) {
        draw::fillGradient(cr, cx - 44, cy, cx + 44, cy, draw::shade(c, 0.45), draw::shade(c, -0.25));
    } else {
        draw::fillShaded(cr, c, 0.2);
    }
    draw::outline(cr, 3, draw::shade(c, -0.4));
    if (n > 10) {
        draw::Rng rng(77 + n);
        for (int k = 0; k < 14; ++k) draw::circle(cr, cx + rng.uniform(-28, 28), cy + rng.uniform(-28, 28), 2);
        draw::setColor(cr, draw::withAlpha(pal::white, 0.85));
        cairo_fill(cr);
    }
    draw::gloss(cr, cx - 18, cy - 20, 12, 7, 0.5);
}

// --- eyelashes ---

const Color kLashColors[] = {rgb(0x2a1f33), rgb(0x5a3a2a), rgb(0x2d3a8c), rgb(0x6b3fa0)};

// The style changes with every number and the colour after every four: n = 6 is style 1 in colour
// 1. The colour index does not wrap, so n must lie within 1 to 16.
void drawLashes(cairo_t* cr, int n) {
    const int style = (n - 1) % 4;
    const Color c = kLashColors[(n - 1) / 4];
    const int count = style == 0 ? 8 : 11;
    const double length = style == 0 ? 11 : style == 1 ? 17 : 20;
    for (int side : {-1, 1}) {
        strokeUpperLid(cr, side, style == 2 ? 6 : 4, c);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < count; ++k) {
            // Spreads the lashes from t = 0.04 to 0.82, leaving more of the inner corner bare than
            // of the outer one. The division needs count above 1; it is 8 or 11.
            const double t = 0.04 + 0.78 * k / (count - 1);
            // q is a point slightly further along the lid, so p to q approximates the direction of
            // the curve at p. Turning that by a quarter gives the normal.
            const Pt p = upperLid(side, t), q = upperLid(side, t + 0.01);
            // Outward normal, leaning towards the outer corner more near it.
            double nx = q.y - p.y, ny = -(q.x - p.x);
            const double len = std::hypot(nx, ny);
            nx /= len;
            ny /= len;
            // The lid is traced in opposite x directions on the two eyes, so the raw normal points
            // up on one and down on the other. y grows downwards here, hence a positive ny is
            // turned round.
            if (ny > 0) {
                nx = -nx;
                ny = -ny;
            }
            // Pushes the tip sideways, away from the nose. The push fades from about 0.67 at the
            // first lash to about 0.13 at the last.
            const double lean = (1 - t) * 0.7 * side;
            // The factor is near 0.75 at the corners and 1.1 in the middle, so a style with length
            // 20 has lashes of up to 22 before the lean is added.
            const double l = length * (0.75 + 0.35 * std::sin(t * draw::kPi));
            const double ex = p.x + (nx + lean) * l, ey = p.y + ny * l;
            cairo_move_to(cr, p.x, p.y);
            // Style 2 puts the last control point inside the tip and the end beyond it, which
            // bends the lash outwards more sharply than in the other styles.
            if (style == 2)
                cairo_curve_to(cr, p.x + nx * l * 0.6, p.y + ny * l * 0.6, ex - side * 2, ey + 3, ex + side * 3, ey);
            else cairo_curve_to(cr, p.x + nx * l * 0.5, p.y + ny * l * 0.5, ex, ey + 2, ex + side * 1.5, ey);
            cairo_set_line_width(cr, style == 2 ? 3.2 : 2.4);
            draw::setColor(cr, c);
            cairo_stroke(cr);
        }
        // Style 3 adds seven short lower lashes between t = 0.12 and 0.72. They drop by 7 and lean
        // outwards less and less towards the nose.
        if (style == 3) {
            for (int k = 0; k < 7; ++k) {
                const double t = 0.12 + 0.6 * k / 6;
                const Pt p = lowerLid(side, t);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, p.x + (1 - t) * 2 * side, p.y + 7);
                cairo_set_line_width(cr, 1.8);
                draw::setColor(cr, c);
                cairo_stroke(cr);
            }
        }
    }
}

// --- eyeliner ---

const Color kLinerColors[] = {rgb(0x2a1f33), rgb(0x2d3a8c), rgb(0x6b3fa0), rgb(0x127a7a)};

// Styles cycle fastest, as for the lashes: n = 7 is style 2, the widest line with a wing, in
// colour 1. The colour index is not wrapped, so n must lie within 1 to 16.
void drawLiner(cairo_t* cr, int n) {
    const int style = (n - 1) % 4;
    const Color c = kLinerColors[(n - 1) / 4];
    const double width = style == 0 ? 4 : style == 2 ? 9 : 6;
    for (int side : {-1, 1}) {
        const double cx = look::eyeX(side), w = look::kEyeHalfWidth;
        strokeUpperLid(cr, side, width, c);
        // The wing is a triangle that starts over the lid line, 14 units inside the corner, and
        // ends 18 units outside it. The overlap with the stroke hides the joint between them.
        if (style == 1 || style == 2) {
            const double ox = cx + side * w, oy = look::kEyeCornerY;
            cairo_new_path(cr);
            cairo_move_to(cr, ox - side * 14, oy - 9);
            cairo_line_to(cr, ox + side * 18, oy - 16);
            cairo_line_to(cr, ox, oy + 1);
            cairo_close_path(cr);
            draw::setColor(cr, c);
            cairo_fill(cr);
        }
        if (style == 3) {
            // Nine dots from t = 0.08 to 0.88, raised 5 units so that they sit along the upper
            // edge of the line. They share one path and one fill.
            for (int k = 0; k < 9; ++k) {
                const Pt p = upperLid(side, 0.08 + 0.8 * k / 8);
                draw::circle(cr, p.x, p.y - 5, 1.6);
            }
            draw::setColor(cr, pal::white);
            cairo_fill(cr);
        }
    }
}

// --- eyebrows ---

const Color kBrowColors[] = {rgb(0x6a4a2e), rgb(0x2f2326), rgb(0xc9a05a), rgb(0x9a4a2e)};

// The shape changes with every number and the colour after every five: n = 7 is shape 1 in colour
// 1. With four colours that are not wrapped, n must lie within 1 to 20.
void drawBrows(cairo_t* cr, int n) {
    const int shape = (n - 1) % 5;
    const Color c = kBrowColors[(n - 1) / 5];
    // Thickness and lift of the shared brow shape; the brows stay on their place.
    const double thick[] = {1.0, 0.8, 1.45, 0.6, 1.15};
    const double lift[] = {0, -0.06, 0.04, 0.08, 0.14};
    for (int side : {-1, 1}) {
        const double bx = side < 0 ? look::kLeftBrowX : look::kRightBrowX;
        cairo_save(cr);
        // Cairo applies the latest transform first: the brow's centre moves to the origin, then
        // the brow is turned, stretched in height and moved back. Turning and stretching about
        // that centre keeps the brow in place.
        cairo_translate(cr, bx, look::kBrowY);
        cairo_scale(cr, 1, thick[shape]);
        // side reverses the angle, so both brows tilt as mirror images.
        cairo_rotate(cr, side * lift[shape]);
        cairo_translate(cr, -bx, -look::kBrowY);
        look::browPath(cr, side);
        cairo_restore(cr);
        double x0, y0, x1, y1;
        // A path keeps its place when the transform is restored, so these extents describe the
        // turned and stretched brow in plain spa-screen units. The gradient and the hair strokes
        // below both depend on that.
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        draw::fillGradient(cr, x0, y0, x1, y1, draw::shade(c, 0.15), draw::shade(c, -0.1));
        cairo_save(cr);
        cairo_clip(cr);
        // Hair strokes along the brow.
        for (double x = x0 + 4; x < x1; x += 7) {
            // Each hair spans the full height of the box and leans 5 units outwards. The clip set
            // above trims it to the brow.
            cairo_move_to(cr, x, y1);
            cairo_line_to(cr, x + side * 5, y0);
        }
        cairo_set_line_width(cr, 1.2);
        draw::setColor(cr, draw::withAlpha(draw::shade(c, -0.35), 0.6));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// --- blush ---

const Color kBlushColors[] = {rgb(0xff9eb5), rgb(0xff8f80), rgb(0xffb3cf), rgb(0xf7a8e0), rgb(0xffa07a),
                              rgb(0xe88aa8), rgb(0xd4a5f0), rgb(0xff7a8a), rgb(0xffc1a1), rgb(0xf58fb0)};

// Only builds a path; the caller fills it. The seed matters just for the default case, five
// scattered hearts, and the same seed repeats the same scatter.
void blushShape(cairo_t* cr, int shape, double cx, double cy, int seed) {
    switch (shape) {
    case 0: draw::circle(cr, cx, cy, 50); break;
    case 1: draw::heart(cr, cx, cy, 36); break;
    case 2: draw::ellipse(cr, cx, cy, 58, 34); break;
    case 3: draw::star(cr, cx, cy, 46, 22); break;
    default: {
        draw::Rng rng(seed);
        for (int k = 0; k < 5; ++k)
            draw::heart(cr, cx + rng.uniform(-34, 34), cy + rng.uniform(-26, 26), rng.uniform(9, 14));
        break;
    }
    }
}

// Here the colour changes with every number and the shape after every ten: n = 23 is shape 2, the
// ellipse, in colour 2. From n = 41 on all numbers get the scattered hearts.
void drawBlush(cairo_t* cr, int n) {
    const int shape = (n - 1) / 10;
    const Color c = kBlushColors[(n - 1) % 10];
    for (int side : {-1, 1}) {
        const double cx = side < 0 ? look::kLeftCheekX : look::kRightCheekX, cy = look::kCheekY;
        cairo_save(cr);
        blushShape(cr, shape, cx, cy, 300 + n * 2 + (side > 0));
        // The round blush fades to nothing exactly at its radius of 50, so no edge shows. The
        // other shapes keep 0.45 alpha at radius 60, since a full fade would make a heart or star
        // hard to recognise.
        if (shape == 0) draw::fillRadial(cr, cx, cy, 50, draw::withAlpha(c, 0.85), draw::withAlpha(c, 0.0));
        else draw::fillRadial(cr, cx, cy, 60, draw::withAlpha(c, 0.85), draw::withAlpha(c, 0.45));
        // The path is not part of the state that cairo_restore brings back, so it has to be
        // cleared by hand before the gloss and the next cheek.
        cairo_new_path(cr);
        cairo_restore(cr);
        draw::gloss(cr, cx - 14, cy - 12, 10, 6, 0.35);
    }
}

void blushIcon(cairo_t* cr, int n) {
    const int shape = (n - 1) / 10;
    const Color c = kBlushColors[(n - 1) % 10];
    draw::circle(cr, 320, 480, 62);
    draw::shape(cr, rgb(0xf6e6ee), 4);
    draw::circle(cr, 320, 480, 50);
    draw::setColor(cr, draw::shade(c, 0.55));
    cairo_fill(cr);
    // This seed equals the one drawBlush uses for the left cheek, so the icon of a scattered
    // pattern shows the same arrangement of hearts.
    blushShape(cr, shape, 320, 480, 300 + n * 2);
    draw::fillRadial(cr, 320, 480, 55, c, draw::shade(c, -0.1));
    cairo_new_path(cr);
    draw::gloss(cr, 300, 460, 12, 7, 0.45);
}

// --- the table of patterns ---

void addKind(std::vector<Pattern>& out, const Layer& layer, const std::function<void(cairo_t*, int)>& d,
             const std::function<void(cairo_t*, int)>& icon) {
    // Numbering starts at 1, which is why the drawing functions subtract 1 before they index. A
    // count of zero adds nothing.
    for (int n = 1; n <= layer.count; ++n) {
        Pattern p;
        p.kind = layer.kind;
        p.number = n;
        p.file = p.kind + "_" + std::to_string(n) + ".png";
        p.folder = "makeup/" + p.kind;
        // Stores an address, so layer must be an element of the lasting list in layers() and not a
        // copy.
        p.layer = &layer;
        // d and n are captured by value because the closure outlives this call; a captured
        // reference to the parameter would dangle.
        p.draw = [d, n](cairo_t* cr) { d(cr, n); };
        p.icon = [icon, n](cairo_t* cr) { icon(cr, n); };
        out.push_back(std::move(p));
    }
}

/// Only the left half of a two-sided pattern, for its icon.
std::function<void(cairo_t*, int)> leftHalf(const std::function<void(cairo_t*, int)>& d, bool withEye) {
    // The eye is drawn first, so that the pattern lies on top of it. The pattern still draws both
    // sides, but the clip at x = 320, the middle of the face, leaves just the left one in the
    // icon.
    return [d, withEye](cairo_t* cr, int n) {
        if (withEye) iconEye(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 320, 960);
        cairo_clip(cr);
        d(cr, n);
        cairo_restore(cr);
    };
}

}  // namespace

const std::vector<Pattern>& patterns() {
    // The lambda runs once, on the first call, and later calls return the same list. Its loop
    // takes each Layer by reference, as addKind keeps the address.
    static const std::vector<Pattern> list = [] {
        std::vector<Pattern> out;
        for (const Layer& l : layers()) {
            // A std::string makes the comparisons below look at the text; comparing the raw
            // pointers would not. A kind that matches none of them gets no patterns.
            const std::string k = l.kind;
            if (k == "lip") addKind(out, l, drawLips, drawLips);
            else if (k == "eyeshadow") addKind(out, l, drawShadow, shadowIcon);
            else if (k == "eyelash") addKind(out, l, drawLashes, leftHalf(drawLashes, true));
            else if (k == "eyeliner") addKind(out, l, drawLiner, leftHalf(drawLiner, true));
            else if (k == "eyebrow") addKind(out, l, drawBrows, leftHalf(drawBrows, false));
            else if (k == "blush") addKind(out, l, drawBlush, blushIcon);
        }
        return out;
    }();
    return list;
}

// --- lenses ---

namespace {
const Color kLensColors[] = {rgb(0x6fb7ff), rgb(0x5fd0a0), rgb(0xb58cff), rgb(0xff8fc0), rgb(0xf0b84a),
                             rgb(0x9aa8c0), rgb(0x3fc4c4), rgb(0xc07050), rgb(0x8fd0ff), rgb(0xff7a7a),
                             rgb(0x7a6cff), rgb(0x9ee06a), rgb(0xffb0e0), rgb(0x4a7ad0), rgb(0xe0a0ff),
                             rgb(0x40b080), rgb(0xffd060), rgb(0xa0e0f0), rgb(0xd05a9a), rgb(0x8a6a4a)};
}  // namespace

// Three cycles run side by side: colour by number, rays or ring by even or odd, and the pupil by
// the remainder of 5. Lens 10 has rays and a heart, lens 3 a ring and a star, lens 7 a ring and a
// round pupil.
void drawLens(cairo_t* cr, int n, double cx, double cy) {
    const Color c = kLensColors[(n - 1) % kLensCount];
    const double r = look::kIrisRadius;
    draw::circle(cr, cx, cy, r);
    // The light centre of the gradient is set 8 units below the middle, so the iris is brighter at
    // the bottom and darker under the upper lid.
    draw::fillRadial(cr, cx, cy + 8, r, draw::shade(c, 0.4), draw::shade(c, -0.3));
    cairo_new_path(cr);
    // Iris rays or a ring pattern, so lenses differ in more than colour.
    cairo_save(cr);
    if (n % 2 == 0) {
        // Sixteen rays, 22.5 degrees apart. They start at radius 17, clear of the round pupil's
        // 14, and end at 30.
        for (int k = 0; k < 16; ++k) {
            const double a = k * draw::kPi / 8;
            cairo_move_to(cr, cx + 17 * std::cos(a), cy + 17 * std::sin(a));
            cairo_line_to(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a));
        }
        cairo_set_line_width(cr, 2);
        draw::setColor(cr, draw::withAlpha(draw::shade(c, 0.55), 0.7));
        cairo_stroke(cr);
    } else {
        draw::circle(cr, cx, cy, 24);
        cairo_set_line_width(cr, 3);
        draw::setColor(cr, draw::withAlpha(draw::shade(c, -0.35), 0.6));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The earlier circle is gone by now, so the rim needs a new one. Drawn after the rays or ring,
    // it lies on top of them.
    draw::circle(cr, cx, cy, r);
    draw::outline(cr, 3.5, draw::shade(c, -0.55));
    // Pupil: round, or a heart or star on some lenses.
    if (n % 5 == 0) draw::heart(cr, cx, cy + 1, 12);
    else if (n % 5 == 3) draw::star(cr, cx, cy, 16, 7);
    else draw::circle(cr, cx, cy, 14);
    draw::setColor(cr, rgb(0x2a1f33));
    cairo_fill(cr);
    draw::gloss(cr, cx - 11, cy - 12, 9, 8, 0.95);
    draw::gloss(cr, cx + 10, cy + 11, 4, 4, 0.8);
}

}  // namespace makeup
