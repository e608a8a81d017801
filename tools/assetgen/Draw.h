// Shared drawing helpers for every station: palette, shapes, the house
// outline and shading (light from the top left), a seeded RNG.
//
// Sections: colours · palette · paths · fills and outlines · text · rng
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace draw {

constexpr double kPi = 3.14159265358979323846;

// --- colours ---

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB.
inline Color rgb(std::uint32_t hex, double alpha = 1.0) {
    return Color{((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}
inline Color withAlpha(Color c, double a) {
    c.a = a;
    return c;
}
/// Mixes towards white (amount > 0) or black (amount < 0); amount in [-1, 1].
inline Color shade(Color c, double amount) {
    const double t = amount >= 0 ? 1.0 : 0.0;
    const double k = std::fabs(amount);
    return Color{c.r + (t - c.r) * k, c.g + (t - c.g) * k, c.b + (t - c.b) * k, c.a};
}
inline Color mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// --- palette (pastel, shared by every station) ---

namespace palette {
inline const Color pink = rgb(0xffb3cf);
inline const Color hotPink = rgb(0xff6fa8);
inline const Color peach = rgb(0xffd1b3);
inline const Color coral = rgb(0xff8f80);
inline const Color lemon = rgb(0xfff1a1);
inline const Color mint = rgb(0xb5f0d3);
inline const Color aqua = rgb(0x9fe3f5);
inline const Color sky = rgb(0xa9cdfa);
inline const Color lilac = rgb(0xd4bdf7);
inline const Color lavender = rgb(0xbfa6f0);
inline const Color cream = rgb(0xfff8ec);
inline const Color white = rgb(0xffffff);
inline const Color grey = rgb(0xcfcfd8);
inline const Color outline = rgb(0x7a5a78);  // the soft plum outline used everywhere
inline const Color shadow = rgb(0x6a4a68, 0.18);
}  // namespace palette

// --- paths (each starts a new sub-path; nothing is filled) ---

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}
inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}
inline void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }
/// Star with n points, outer radius r1, inner r2, first point straight up.
inline void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n = 5) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        const double a = -kPi / 2 + i * kPi / n;
        const double r = (i % 2 == 0) ? r1 : r2;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}
/// Heart of width ~2s centred on (cx, cy).
inline void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// --- fills and outlines ---

/// Fills the current path flat and keeps it.
inline void fillFlat(cairo_t* cr, Color c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}
/// Fills the current path with the house shading: lighter at the top left,
/// darker at the bottom right of the path's extents. Keeps the path.
inline void fillShaded(cairo_t* cr, Color base, double strength = 0.18) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Color hi = shade(base, strength), lo = shade(base, -strength * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}
/// Linear gradient fill between two points. Keeps the path.
inline void fillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, Color c0, Color c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}
/// Radial gradient fill from the centre colour to the edge colour. Keeps the path.
inline void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}
/// The soft outline: round joins, a darker shade of the fill (or the plum
/// house outline), slightly transparent. Clears the path.
inline void outline(cairo_t* cr, double width = 3.0, Color c = palette::outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, withAlpha(c, c.a * 0.85));
    cairo_stroke(cr);
}
/// Shaded fill plus soft outline in a darker shade of the fill. Clears the path.
inline void shape(cairo_t* cr, Color fill, double lineWidth = 3.0) {
    fillShaded(cr, fill);
    outline(cr, lineWidth, mix(shade(fill, -0.45), palette::outline, 0.4));
}
/// A white gloss spot, the highlight of the one light at the top left.
inline void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55) {
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, withAlpha(palette::white, alpha));
    cairo_fill(cr);
    cairo_restore(cr);
}
/// Soft drop shadow under a shape, offset to the bottom right.
inline void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    ellipse(cr, cx + rx * 0.06, cy + ry * 0.06, rx, ry);
    fillRadial(cr, cx, cy, std::fmax(rx, ry), palette::shadow, withAlpha(palette::shadow, 0));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// --- placing (draw in screen coordinates) ---

constexpr double kDesignWidth = 640, kDesignHeight = 960;

/// Sets up cr so that the caller draws in screen coordinates (640 x 960, origin
/// top left, y down) for a picture of width x height that the game centres at the
/// design point (cx, cy) (origin bottom left, y up, as the code writes positions).
/// Every face part drawn this way lines up with every other, whatever its size.
inline void placeAt(cairo_t* cr, double cx, double cy, int width, int height) {
    cairo_translate(cr, -(cx - width / 2.0), -((kDesignHeight - cy) - height / 2.0));
}

// --- text (Cairo's toy font; for labels on art and contact sheets) ---

/// The lettering face: null is the house font (a bold rounded sans, by name); a script the
/// house font lacks brings its own face, drawn without hinting so the art is the same everywhere.
inline void selectLetteringFace(cairo_t* cr, cairo_font_face_t* face) {
    if (!face) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        return;
    }
    cairo_set_font_face(cr, face);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

/// Draws text centred on (cx, cy) in the lettering face, filled, with an optional outline.
inline void label(cairo_t* cr, const std::string& s, double cx, double cy, double size, Color fill,
                  double outlineWidth = 0, Color outlineColor = palette::outline, cairo_font_face_t* face = nullptr) {
    cairo_save(cr);
    selectLetteringFace(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outlineWidth);
        setColor(cr, outlineColor);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

/// The largest size up to `size` at which s, in the lettering face, fits a box of
/// maxWidth x maxHeight (ink extents; an outline adds outlineShare x size on every side).
/// Text that fits at `size` keeps it exactly.
inline double fittedSize(cairo_t* cr, const std::string& s, double size, double maxWidth, double maxHeight,
                         double outlineShare = 0, cairo_font_face_t* face = nullptr) {
    cairo_save(cr);
    selectLetteringFace(cr, face);
    double fitted = size;
    for (int attempt = 0; attempt < 8; ++attempt) {
        cairo_set_font_size(cr, fitted);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        const double w = e.width + fitted * outlineShare, h = e.height + fitted * outlineShare;
        if (w <= maxWidth && h <= maxHeight) break;
        fitted *= std::fmin(maxWidth / w, maxHeight / h) * 0.995;
    }
    cairo_restore(cr);
    return fitted;
}

// --- rng (deterministic; the same seed gives the same art everywhere) ---

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    /// Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

}  // namespace draw
