// Popup icons: any drawing, fitted into the popup's 120 × 120 cell.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace icons {

/// Icons are a little smaller than the cell background they sit on.
constexpr int kIconSize = 112;
constexpr double kIconBox = 96;   // the drawing fits this square
constexpr double kMaxZoom = 5.0;  // tiny items (earrings) are enlarged at most this much

/// A recording surface large enough for any figure-space drawing (groups need bounds).
inline cairo_surface_t* newRecording() {
    const cairo_rectangle_t extents{-1024, -1024, 3072, 3072};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

/// Bounds of what a recording really covers, found from its pixels (groups and
/// clearing operators make Cairo's ink extents cover the whole recording).
/// The drawing must lie within x −100 … 740, y −100 … 1000.
inline bool coveredBounds(cairo_surface_t* rec, double* x, double* y, double* w, double* h) {
    const int W = 840, H = 1100, ox = -100, oy = -100;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* c = cairo_create(img);
    cairo_set_source_surface(c, rec, -ox, -oy);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int j = 0; j < H; ++j) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + j * stride);
        for (int i = 0; i < W; ++i)
            if ((row[i] >> 24) > 8) {
                if (i < x0) x0 = i;
                if (i > x1) x1 = i;
                if (j < y0) y0 = j;
                if (j > y1) y1 = j;
            }
    }
    cairo_surface_destroy(img);
    if (x1 < 0) return false;
    *x = x0 + ox;
    *y = y0 + oy;
    *w = x1 - x0 + 1;
    *h = y1 - y0 + 1;
    return true;
}

/// Records the drawing, then replays it centred on (cx, cy) and fitted into a box × box square.
inline void fitRecorded(cairo_t* cr, const std::function<void(cairo_t*)>& drawing, double cx = kIconSize / 2.0,
                        double cy = kIconSize / 2.0, double box = kIconBox, double maxZoom = kMaxZoom) {
    cairo_surface_t* rec = newRecording();
    cairo_t* rc = cairo_create(rec);
    drawing(rc);
    cairo_destroy(rc);
    double x, y, w, h;
    if (coveredBounds(rec, &x, &y, &w, &h)) {
        const double k = std::fmin(maxZoom, std::fmin(box / w, box / h));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -(x + w / 2), -(y + h / 2));
        cairo_set_source_surface(cr, rec, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(rec);
}

}  // namespace icons
