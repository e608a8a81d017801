/*
 * Creates, fills, reads back and deletes the textures and framebuffers the render classes use.
 * Pixels are RGBA on the caller's side whatever order a texture stores: writing swaps red and blue
 * for BGRA textures, and reading swaps them back unless told not to. Each creation and deletion is
 * also counted, so an object made here must be deleted here for the totals to hold. Creating a
 * texture leaves it bound on unit 0, while creating or reading a framebuffer by name restores the
 * previous framebuffer binding.
 */
#include "engine/render/GLHelpers.h"

#include "engine/base/Log.h"
#include "engine/render/GLLimits.h"
#include "engine/render/GLStats.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

namespace {

/// RGBA to BGRA or back (`to` may be `from`), a pixel a word: what a compiler turns into
/// vector code, unlike swapping bytes one by one.
void swapRedAndBlue(const uint8_t* from, uint8_t* to, size_t pixels) {
    // Green and alpha stay, red and blue trade places. On a little-endian machine the bytes 11 22
    // 33 FF load as 0xFF332211, become 0xFF112233 and are stored as 33 22 11 FF. Going through
    // memcpy allows any alignment, and loading the whole pixel before storing is what lets both
    // pointers be the same.
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t p;
        std::memcpy(&p, from + i * 4, 4);
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(to + i * 4, &p, 4);
    }
}

GLenum glFormat(TexelOrder order) { return order == TexelOrder::Bgra ? GL_BGRA_EXT : GL_RGBA; }

} // namespace

void readBoundPixels(int width, int height, uint8_t* rgba, bool redBlueAsStored) {
    // Rows must come without padding: an alignment of 8 left by other code would stretch a 3-pixel
    // row from 12 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read in the GL's own order (BGRA for a BGRA texture): the driver then copies rows,
    // where asking for RGBA costs a conversion per pixel; the swap here is far cheaper.
    GLint format = 0, type = 0;
    // ES 2 promises RGBA bytes plus one more pair that depends on the bound framebuffer, so this
    // is asked at each read. BGRA is requested only when the driver names exactly that pair.
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    if (format != GL_BGRA_EXT || type != GL_UNSIGNED_BYTE) {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    glReadPixels(0, 0, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, rgba);
    if (!redBlueAsStored) swapRedAndBlue(rgba, rgba, static_cast<size_t>(width) * height);
}

Image* readBoundFramebuffer(int width, int height) {
    // The caller owns the result. An empty or negative size gives an image without pixels, not
    // null.
    auto* image = new Image();
    if (width <= 0 || height <= 0) return image;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    readBoundPixels(width, height, pixels.data());
    image->initWithRawData(std::move(pixels), width, height, true); // no second copy of a screen
    // GL's row 0 is the bottom one.
    image->flipVertically();
    return image;
}

TexelOrder preferredTexelOrder() { return GLLimits::current().bgraTextures ? TexelOrder::Bgra : TexelOrder::Rgba; }

void writeTexels(int x, int y, int width, int height, const uint8_t* rgba, TexelOrder order) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (order == TexelOrder::Rgba) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // Swapped in strips of rows, so a large picture needs no second copy of itself.
    const int rowsPerStrip = std::max(1, (256 * 1024) / (width * 4));
    // A strip holds up to 256 KiB, and at least one row however wide the picture. At width 1000
    // that is 262144 / 4000 = 65 rows, so a height of 200 goes up as 65, 65, 65 and 5. A short
    // picture gets a buffer of just its own height. The width must be above 0, as it divides.
    std::vector<uint8_t> strip(static_cast<size_t>(width) * std::min(rowsPerStrip, height) * 4);
    for (int row = 0; row < height; row += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, height - row);
        swapRedAndBlue(rgba + static_cast<size_t>(row) * width * 4, strip.data(), static_cast<size_t>(rows) * width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + row, width, rows, GL_BGRA_EXT, GL_UNSIGNED_BYTE, strip.data());
    }
}

uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth, TexelOrder order) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    countGLObjects(1, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2 wants the internal format and the data format to be equal, so one value serves for
    // both.
    const GLenum format = glFormat(order);
    // RGBA pixels go up with the allocation. For BGRA only the storage is made here, and
    // writeTexels() fills it in swapped strips. Without pixels the contents are undefined until
    // something is drawn or written.
    const bool direct = rgba && order == TexelOrder::Rgba;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, direct ? rgba : nullptr);
    if (rgba && !direct) writeTexels(0, 0, width, height, rgba, order);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Must be set: GL's default minifying filter expects mipmaps, and a texture with this single
    // level would then sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Non-power-of-two textures in ES 2 must clamp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void deleteTexture(uint32_t name) {
    // GL ignores name 0 by itself, but the count must not drop for it.
    if (!name) return;
    GLuint n = name;
    glDeleteTextures(1, &n);
    countGLObjects(-1, 0, 0, 0);
}

uint32_t createFramebuffer(uint32_t texture) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    if (!fbo) return 0;
    countGLObjects(0, 0, 1, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The check applies to the bound framebuffer, so its answer is kept before the old binding
    // returns, which happens on success and failure alike.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Render target: framebuffer incomplete (0x%04X)", status);
        // Goes through the counting delete to undo the count above. The texture remains the
        // caller's.
        deleteFramebuffer(fbo);
        return 0;
    }
    return fbo;
}

void deleteFramebuffer(uint32_t fbo) {
    if (!fbo) return;
    GLuint n = fbo;
    glDeleteFramebuffers(1, &n);
    countGLObjects(0, 0, -1, 0);
}

int currentFramebuffer() {
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    return fbo;
}

Image* readFramebuffer(uint32_t fbo, int width, int height) {
    const GLint previous = currentFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    Image* image = readBoundFramebuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

} // namespace detail
} // namespace engine
