/*
 * Draws named pictures onto a Cairo context at the game's positions, lowest z first. Each part
 * goes through a lookup that reads the picture from disk on the first request and then answers
 * from a cache, misses included. A missing picture is skipped, and the failure stays with the
 * composer as well as being returned.
 */
#include "Compose.h"

#include "Layout.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace review {

namespace {

// Cairo reads PNG only; backgrounds are JPEG.
cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    // Asking for RGB gives three bytes a pixel for greyscale and YCbCr files too, which the row
    // buffer's size relies on.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, d.output_width, d.output_height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(d.output_width * 3);
    while (d.output_scanline < d.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = d.output_scanline;
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&d, &r, 1);
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (unsigned x = 0; x < d.output_width; ++x)
            out[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

Composer::Composer(std::string root) : root_(std::move(root)) {}

Composer::~Composer() {
    for (auto& [name, s] : cache_)
        if (s) cairo_surface_destroy(s);
}

cairo_surface_t* Composer::load(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    const std::string path = layout::find(root_, name);
    cairo_surface_t* s = nullptr;
    if (!path.empty()) {
        s = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0
                ? loadJpeg(path)
                : cairo_image_surface_create_from_png(path.c_str());
        // On failure the PNG reader returns an error surface, not null, so the status decides;
        // from here on null alone means a miss.
        if (s && cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            s = nullptr;
        }
    }
    if (!s) std::fprintf(stderr, "assetgen review: %s not found\n", name.c_str());
    cache_[name] = s;
    return s;
}

bool Composer::compose(cairo_t* cr, std::vector<Part> parts) {
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.z < b.z; });
    bool all = true;
    for (const Part& p : parts) {
        cairo_surface_t* s = load(p.name);
        if (!s) {
            all = false;
            continue;
        }
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_save(cr);
        // Flips y and moves the origin to the part's centre, so scaling leaves the centre in
        // place: y = 860 lands 100 below the top.
        cairo_translate(cr, p.x, 960 - p.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, s, -w / 2, -h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    ok_ = ok_ && all;
    return all;
}

}  // namespace review
