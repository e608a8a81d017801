/*
 * Writes generated pictures, text and bytes under a resource root and, when a sheet folder is set,
 * gathers reduced copies for one contact sheet per station. Drawing callbacks render to a Cairo
 * surface, which is converted to RGBA bytes and encoded as JPEG or PNG by the path's suffix. A
 * resource's path is registered before its file is written, so a second write to it is noticed.
 * Failures are printed and counted while the run goes on. sheet() selects the station for the
 * pictures that follow, and writeSheets() belongs after the last of them, since it draws only what
 * has been gathered by then.
 */
#include "Generator.h"

#include "Layout.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kThumbCell = 150;  // the square a picture is fitted into on its sheet
constexpr int kLabelHeight = 34;
constexpr int kSheetColumns = 8;

bool hasSuffix(const std::string& s, const std::string& suffix) {
    // The length test must come first: for a shorter string the unsigned subtraction would wrap
    // and compare() would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* s, bool flattenOnWhite) {
    // Drawing still pending in Cairo has to reach the pixel memory before it is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            std::uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            if (flattenOnWhite) {
                // The colour is already multiplied by alpha, so adding the white that shows
                // through is enough: r = 64 with a = 128 gives 64 + 127 = 191. As r never exceeds
                // a in premultiplied pixels, the sum stays within 255.
                o[0] = static_cast<std::uint8_t>(r + (255 - a));
                o[1] = static_cast<std::uint8_t>(g + (255 - a));
                o[2] = static_cast<std::uint8_t>(b + (255 - a));
                o[3] = 255;
            } else if (a == 0) {
                // Fully transparent pixels have no colour to recover, and dividing by their alpha
                // would be a division by zero.
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 with
                // a = 128 gives (16320 + 64) / 128 = 128. The cap holds the result to a byte
                // should a colour exceed its alpha.
                o[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
                o[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
                o[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
                o[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    return out;
}

bool writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back to this setjmp, so one branch cleans up after
    // both a failed setup and a failed write. The null tests come first because png_jmpbuf needs a
    // valid struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);  // no tIME chunk: the bytes depend on the pixels only
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * w * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

bool writeJpeg(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 92, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<size_t>(w) * 3);
    while (c.next_scanline < c.image_height) {
        // Source rows have four bytes a pixel and JPEG takes three. Dropping alpha loses nothing,
        // because image() has the picture flattened on white for this format.
        const std::uint8_t* src = &rgba[static_cast<size_t>(c.next_scanline) * w * 4];
        for (int x = 0; x < w; ++x) {
            row[x * 3] = src[x * 4];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

}  // namespace

Generator::Generator(std::string resourceRoot, std::string sheetDir)
    : root_(std::move(resourceRoot)), sheetDir_(std::move(sheetDir)) {}

Generator::~Generator() {
    // The reduced copies belong to the generator and live until here, so writeSheets() leaves them
    // intact.
    for (auto& [station, list] : thumbs_)
        for (Thumb& t : list) cairo_surface_destroy(t.surface);
}

std::string Generator::fullPath(const std::string& relPath) {
    const fs::path p = fs::path(root_) / relPath;
    std::error_code ec;
    // An error here is not reported on its own; the caller's attempt to open the file then fails
    // and is counted.
    fs::create_directories(p.parent_path(), ec);
    return p.string();
}

void Generator::remember(const std::string& relPath) {
    // The count is read before it is raised, so the first call sees 0 and lists the path. A repeat
    // counts as a failure and leaves files_ with one entry per path, in the order of first
    // writing; the caller still goes on to overwrite the file.
    if (seen_[relPath]++ > 0) {
        std::fprintf(stderr, "assetgen: %s written twice\n", relPath.c_str());
        ++failures_;
        return;
    }
    files_.push_back(relPath);
}

// True from the moment a path is registered, even if writing its file then failed.
bool Generator::written(const std::string& relPath) const { return seen_.count(relPath) > 0; }

bool Generator::hasName(const std::string& baseName) const {
    for (const std::string& f : files_) {
        // Compares only what follows the last slash, so "a/b.png" answers to "b.png" in whatever
        // folder it lies.
        const size_t slash = f.rfind('/');
        if ((slash == std::string::npos ? f : f.substr(slash + 1)) == baseName) return true;
    }
    return false;
}

void Generator::png(const std::string& relPath, int width, int height, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    // A Cairo context keeps its first error, so one check after the callback covers all its
    // drawing calls. The failure is counted, and the surface still goes through image() as usual.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: drawing %s failed: %s\n", relPath.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
        ++failures_;
    }
    cairo_destroy(cr);
    image(relPath, s);
    cairo_surface_destroy(s);
}

// Expects an ARGB32 image surface, because the conversion reads 32-bit pixels with alpha on top.
// The caller keeps ownership: the thumbnail is a separate copy, so the surface may be destroyed
// right after the call.
void Generator::image(const std::string& relPath, cairo_surface_t* surface) {
    remember(relPath);
    const bool jpg = hasSuffix(relPath, ".jpg");
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const std::vector<std::uint8_t> rgba = straightRgba(surface, jpg);
    const std::string path = fullPath(relPath);
    const bool ok = jpg ? writeJpeg(path, w, h, rgba) : writePng(path, w, h, rgba);
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures_;
    }
    addThumb(relPath, surface);
}

void Generator::text(const std::string& relPath, const std::string& content) {
    binary(relPath, std::vector<std::uint8_t>(content.begin(), content.end()));
}

// Shared end of text() and copyFile(). It registers the path as image() does, but adds nothing to
// the contact sheets.
void Generator::binary(const std::string& relPath, const std::vector<std::uint8_t>& bytes) {
    remember(relPath);
    const std::string path = fullPath(relPath);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures_;
    }
}

// The result tells whether the source could be opened; a failed write shows only in the failure
// count. An unreadable source leaves the path unregistered.
bool Generator::copyFile(const std::string& relPath, const std::string& sourcePath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s for %s\n", sourcePath.c_str(), relPath.c_str());
        ++failures_;
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    binary(relPath, bytes);
    return true;
}

// Returning to an earlier station adds to its existing sheet, and sheets keep the order in which
// stations first appeared.
void Generator::sheet(const std::string& station) {
    station_ = station;
    if (std::find(stationOrder_.begin(), stationOrder_.end(), station) == stationOrder_.end())
        stationOrder_.push_back(station);
}

void Generator::addThumb(const std::string& relPath, cairo_surface_t* surface) {
    if (sheetDir_.empty()) return;
    // Makes sure the current station is listed even if sheet() was not called for it, as
    // writeSheets() visits listed stations only.
    if (std::find(stationOrder_.begin(), stationOrder_.end(), station_) == stationOrder_.end())
        stationOrder_.push_back(station_);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Fits the picture into the cell without ever enlarging it: 300 x 600 gets k = 0.25 and
    // becomes 75 x 150. The minimum of 1 below keeps a very thin picture from shrinking to zero
    // pixels.
    const double k = std::min(1.0, std::min(double(kThumbCell) / w, double(kThumbCell) / h));
    const int tw = std::max(1, int(w * k)), th = std::max(1, int(h * k));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    // The scale has to be set before the source, since Cairo fixes a source to the transformation
    // in force when it is set.
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Stores the picture's own size, not the reduced one, for the caption on the sheet.
    thumbs_[station_].push_back(Thumb{relPath, t, w, h});
}

void Generator::writeSheets() {
    if (sheetDir_.empty()) return;
    std::error_code ec;
    fs::create_directories(sheetDir_, ec);
    for (const std::string& station : stationOrder_) {
        const std::vector<Thumb>& list = thumbs_[station];
        // A station may have been selected without producing pictures; going on would make cols 0
        // and divide by it.
        if (list.empty()) continue;
        const int cols = std::min<int>(kSheetColumns, static_cast<int>(list.size()));
        // Rounds up to whole rows: 10 pictures give 8 columns and (10 + 7) / 8 = 2 rows, so the
        // sheet is 1360 x 428 with its 40 pixel title strip.
        const int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
        const int cellW = kThumbCell + 20, cellH = kThumbCell + kLabelHeight + 10;
        const int W = cols * cellW, H = rows * cellH + 40;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.98);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_set_source_rgb(cr, 0.3, 0.2, 0.3);
        cairo_move_to(cr, 10, 28);
        cairo_show_text(cr, (station + "  (" + std::to_string(list.size()) + " pictures)").c_str());
        for (size_t i = 0; i < list.size(); ++i) {
            const Thumb& t = list[i];
            // Fills row by row below the title: with 8 columns, picture 9 goes to column 1, row 1,
            // at (170, 234).
            const int cx = static_cast<int>(i % cols) * cellW, cy = 40 + static_cast<int>(i / cols) * cellH;
            // A checkerboard shows where a picture is transparent.
            for (int yy = 0; yy < kThumbCell; yy += 10)
                for (int xx = 0; xx < kThumbCell; xx += 10) {
                    const bool dark = ((xx + yy) / 10) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.86 : 0.93, dark ? 0.86 : 0.93, dark ? 0.88 : 0.95);
                    cairo_rectangle(cr, cx + 10 + xx, cy + yy, 10, 10);
                    cairo_fill(cr);
                }
            const int tw = cairo_image_surface_get_width(t.surface), th = cairo_image_surface_get_height(t.surface);
            cairo_set_source_surface(cr, t.surface, cx + 10 + (kThumbCell - tw) / 2, cy + (kThumbCell - th) / 2);
            cairo_paint(cr);
            std::string shortName = layout::codeName(t.name);
            // Longer names keep 11 characters from the start and 12 from the end around a "~", 24
            // in all, so the ending stays readable.
            if (shortName.size() > 24)
                shortName = shortName.substr(0, 11) + "~" + shortName.substr(shortName.size() - 12);
            cairo_set_font_size(cr, 11);
            cairo_set_source_rgb(cr, 0.2, 0.15, 0.2);
            cairo_move_to(cr, cx + 8, cy + kThumbCell + 14);
            cairo_show_text(cr, shortName.c_str());
            cairo_set_font_size(cr, 9);
            cairo_set_source_rgb(cr, 0.45, 0.4, 0.45);
            cairo_move_to(cr, cx + 8, cy + kThumbCell + 27);
            cairo_show_text(cr, (std::to_string(t.width) + "x" + std::to_string(t.height)).c_str());
        }
        cairo_destroy(cr);
        const std::string path = (fs::path(sheetDir_) / (station + ".png")).string();
        // Sheets go straight to the PNG writer, so they are neither registered as resources nor
        // given thumbnails.
        if (!writePng(path, W, H, straightRgba(s, false))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ++failures_;
        }
        cairo_surface_destroy(s);
    }
}
