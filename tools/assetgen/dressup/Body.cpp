// The bodies and hair of the dress-up stage, drawn in figure space.
#include "dressup/Body.h"

#include "dressup/Shapes.h"
#include "model/ModelLook.h"

#include <cmath>

namespace dressup {

using draw::Color;
using draw::rgb;

namespace {

// The path callback only has to add to the current path. Clearing the path first matters because
// cairo_save does not set it aside, so leftovers from an earlier drawing call would be filled as
// skin too.
void skinPart(cairo_t* cr, const std::function<void()>& path, const look::Girl& g) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    draw::fillShaded(cr, g.skin, 0.06);
    draw::outline(cr, 1.6, draw::shade(g.skinShade, -0.25));
    cairo_restore(cr);
}

}  // namespace

// The x values describe the leg on the smaller-x side of the centre line at 318, and side() places
// them for the chosen leg. The top lies between y 252 and 290, overlapping the torso, which
// drawBody paints later so that it hides the join.
void legPath(cairo_t* cr, int s) {
    loop(cr, {{side(s, 300), 252},
              {side(s, 283), 258},
              {side(s, 286), 330},
              {side(s, 291), 398},
              {side(s, 291), 455},
              {side(s, 297), 522},
              {side(s, 311), 524},
              {side(s, 313), 460},
              {side(s, 313), 398},
              {side(s, 316), 330},
              {side(s, 318), 290}});
}

// Ends at the elbow with kForeArmR, the same point and radius that foreArmPath starts from, so the
// two sections meet at equal width. Change the radius in both or a step appears at the elbow.
void armPath(cairo_t* cr, int s) {
    taper(cr, side(s, kShoulder.x + 1), kShoulder.y + 5, kUpperArmR, side(s, kElbow.x), kElbow.y, kForeArmR);
}

void foreArmPath(cairo_t* cr, int s) {
    taper(cr, side(s, kElbow.x), kElbow.y, kForeArmR, side(s, kWrist.x), kWrist.y, 6.2);
}

// Lists one half only, from the neck at y 127 down to y 290. It starts and ends on x 318, the
// centre line, so the half and its mirror image close without a gap.
void torsoPath(cairo_t* cr) {
    sym(cr, {{318, 127},
             {309, 128},
             {297, 131},
             {286, 135},
             {280, 143},
             {283, 158},
             {288, 172},
             {292, 200},
             {294, 222},
             {290, 245},
             {283, 262},
             {292, 280},
             {318, 290}});
}

// Paints from back to front: legs, feet, arms, hands, head, then the torso over the hips,
// shoulders and base of the neck, and finally the underwear. Moving the torso earlier would leave
// the outlines of the limbs' upper ends showing on it.
void drawBody(cairo_t* cr, int girlNumber) {
    const look::Girl& g = look::girl(girlNumber);
    for (int s : {-1, 1})
        skinPart(
            cr, [&] { legPath(cr, s); }, g);
    for (int s : {-1, 1})
        skinPart(
            cr, [&] { draw::ellipse(cr, side(s, 304), 537, 8.5, 15); }, g);
    for (int s : {-1, 1}) {
        skinPart(
            cr, [&] { foreArmPath(cr, s); }, g);
        skinPart(
            cr, [&] { armPath(cr, s); }, g);
        skinPart(
            cr, [&] { draw::ellipse(cr, side(s, kHand.x), kHand.y - 2, 7.5, 10); }, g);
    }
    // Neck, ears and head are the spa face's own, so the small face fits them exactly.
    cairo_save(cr);
    look::spaToDressUp(cr);
    look::drawBareHead(cr, g, 690);
    cairo_new_path(cr);
    look::earsPath(cr);
    // These strokes are made while the face transform is active, so the widths are divided by
    // kFaceScale to cancel its scaling. The head's 1.6 then matches the outline skinPart gives the
    // rest of the body.
    draw::outline(cr, 1.5 / kFaceScale, draw::shade(g.skinShade, -0.25));
    look::headPath(cr);
    draw::outline(cr, 1.6 / kFaceScale, draw::shade(g.skinShade, -0.25));
    cairo_restore(cr);

    skinPart(
        cr, [&] { torsoPath(cr); }, g);
    // Plain underwear, in case nothing is worn.
    fabric(
        cr,
        [&] {
            sym(cr, {{318, 152},
                     {306, 147},
                     {302, 133, true},
                     {299, 133, true},
                     {291, 152},
                     {290, 175},
                     {293, 205},
                     {294, 224},
                     {318, 226}});
        },
        draw::palette::cream, Print::Plain, draw::palette::white, 1.3);
    // Starts at y 219 while the upper piece reaches down to 224 at the sides and 226 in the
    // middle. The overlap leaves no strip of skin between them.
    fabric(
        cr,
        [&] {
            sym(cr, {{318, 219}, {294, 219}, {291, 240}, {284, 262}, {286, 282, true}, {310, 290}, {318, 288}});
        },
        draw::palette::cream, Print::Plain, draw::palette::white, 1.3);
}

// --- hair ---

namespace {

// Leaves the head outline as the current path in the caller's space. Cairo stores path points
// already transformed, and cairo_restore undoes the transform but not the path. Using the same
// headPath as drawBody makes the hole fit the drawn face.
void faceCut(cairo_t* cr) {
    cairo_save(cr);
    look::spaToDressUp(cr);
    look::headPath(cr);
    cairo_restore(cr);
}

struct HairColors {
    Color base, dark, light;
};

/// Hair masses: all outlines first, then all fills over them, so overlapping
/// curls and locks show one outer edge (separate fills: sub-paths of opposite
/// direction would cancel out).
void hairFill(cairo_t* cr, const std::vector<std::function<void()>>& paths, const HairColors& c) {
    // Each callback runs three times, for outline, measuring and fill, so it must add the same
    // path every time and whatever it captures must live until this returns.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of the stroke falls inside the shape and is covered by the later fill, so about 1.6 of
    // the 3.2 stays visible, the same as the body outline.
    cairo_set_line_width(cr, 3.2);
    for (const auto& path : paths) {
        cairo_new_path(cr);
        path();
        draw::setColor(cr, draw::withAlpha(draw::mix(c.dark, draw::palette::outline, 0.3), 0.85));
        cairo_stroke(cr);
    }
    // Collects one box around all paths so that a single gradient runs across the whole mass
    // instead of restarting in each curl. The inverted start values let the first path set all
    // four edges. A callback that adds nothing would report a box at 0,0 and stretch the gradient.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& path : paths) {
        cairo_new_path(cr);
        path();
        double a, b, e, f;
        cairo_path_extents(cr, &a, &b, &e, &f);
        x0 = std::fmin(x0, a), y0 = std::fmin(y0, b), x1 = std::fmax(x1, e), y1 = std::fmax(y1, f);
    }
    for (const auto& path : paths) {
        cairo_new_path(cr);
        path();
        draw::fillGradient(cr, x0, y0, x1, y1, c.light, c.dark);
        // A wash of the base colour goes over the light-to-dark gradient along the same diagonal.
        // Its alpha is 0 at the top left, leaving the light colour, 0.9 at 35 percent, where base
        // dominates, and 0.6 at the end, where 40 percent of the dark still shows. The path is not
        // rebuilt, so this fill needs fillGradient to leave it in place.
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, c.base.r, c.base.g, c.base.b, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.35, c.base.r, c.base.g, c.base.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, c.base.r, c.base.g, c.base.b, 0.6);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}
void hairFill(cairo_t* cr, const std::function<void()>& path, const HairColors& c) {
    hairFill(cr, std::vector<std::function<void()>>{path}, c);
}

/// A few strand lines inside a shape, in the hair's dark colour.
void strands(cairo_t* cr, const HairColors& c, const std::vector<std::vector<P>>& lines) {
    // Each line needs at least two points, and the current path must be empty on entry because it
    // is not cleared here. Everything is stroked in one go, so crossing strands do not darken each
    // other at alpha 0.6.
    cairo_save(cr);
    for (const auto& l : lines) {
        cairo_move_to(cr, l[0].x, l[0].y);
        // The middle point serves as both control points, so the curve bends towards it without
        // touching it: {272,110}, {268,170}, {270,225} passes through about (268.8, 169.4)
        // halfway.
        if (l.size() == 3) cairo_curve_to(cr, l[1].x, l[1].y, l[1].x, l[1].y, l[2].x, l[2].y);
        else cairo_line_to(cr, l[1].x, l[1].y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.1);
    draw::setColor(cr, draw::withAlpha(c.dark, 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
}

/// The light's shine band on the crown, top left.
void shine(cairo_t* cr, const HairColors& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Cairo angles grow clockwise on a y-down canvas, with pi pointing left and 1.5 pi up. The arc
    // therefore runs from about (286, 58) to (310, 37).
    cairo_arc(cr, 318, 70, 34, draw::kPi * 1.12, draw::kPi * 1.42);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::setColor(cr, draw::withAlpha(draw::shade(c.light, 0.5), 0.7));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Half outline of the crown shared by pigtails, side ponytail and twin buns. It runs over the top
// and down to y 92, then back along an inner edge to y 66 at the centre.
const std::vector<P> kCap = {{318, 29},       {298, 30}, {282, 37}, {272, 50}, {268, 70},
                             {269, 90, true}, {280, 92}, {290, 80}, {300, 70}, {318, 66}};

void fringeStraight(cairo_t* cr) {
    sym(cr, {{318, 31},
             {300, 32},
             {285, 40},
             {277, 52},
             {275, 66},
             {277, 82, true},
             {283, 72},
             {290, 62},
             {300, 60},
             {309, 63},
             {318, 60}});
}
// The lower edge climbs from y 74 at the temple to y 42 on the centre line, which opens the
// parting over the forehead.
void fringeParted(cairo_t* cr) {
    sym(cr, {{318, 31},
             {300, 32},
             {286, 40},
             {278, 55},
             {277, 74, true},
             {285, 62},
             {297, 53},
             {310, 48},
             {318, 42, true}});
}
// The lower edge stays at y 63 from x 287 to the centre, giving a straight cut with longer side
// locks down to y 88.
void fringeBlunt(cairo_t* cr) {
    sym(cr, {{318, 31},
             {300, 32},
             {285, 40},
             {277, 52},
             {275, 70},
             {276, 88, true},
             {282, 76},
             {287, 63, true},
             {318, 63, true}});
}
// Uses loop with a full outline instead of sym, since the two sides differ: the tips end at y 70
// on one side and y 76 on the other.
void fringeSwept(cairo_t* cr) {
    loop(cr, {{318, 31},
              {340, 33},
              {356, 42},
              {362, 56},
              {361, 70, true},
              {350, 58},
              {335, 56},
              {318, 58},
              {302, 61},
              {291, 64},
              {281, 76, true},
              {276, 60},
              {282, 44},
              {298, 34}});
}

}  // namespace

void drawHair(cairo_t* cr, int style, Color base, Color dark, Color light, Color tie) {
    const HairColors c{base, dark, light};
    // The hair is built in its own group because cutFace erases with CLEAR. Drawn directly on cr,
    // that would punch a hole through the body already there; inside the group it removes hair
    // only, and the face shows through when the group is painted.
    cairo_push_group(cr);
    auto cutFace = [&] {
        cairo_save(cr);
        cairo_new_path(cr);
        faceCut(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // The styles share one order: hair behind the face, cutFace, then the fringe. A fringe drawn
    // before the cut would lose whatever lies over the forehead.
    switch (style) {
    case kLongStraight:
    case kLongWavy: {
        const bool wavy = style == kLongWavy;
        const std::vector<P> back =
            wavy ? std::vector<P>{{318, 29},        {297, 30},  {280, 38},        {268, 54},  {263, 80},
                                  {259, 110},       {263, 140}, {256, 170},       {261, 200}, {254, 230},
                                  {264, 246, true}, {281, 241}, {297, 232, true}, {290, 205}, {294, 180},
                                  {289, 150},       {291, 128}, {296, 112},       {306, 104}, {318, 100}}
                 : std::vector<P>{{318, 29},  {298, 30},  {281, 38},        {271, 52},  {266, 72},        {264, 100},
                                  {263, 150}, {262, 200}, {263, 230, true}, {279, 236}, {295, 230, true}, {294, 190},
                                  {292, 150}, {291, 125}, {296, 112},       {306, 104}, {318, 100}};
        hairFill(
            cr, [&] { sym(cr, back); }, c);
        cutFace();
        strands(cr, c,
                {{{272, 110}, {268, 170}, {270, 225}},
                 {{284, 130}, {282, 180}, {286, 226}},
                 {{364, 110}, {368, 170}, {366, 225}},
                 {{352, 130}, {354, 180}, {350, 226}}});
        hairFill(
            cr, [&] { wavy ? fringeParted(cr) : fringeStraight(cr); }, c);
        break;
    }
    // The tails go first so the cap covers their upper ends, and the ties at (268, 90) then sit
    // over the place where tail and cap meet.
    case kPigtails:
        for (int s : {-1, 1}) {
            hairFill(
                cr,
                [&] {
                    loop(cr, {{side(s, 266), 90},
                              {side(s, 254), 110},
                              {side(s, 249), 140},
                              {side(s, 254), 178, true},
                              {side(s, 263), 150},
                              {side(s, 268), 120},
                              {side(s, 274), 96}});
                },
                c);
        }
        hairFill(
            cr, [&] { sym(cr, kCap); }, c);
        cutFace();
        for (int s : {-1, 1})
            solid(
                cr, [&] { draw::circle(cr, side(s, 268), 90, 5); }, tie);
        hairFill(
            cr, [&] { fringeParted(cr); }, c);
        break;
    case kBob:
        hairFill(
            cr,
            [&] {
                sym(cr, {{318, 29},
                         {297, 30},
                         {280, 38},
                         {270, 52},
                         {265, 75},
                         {264, 100},
                         {266, 122},
                         {272, 134, true},
                         {286, 132},
                         {294, 124},
                         {298, 112},
                         {306, 104},
                         {318, 100}});
            },
            c);
        cutFace();
        hairFill(
            cr, [&] { fringeBlunt(cr); }, c);
        break;
    // The tail hangs on the larger-x side only. Its root near (352, 58) is tucked under the cap,
    // and the tie is drawn after the cap to mark where it leaves the head.
    case kSidePonytail:
        hairFill(
            cr,
            [&] {
                loop(cr, {{352, 58},
                          {368, 66},
                          {378, 88},
                          {382, 120},
                          {376, 160},
                          {366, 196, true},
                          {364, 160},
                          {366, 120},
                          {360, 90},
                          {350, 72}});
            },
            c);
        strands(cr, c, {{{366, 80}, {372, 120}, {368, 170}}});
        hairFill(
            cr, [&] { sym(cr, kCap); }, c);
        cutFace();
        solid(
            cr, [&] { draw::ellipse(cr, 354, 64, 6, 5); }, tie);
        hairFill(
            cr, [&] { fringeSwept(cr); }, c);
        break;
    // The cap overlaps the lower part of each bun, so it must follow them; the ties then cover the
    // seam.
    case kTwinBuns:
        for (int s : {-1, 1})
            hairFill(
                cr, [&] { draw::circle(cr, side(s, 287), 33, 15); }, c);
        for (int s : {-1, 1}) strands(cr, c, {{{side(s, 280), 26}, {side(s, 287), 32}, {side(s, 284), 44}}});
        hairFill(
            cr, [&] { sym(cr, kCap); }, c);
        cutFace();
        for (int s : {-1, 1})
            solid(
                cr, [&] { draw::ellipse(cr, side(s, 293), 45, 5, 3); }, tie);
        hairFill(
            cr, [&] { fringeStraight(cr); }, c);
        break;
    case kCurlyBob:
    // Any style number without a case of its own is drawn as a curly bob.
    default: {
        std::vector<std::function<void()>> curls = {[&] {
            sym(cr, {{318, 26},
                     {296, 27},
                     {277, 36},
                     {265, 52},
                     {259, 75},
                     {258, 100},
                     {261, 122},
                     {270, 134, true},
                     {286, 132},
                     {294, 124},
                     {298, 112},
                     {306, 104},
                     {318, 100}});
        }};
        // Adds seven curls per side, at y 52 to 124; the last two, at 112 and 124, move in from
        // 264 to 268 to follow the narrowing outline. The loop variables are captured by value
        // because the callbacks run only after the loops have ended.
        for (int s : {-1, 1})
            for (double y = 52; y <= 124; y += 12)
                curls.push_back([&cr, s, y] { draw::circle(cr, side(s, 264 + (y > 110 ? 4 : 0)), y, 9); });
        // Seven curls arch over the crown, from y 32 at the ends up to about 26 in the middle. The
        // last centre is 284 + 6 * 11.3 = 351.8, and the 352.1 limit leaves room for rounding in
        // the repeated additions.
        for (double x = 284; x <= 352.1; x += 11.3)
            curls.push_back([&cr, x] { draw::circle(cr, x, 32 - 6 * std::sin((x - 284) / 68 * draw::kPi), 9); });
        hairFill(cr, curls, c);
        cutFace();
        std::vector<std::function<void()>> fringe = {[&] { fringeStraight(cr); }};
        for (double x = 290; x <= 346.1; x += 9.75)
            fringe.push_back([&cr, x] { draw::circle(cr, x, 52 + 2 * std::sin((x - 290) * 0.7), 6.5); });
        hairFill(cr, fringe, c);
        break;
    }
    }
    shine(cr, c);
    // Popping the group restores the state from before the push but leaves the group as cr's
    // source, so whoever draws next must set a colour.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawDefaultHair(cairo_t* cr, int girlNumber) {
    const look::Girl& g = look::girl(girlNumber);
    // The starting value also serves any girl whose style is outside the four mapped below. The
    // tie colour passed on has an effect only for the side ponytail and the twin buns here.
    int style = kLongWavy;
    switch (g.style) {
    case look::HairStyle::LongWavy: style = kLongWavy; break;
    case look::HairStyle::SidePonytail: style = kSidePonytail; break;
    case look::HairStyle::TwinBuns: style = kTwinBuns; break;
    case look::HairStyle::CurlyBob: style = kCurlyBob; break;
    }
    drawHair(cr, style, g.hair, g.hairShade, g.hairLight, draw::palette::hotPink);
}

void drawIconHead(cairo_t* cr) {
    const look::Girl& g = look::girl(1);
    cairo_save(cr);
    look::spaToDressUp(cr);
    look::drawBareHead(cr, g, 640);
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        draw::circle(cr, side(s, 303), kEyeLevel, 3.2);
        draw::setColor(cr, draw::palette::outline);
        cairo_fill(cr);
    }
    // The cairo_fill in the eye loop has emptied the path, so no line joins an eye to this arc.
    // From 0.2 pi to 0.8 pi it passes below its centre, which makes a smile with its lowest point
    // at y 109.
    cairo_arc(cr, 318, 104, 5, 0.2 * draw::kPi, 0.8 * draw::kPi);
    cairo_set_line_width(cr, 1.4);
    draw::setColor(cr, draw::palette::outline);
    cairo_stroke(cr);
}

}  // namespace dressup
