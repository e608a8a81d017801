/*
 * Builds closed cairo paths from point lists or limb measurements and paints them in the house
 * style. loop, sym and taper just append a sub-path, so a caller can combine several in one
 * callback; fabric and solid run that callback, fill the result and outline it. lineFor derives
 * the outline colour from the fill, and printPattern lays a repeating motif over the filled area
 * while fabric's clip holds it inside.
 */
#include "dressup/Shapes.h"

#include <cmath>

namespace dressup {

using draw::Color;

void loop(cairo_t* cr, const std::vector<P>& pts) {
    const size_t n = pts.size();
    if (n < 3) return;
    // Wraps the index both ways, since the first segment needs the point before pts[0]: with five
    // points, at(-1) gives (-1 + 5) % 5 = 4, the last one.
    auto at = [&](long i) -> const P& { return pts[static_cast<size_t>((i % long(n) + long(n)) % long(n))]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (long i = 0; i < long(n); ++i) {
        const P& a = at(i);
        const P& b = at(i + 1);
        const P& prev = at(i - 1);
        const P& next = at(i + 2);
        // A smooth point's handle is a sixth of the span between its two neighbours; a sharp point
        // is its own handle, which makes the corner.
        const double c1x = a.sharp ? a.x : a.x + (b.x - prev.x) / 6, c1y = a.sharp ? a.y : a.y + (b.y - prev.y) / 6;
        const double c2x = b.sharp ? b.x : b.x - (next.x - a.x) / 6, c2y = b.sharp ? b.y : b.y - (next.y - a.y) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, b.x, b.y);
    }
    cairo_close_path(cr);
}

void sym(cairo_t* cr, const std::vector<P>& left) {
    std::vector<P> full = left;
    // Walks back from the last-but-one point to the second. The first and last lie on the centre
    // line and are not repeated, so six left points give ten in the outline.
    for (size_t i = left.size() - 1; i-- > 1;) full.push_back(P{mirrorX(left[i].x), left[i].y, left[i].sharp});
    loop(cr, full);
}

void taper(cairo_t* cr, double ax, double ay, double ra, double bx, double by, double rb) {
    const double th = std::atan2(by - ay, bx - ax);
    cairo_new_sub_path(cr);
    // Each arc rounds the end away from the other centre, and cairo joins them with straight
    // edges. For a limb pointing down th is 90°, so this arc runs from 180° to 360°, over the top.
    cairo_arc(cr, ax, ay, ra, th + draw::kPi / 2, th + 3 * draw::kPi / 2);
    cairo_arc(cr, bx, by, rb, th - draw::kPi / 2, th + draw::kPi / 2);
    cairo_close_path(cr);
}

Color lineFor(Color fill) { return draw::mix(draw::shade(fill, -0.45), draw::palette::outline, 0.4); }

namespace {

void printPattern(cairo_t* cr, Print print, Color accent, double x0, double y0, double x1, double y1) {
    switch (print) {
    case Print::Plain: return;
    case Print::Dots:
        // Odd rows shift by half a step to stagger the motif. The loops overrun the box, and the
        // caller's clip trims the excess.
        for (double y = y0 + 4, row = 0; y < y1 + 8; y += 10, ++row)
            for (double x = x0 + (int(row) % 2 ? 5 : 0); x < x1 + 8; x += 10) draw::circle(cr, x, y, 2.2);
        draw::setColor(cr, draw::withAlpha(accent, 0.9));
        cairo_fill(cr);
        return;
    case Print::Stripes:
        for (double y = y0 + 3; y < y1; y += 11) cairo_rectangle(cr, x0 - 2, y, x1 - x0 + 4, 4.5);
        draw::setColor(cr, draw::withAlpha(accent, 0.85));
        cairo_fill(cr);
        return;
    case Print::Hearts:
        for (double y = y0 + 6, row = 0; y < y1 + 8; y += 14, ++row)
            for (double x = x0 + (int(row) % 2 ? 7 : 0); x < x1 + 8; x += 14) draw::heart(cr, x, y, 3.0);
        draw::setColor(cr, draw::withAlpha(accent, 0.9));
        cairo_fill(cr);
        return;
    case Print::Stars:
        for (double y = y0 + 6, row = 0; y < y1 + 8; y += 14, ++row)
            for (double x = x0 + (int(row) % 2 ? 7 : 0); x < x1 + 8; x += 14) draw::star(cr, x, y, 3.6, 1.6);
        draw::setColor(cr, draw::withAlpha(accent, 0.9));
        cairo_fill(cr);
        return;
    case Print::Checks:
        // Both sets of bands form one path, so a crossing is filled once and is no darker than the
        // rest.
        for (double y = y0; y < y1; y += 12) cairo_rectangle(cr, x0 - 2, y, x1 - x0 + 4, 6);
        for (double x = x0; x < x1; x += 12) cairo_rectangle(cr, x, y0 - 2, 6, y1 - y0 + 4);
        draw::setColor(cr, draw::withAlpha(accent, 0.35));
        cairo_fill(cr);
        return;
    case Print::Flowers:
        for (double y = y0 + 7, row = 0; y < y1 + 8; y += 16, ++row)
            for (double x = x0 + (int(row) % 2 ? 8 : 0); x < x1 + 8; x += 16) {
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 2 * draw::kPi / 5;
                    draw::circle(cr, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.0);
                }
            }
        draw::setColor(cr, draw::withAlpha(accent, 0.9));
        cairo_fill(cr);
        for (double y = y0 + 7, row = 0; y < y1 + 8; y += 16, ++row)
            for (double x = x0 + (int(row) % 2 ? 8 : 0); x < x1 + 8; x += 16) draw::circle(cr, x, y, 1.3);
        draw::setColor(cr, draw::palette::lemon);
        cairo_fill(cr);
        return;
    }
}

}  // namespace

void fabric(cairo_t* cr, const std::function<void()>& path, Color base, Print print, Color accent, double lineWidth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    draw::fillShaded(cr, base, 0.16);
    // The clip consumes the path, hence the second path() call below. It is dropped before
    // outlining, or it would cut off the outer half of the line.
    cairo_clip(cr);
    printPattern(cr, print, accent, x0, y0, x1, y1);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    draw::outline(cr, lineWidth, lineFor(base));
    cairo_restore(cr);
}

void solid(cairo_t* cr, const std::function<void()>& path, Color base, double lineWidth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    draw::fillShaded(cr, base, 0.22);
    draw::outline(cr, lineWidth, lineFor(base));
    cairo_restore(cr);
}

}  // namespace dressup
