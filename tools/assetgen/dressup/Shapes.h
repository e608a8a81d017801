// Path and fill helpers for the figure-space art of the dress-up and make-up
// stations: smooth outlines through points, mirrored halves, tapered limbs
// and the print patterns of fabrics.
#pragma once

#include "Draw.h"
#include "dressup/Figure.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace dressup {

struct P {
    double x, y;
    bool sharp = false;  // a corner: the outline arrives and leaves straight
};

/// Closed smooth outline through the points (Catmull-Rom).
void loop(cairo_t* cr, const std::vector<P>& pts);
/// The left half of a symmetric outline, from the top centre to the bottom
/// centre; the right half is its mirror about the body's centre line.
void sym(cairo_t* cr, const std::vector<P>& leftHalf);
/// A limb: round ends of radius ra at a and rb at b.
void taper(cairo_t* cr, double ax, double ay, double ra, double bx, double by, double rb);
/// x on the given side: the left side as written, the right side mirrored.
inline double side(int s, double x) { return s < 0 ? x : mirrorX(x); }

enum class Print { Plain, Dots, Stripes, Hearts, Stars, Checks, Flowers };

/// Outline colour that goes with a fill.
draw::Color lineFor(draw::Color fill);
/// Fills the path the callback builds with the house shading and the print,
/// then outlines it. The callback is called twice.
void fabric(cairo_t* cr, const std::function<void()>& path, draw::Color base, Print print = Print::Plain,
            draw::Color accent = draw::palette::white, double lineWidth = 1.6);
/// Shaded fill and outline of a plain solid part (buttons, soles, gems).
void solid(cairo_t* cr, const std::function<void()>& path, draw::Color base, double lineWidth = 1.4);

}  // namespace dressup
