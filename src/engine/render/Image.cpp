/*
 * Turns PNG and JPEG bytes into one tightly packed RGBA buffer and back. The load entry points
 * clear the image first, then a decoder checks the declared size, decodes into a local buffer and
 * moves it into the members only on success, so a refused picture leaves the image empty. The
 * raw-data entry points skip the decoders and check only their arguments. Both libjpeg paths share
 * an error handler that jumps back into the calling function. Saving encodes to memory first and
 * then hands the bytes to FileUtils.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLLimits.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace engine {

namespace {

// The suffix must be given in lower case, because only the characters of s are folded, and only A
// to Z. "photo.JPG" matches ".jpg".
bool endsWithNoCase(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to mgr, and the error callback
    // casts it to the whole JpegError to reach jump.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Lands in the setjmp of whichever function is using cinfo, which then sees 1 instead of 0. The
// jump buffer must be set before a libjpeg call can fail.
void jpegErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// Drops warnings and trace messages. Fatal errors go through error_exit instead, so they still end
// the decode or encode.
void jpegSilence(j_common_ptr, int) {}

// Large enough for any picture the game uses, small enough that a corrupt header can't ask for gigabytes.
constexpr int kMaxDimension = 16384;
// 64 MB of RGBA: a lying header costs at most this before the decoder finds out.
constexpr uint64_t kMaxDecodedPixels = 4096ull * 4096ull;

const char* const kNotAPicture = "not a PNG or JPEG picture I can decode";

} // namespace

bool Image::initWithImageFile(const std::string& fullPath) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    // An empty file counts as unreadable too, so the decoders are not tried on it.
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", fullPath.c_str());
        m_data.clear();
        m_width = m_height = 0;
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: \"%s\" is %s", fullPath.c_str(), m_loadError.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* bytes, size_t length) {
    m_data.clear();
    m_width = m_height = 0;
    m_premultiplied = false;
    m_loadError.clear();
    // Four bytes are enough to choose the decoder; libpng checks the full eight-byte signature
    // itself.
    static const uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};
    bool ok = false;
    if (bytes && length >= 4 && std::memcmp(bytes, kPngSignature, 4) == 0) {
        ok = loadPng(bytes, length);
    } else if (bytes && length >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        ok = loadJpeg(bytes, length);
    }
    // A size refusal has already stored its own reason, which must survive; other failures get the
    // general phrase.
    if (!ok && m_loadError.empty()) m_loadError = kNotAPicture;
    return ok;
}

// Both the sides and the total are limited: 16384x16384 fails on the pixel total even where the GL
// allows that side, while 8192x2048 is exactly the total and passes. The 64-bit arguments keep the
// product from overflowing for the 32-bit sizes the decoders pass.
bool Image::sizeAllowed(uint64_t width, uint64_t height) {
    const int glSide = GLLimits::current().maxTextureSize;
    // A GL limit of zero or less counts as unknown and leaves the engine's own maximum in force.
    const uint64_t side = static_cast<uint64_t>(glSide > 0 ? std::min(kMaxDimension, glSide) : kMaxDimension);
    if (width > 0 && height > 0 && width <= side && height <= side && width * height <= kMaxDecodedPixels) {
        return true;
    }
    m_loadError = "a " + std::to_string(width) + "x" + std::to_string(height) +
                  " picture, larger than the engine takes (at most " + std::to_string(side) + " pixels a side and " +
                  std::to_string(kMaxDecodedPixels) + " pixels)";
    return false;
}

bool Image::loadPng(const uint8_t* bytes, size_t length) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, length)) return false;
    if (!sizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the bytes from the format. It also makes libpng
    // expand grey, palette and alpha-less pictures to four channels.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> data(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, top row first, which is the layout Image
    // keeps.
    if (!png_image_finish_read(&png, nullptr, data.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    m_width = static_cast<int>(png.width);
    m_height = static_cast<int>(png.height);
    m_data = std::move(data);
    return true;
}

bool Image::initWithJpegDataScaled(const uint8_t* bytes, size_t length, int boxWidth, int boxHeight) {
    m_data.clear();
    m_width = m_height = 0;
    m_premultiplied = false;
    m_loadError.clear();
    const bool ok = bytes && length >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && boxWidth > 0 && boxHeight > 0 &&
                    loadJpeg(bytes, length, boxWidth, boxHeight);
    if (!ok && m_loadError.empty()) m_loadError = kNotAPicture;
    return ok;
}

bool Image::loadJpeg(const uint8_t* bytes, size_t length, int boxWidth, int boxHeight) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> row;
    // Returns 0 when first called; a libjpeg error brings control back here with 1, and the
    // decoder's memory is released before failing.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(bytes), static_cast<unsigned long>(length));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Checked before the decoder sets up its buffers for the declared size.
    if (!sizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // libjpeg converts greyscale and YCbCr to RGB. It has no conversion from CMYK to RGB, so such
    // a file ends in the error path.
    cinfo.out_color_space = JCS_RGB;
    if (boxWidth > 0 && boxHeight > 0 && cinfo.image_width > 0 && cinfo.image_height > 0) {
        // The fit's scale, rounded up to the next eighth: the picture never shows enlarged.
        const double fit = std::min(double(boxWidth) / cinfo.image_width, double(boxHeight) / cinfo.image_height);
        // For a 1000x800 picture and a 300x300 box, fit is 0.3, times 8 is 2.4, rounded up to 3:
        // decoded at 3/8, 375x300. The 1e-9 keeps rounding noise just above a whole eighth from
        // costing a step, and the clamp to 8 prevents enlarging.
        cinfo.scale_num = static_cast<unsigned>(std::clamp(int(std::ceil(fit * 8.0 - 1e-9)), 1, 8));
        cinfo.scale_denom = 8;
    }
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    // The output size is known only after the start call. Three components are required because
    // row holds three bytes per pixel.
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    rgba.resize(static_cast<size_t>(w) * h * 4);
    row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint8_t* out = &rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    m_width = w;
    m_height = h;
    m_data = std::move(rgba);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

// The size must match exactly. On refusal neither the caller's vector nor the image is changed.
bool Image::initWithRawData(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_data = std::move(rgba);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    return saveToFile(path, endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg"));
}

bool Image::encode(bool asJpeg, std::vector<uint8_t>& out) const {
    out.clear();
    if (m_data.empty()) return false;
    if (asJpeg) {
        jpeg_compress_struct cinfo;
        JpegError err;
        cinfo.err = jpeg_std_error(&err.mgr);
        err.mgr.error_exit = jpegErrorExit;
        err.mgr.emit_message = jpegSilence;
        // Null with size 0 makes libjpeg allocate and grow the buffer itself; it comes from
        // malloc, so the caller must free it.
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        std::vector<uint8_t> row(static_cast<size_t>(m_width) * 3);
        if (setjmp(err.jump)) {
            jpeg_destroy_compress(&cinfo);
            std::free(buffer);
            return false;
        }
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = static_cast<JDIMENSION>(m_width);
        cinfo.image_height = static_cast<JDIMENSION>(m_height);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // Needs in_color_space to be set already, and must precede the quality call because it
        // resets the quality to its default.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            const uint8_t* in = &m_data[static_cast<size_t>(cinfo.next_scanline) * m_width * 4];
            for (int x = 0; x < m_width; ++x) {
                row[x * 3 + 0] = in[x * 4 + 0];
                row[x * 3 + 1] = in[x * 4 + 1];
                row[x * 3 + 2] = in[x * 4 + 2];
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        // Copied only after finishing, since that call flushes the last bytes and settles the
        // final buffer and size.
        out.assign(buffer, buffer + size);
        std::free(buffer);
        return true;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(m_width);
    png.height = static_cast<png_uint_32>(m_height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second call writes the file into
    // out.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, m_data.data(), 0, nullptr)) return false;
    out.resize(size);
    const bool ok = png_image_write_to_memory(&png, out.data(), &size, 0, m_data.data(), 0, nullptr) != 0;
    png_image_free(&png);
    out.resize(ok ? size : 0);
    return ok;
}

bool Image::saveToFile(const std::string& path, bool asJpeg) const {
    std::vector<uint8_t> bytes;
    if (!encode(asJpeg, bytes)) {
        log("Image: cannot encode a %dx%d picture for \"%s\"", m_width, m_height, path.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(bytes, path);
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    // Row-major, four bytes a pixel: (2, 1) in a picture 10 wide starts at byte (10 + 2) * 4 = 48.
    const uint8_t* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Stores the colour as given, so on a premultiplied image the caller passes premultiplied values.
// Points outside the picture are ignored.
void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::premultiplyAlpha() {
    if (m_premultiplied) return;
    for (size_t i = 0; i + 3 < m_data.size(); i += 4) {
        const unsigned a = m_data[i + 3];
        // Adding 127 rounds to nearest: 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain
        // division would give 1.
        for (int k = 0; k < 3; ++k) m_data[i + k] = static_cast<uint8_t>((m_data[i + k] * a + 127) / 255);
    }
    m_premultiplied = true;
}

void Image::flipVertically() {
    const size_t stride = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> tmp(stride);
    // The middle row of an odd height stays put, and an empty image never enters the loop.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &m_data[top * stride];
        uint8_t* b = &m_data[bottom * stride];
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}

} // namespace engine
