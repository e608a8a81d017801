/*
 * Turns decoded images or raw RGBA pixels into GL textures and records what drawing code can save
 * on them: the part stored, whether it is opaque, an opaque box inside it and the parts worth
 * drawing. The image entry points differ only in the rectangle they hand to initFromImage, which
 * premultiplies, cuts out the box and measures it; initWithData goes straight to upload. upload
 * replaces the GL texture and sets all these records together, so they describe the same pixels.
 * updateWithData later overwrites texels and drops the records that may no longer hold. A byte
 * total shared by all textures follows each upload and destruction.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Sum of bytesOf(m_stored) over the textures that have a GL name. It stays right only if a
// texture's bytes are subtracted before its m_stored or m_name changes.
size_t g_residentBytes = 0;

// Four bytes a texel of the stored part, not of the picture: a 1000 x 1000 picture trimmed to 100
// x 50 counts 20000.
size_t bytesOf(const Rect& stored) {
    return static_cast<size_t>(stored.size.width) * static_cast<size_t>(stored.size.height) * 4;
}

bool allOpaque(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

/// The smallest rectangle holding every pixel with a non-zero channel (premultiplied, so
/// exactly the pixels that change anything when blended), grown by one transparent pixel
/// where the picture goes on. A picture with nothing visible keeps one transparent pixel.
Rect storedBounds(const uint8_t* rgba, int width, int height) {
    // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1 after
    // the scan means that nothing was visible.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    // A pixel is compared as one 32-bit word, which is zero only when all four channels are,
    // whatever the byte order.
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(rgba);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        int first = 0;
        while (first < width && row[first] == 0) ++first;
        if (first == width) continue;
        // This needs no lower bound: the row is known to hold a non-zero pixel at `first`.
        int last = width - 1;
        while (row[last] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return Rect(0, 0, 1, 1);
    // Visible columns 10 to 19 of a picture 100 wide become 9 to 20, stored as a width of 12
    // because both ends are inclusive. At the picture's own edge there is no pixel to add, so the
    // bounds are clamped.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(width - 1, x1 + 1);
    y1 = std::min(height - 1, y1 + 1);
    return Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

/// The largest rectangle of wholly opaque 8 x 8 blocks of the stored pixels (row after row,
/// the tallest run of such blocks above each column; the largest rectangle under that
/// skyline): a whole-pixel scan at load, and blocks keep the rest cheap.
Rect opaqueBlockBox(const uint8_t* rgba, int width, int height, bool opaque) {
    if (opaque) return Rect(0, 0, float(width), float(height));
    constexpr int kBlock = 8;
    // The division rounds down, so pixels right of or below the last whole block are never part of
    // the box. Pictures under 64 pixels either way get no box.
    const int bw = width / kBlock, bh = height / kBlock;
    if (bw < 8 || bh < 8) return Rect();
    // The extra last entry stays 0. It is lower than or equal to every run, so it closes all
    // rectangles still open at the right edge.
    std::vector<int> runs(static_cast<size_t>(bw) + 1, 0);
    std::vector<int> stack;
    int bestArea = 0, bestX = 0, bestY = 0, bestW = 0, bestH = 0;
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            bool full = true;
            for (int y = by * kBlock; full && y < (by + 1) * kBlock; ++y) {
                const uint8_t* p = rgba + (static_cast<size_t>(y) * width + bx * kBlock) * 4;
                for (int x = 0; full && x < kBlock; ++x) full = p[x * 4 + 3] == 255;
            }
            // The number of opaque blocks in a row that end at this block row; one pixel that is
            // not opaque resets it.
            runs[bx] = full ? runs[bx] + 1 : 0;
        }
        stack.clear();
        // The stack holds columns of rising height. A column is popped when one no taller arrives,
        // and its rectangle then spans from just after the new stack top to bx - 1. With heights
        // 2, 3, 1, column 2 pops height 3 (area 3), then height 2 over columns 0 and 1 (area 4),
        // which stays the best.
        for (int bx = 0; bx <= bw; ++bx) {
            while (!stack.empty() && runs[stack.back()] >= runs[bx]) {
                const int h = runs[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (h * (bx - left) > bestArea) {
                    bestArea = h * (bx - left);
                    bestX = left, bestY = by - h + 1, bestW = bx - left, bestH = h;
                }
            }
            stack.push_back(bx);
        }
    }
    if (bestArea == 0) return Rect();
    return Rect(float(bestX * kBlock), float(bestY * kBlock), float(bestW * kBlock), float(bestH * kBlock));
}

/// The visible parts of the stored pixels (`rgba`, `width` x `height`, at `origin` in the
/// picture), row by row of 32-pixel cells: the runs of cells with a non-zero pixel within one
/// pixel of them. None when the picture is small or the parts would keep most of it.
std::vector<Rect> visibleParts(const uint8_t* rgba, int width, int height, const Vec2& origin, bool opaque) {
    constexpr int kCell = 32;
    std::vector<Rect> parts;
    if (opaque || width < 4 * kCell || height < 4 * kCell) return parts;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(rgba);
    // Rounded up, so a partly filled last column or row of cells is looked at too.
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    // Tests the cell and a ring of one pixel around it. Linear sampling near a cell's edge reads
    // the neighbour's pixel, so a cell that is empty itself must still be drawn when a visible
    // pixel touches it.
    auto visible = [&](int cx, int cy) {
        const int x0 = std::max(0, cx * kCell - 1), x1 = std::min(width, (cx + 1) * kCell + 1);
        const int y0 = std::max(0, cy * kCell - 1), y1 = std::min(height, (cy + 1) * kCell + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels[static_cast<size_t>(y) * width + x] != 0) return true;
        return false;
    };
    double kept = 0;
    std::vector<char> row(static_cast<size_t>(columns) + 1, 0); // a sentinel closes the last run
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) row[cx] = visible(cx, cy);
        for (int cx = 0; cx < columns;) {
            if (!row[cx]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (row[cx]) ++cx;
            const float x = float(start * kCell), y = float(cy * kCell);
            // The last cell is cut to the stored pixels: at a width of 150, a run starting at x =
            // 128 is 22 wide, not 32. The origin moves the part from stored pixels to picture
            // pixels.
            const Rect part(origin.x + x, origin.y + y, std::min(float(width), float(cx * kCell)) - x,
                            std::min(float(height), y + kCell) - y);
            kept += double(part.size.width) * part.size.height;
            parts.push_back(part);
        }
    }
    // Mostly visible: one quad draws it for less than the pieces would save.
    if (kept > 0.85 * double(width) * height) parts.clear();
    return parts;
}

} // namespace

Texture2D::~Texture2D() {
    g_residentBytes -= m_name ? bytesOf(m_stored) : 0;
    detail::deleteTexture(m_name);
}

size_t Texture2D::getResidentBytes() { return g_residentBytes; }

// The whole rectangle is passed explicitly because a null one asks initFromImage to trim. A null
// image goes there too, for its log line and false.
bool Texture2D::initWithImage(const Image* image) {
    if (!image) return initFromImage(image, nullptr);
    const Rect whole(0, 0, float(image->getWidth()), float(image->getHeight()));
    return initFromImage(image, &whole);
}

bool Texture2D::initWithImageTrimmed(const Image* image) { return initFromImage(image, nullptr); }

bool Texture2D::initWithImageStoring(const Image* image, const Rect& stored) {
    if (!image) return initFromImage(image, nullptr);
    // Whole pixels of the picture.
    const float x0 = std::max(0.0f, std::floor(stored.getMinX())), y0 = std::max(0.0f, std::floor(stored.getMinY()));
    // The edges are rounded outwards so that no touched pixel is lost: 10.4 to 20.2 keeps pixels
    // 10 to 20, a width of 11. An empty rectangle at the origin still keeps one pixel.
    const float x1 = std::min(float(image->getWidth()), std::ceil(stored.getMaxX()));
    const float y1 = std::min(float(image->getHeight()), std::ceil(stored.getMaxY()));
    const Rect kept(x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0));
    return initFromImage(image, &kept);
}

Rect Texture2D::storedBoundsOf(const Image& image) {
    if (image.isEmpty()) return Rect();
    // The bounds are taken on premultiplied pixels, as in initFromImage. A pixel with colour but
    // zero alpha would otherwise count as visible and the two results would differ.
    if (image.hasPremultipliedAlpha()) return storedBounds(image.getData(), image.getWidth(), image.getHeight());
    Image copy;
    copy.initWithRawData(image.getData(), image.getWidth(), image.getHeight(), false);
    copy.premultiplyAlpha();
    return storedBounds(copy.getData(), copy.getWidth(), copy.getHeight());
}

// A non-null `storedPart` must be whole pixels inside the image and at least one pixel each way:
// the row copy below does not check it.
bool Texture2D::initFromImage(const Image* image, const Rect* storedPart) {
    if (!image || image->isEmpty()) {
        log("Texture2D: no image to upload");
        return false;
    }
    const int w = image->getWidth(), h = image->getHeight();
    Image copy;
    if (!image->hasPremultipliedAlpha()) {
        copy.initWithRawData(image->getData(), w, h, false);
        copy.premultiplyAlpha();
    }
    // Points into either the caller's image or `copy`, so `copy` has to live until upload has
    // returned.
    const uint8_t* rgba = image->hasPremultipliedAlpha() ? image->getData() : copy.getData();
    const Rect stored = storedPart ? *storedPart : storedBounds(rgba, w, h);
    const int sx = int(stored.origin.x), sy = int(stored.origin.y);
    const int sw = int(stored.size.width), sh = int(stored.size.height);
    // Comparing sizes is enough: a box inside the picture and as large as it can only start at (0,
    // 0). The pixels then go up without another copy.
    if (sw == w && sh == h) {
        const bool opaque = allOpaque(rgba, size_t(w) * h);
        return upload(rgba, w, h, stored, opaque, opaqueBlockBox(rgba, w, h, opaque),
                      visibleParts(rgba, w, h, Vec2(0, 0), opaque));
    }
    // Rows of the box, one after the other.
    std::vector<uint8_t> box(static_cast<size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        // With a box at (9, 4), its first row starts at pixel 4 * w + 9 of the picture.
        const uint8_t* from = rgba + (static_cast<size_t>(sy + y) * w + sx) * 4;
        std::copy(from, from + static_cast<size_t>(sw) * 4, box.begin() + static_cast<std::ptrdiff_t>(y) * sw * 4);
    }
    const bool opaque = allOpaque(box.data(), box.size() / 4);
    // The two results use different coordinates: the opaque box counts from the stored part's
    // corner, while the visible parts get the origin added and count from the picture's.
    return upload(box.data(), w, h, stored, opaque, opaqueBlockBox(box.data(), sw, sh, opaque),
                  visibleParts(box.data(), sw, sh, stored.origin, opaque));
}

// A size that is not positive is refused before upload, so an existing texture stays as it was.
// Null pixels skip the conversion and reach upload as null.
bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> converted;
    if (rgba && !premultiplied) {
        Image copy;
        copy.initWithRawData(rgba, width, height, false);
        copy.premultiplyAlpha();
        converted.assign(copy.getData(), copy.getData() + copy.getDataLen());
        rgba = converted.data();
    }
    // Whatever is drawn into it later may be transparent: never drawn as opaque.
    return upload(rgba, width, height, Rect(0, 0, float(width), float(height)), false);
}

bool Texture2D::upload(const uint8_t* rgba, int width, int height, const Rect& stored, bool opaque,
                       const Rect& opaqueBox, std::vector<Rect> visibleParts) {
    // The old size must be subtracted here, while m_stored still describes the texture about to be
    // deleted.
    g_residentBytes -= m_name ? bytesOf(m_stored) : 0;
    detail::deleteTexture(m_name);
    // Noted before the new texture is made, since a failure changes what is drawn as well: the old
    // pixels are gone either way.
    Renderer::noteContentChange();
    const int sw = static_cast<int>(stored.size.width), sh = static_cast<int>(stored.size.height);
    // Kept with the texture because updateWithData must write later texels in the order it was
    // created with.
    m_order = detail::preferredTexelOrder();
    m_name = detail::createTexture(sw, sh, rgba, m_smooth, m_order);
    if (!m_name) {
        log("Texture2D: cannot create a %dx%d texture", sw, sh);
        // After a failure the object is empty as a whole: no name, zero sizes, no rectangles, and
        // nothing counted in g_residentBytes.
        m_width = m_height = 0;
        m_stored = m_visible = m_opaqueBox = Rect();
        m_visibleParts.clear();
        m_opaque = false;
        return false;
    }
    m_width = width;
    m_height = height;
    m_stored = m_visible = stored;
    m_opaque = opaque;
    m_opaqueBox = opaqueBox;
    m_visibleParts = std::move(visibleParts);
    g_residentBytes += bytesOf(m_stored);
    return true;
}

// A region that reaches outside the stored part is refused, not clipped. The pixels are not
// premultiplied here, so the caller must have done it.
bool Texture2D::updateWithData(const uint8_t* rgba, int x, int y, int width, int height) {
    const int sx = int(m_stored.origin.x), sy = int(m_stored.origin.y);
    if (!m_name || !rgba || x < sx || y < sy || width <= 0 || height <= 0 ||
        x + width > sx + int(m_stored.size.width) || y + height > sy + int(m_stored.size.height))
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Picture pixels become texels of the stored part: with a part stored at (9, 4), a write at
    // (12, 10) lands on texel (3, 6).
    detail::writeTexels(x - sx, y - sy, width, height, rgba, m_order);
    Renderer::noteContentChange();
    // The new pixels are not scanned, so nothing found at load can be relied on. Keeping the old
    // records could draw transparent pixels unblended or leave out new visible ones.
    m_opaque = false;
    m_opaqueBox = Rect();
    m_visibleParts.clear();
    m_visible = m_stored;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    // Set even without a GL texture: upload passes it to createTexture, so a choice made before
    // loading still counts.
    m_smooth = true;
    if (!m_name) return;
    Renderer::noteContentChange();
    // The texture bound to unit 0 is replaced and not restored.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    m_smooth = false;
    if (!m_name) return;
    // Sampling changes pixels on screen though no texel does, so a frame with the same queue must
    // not pass for unchanged.
    Renderer::noteContentChange();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace engine
