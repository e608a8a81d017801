/*
 * Creates, deletes and reads back the textures and framebuffers behind the render targets.
 * Creation and deletion both report to the object counters, so the counts stay balanced only if
 * names made here are deleted here too. Framebuffer work puts the earlier binding back, while
 * creating a texture leaves the new one bound to unit 0.
 */
#include "engine/render/GLHelpers.h"

#include "engine/base/Log.h"
#include "engine/render/GLStats.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {
namespace detail {

Image* readBoundFramebuffer(int width, int height) {
    auto* image = new Image();
    // A size without pixels gives a default-made image, not null, so the caller has an object to
    // release either way.
    if (width <= 0 || height <= 0) return image;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Alignment 1 means no padding after a row, which is what the buffer of width * height * 4
    // bytes expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The last argument marks the colours as already premultiplied, so a later premultiplyAlpha()
    // leaves them alone.
    image->initWithRawData(pixels.data(), width, height, true);
    // GL's row 0 is the bottom one.
    image->flipVertically();
    return image;
}

uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    countGLObjects(1, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A null `rgba` only allocates the storage; its contents are then undefined until drawn into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The GL's default minifying filter needs mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Non-power-of-two textures in ES 2 must clamp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void deleteTexture(uint32_t name) {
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
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Render target: framebuffer incomplete (0x%04X)", status);
        // Deleting through the helper also takes back the count added above.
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
