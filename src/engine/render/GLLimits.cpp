/*
 * Asks the driver for its size limits and its BGRA support and keeps the answers in one record for
 * the whole process. A query overwrites that record and current() returns the same object without
 * calling the GL, so references already handed out see the newer values too.
 */
#include "engine/render/GLLimits.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {

GLLimits& stored() {
    static GLLimits limits;
    return limits;
}

/// Whether the space-separated `list` holds `name` as a whole word.
bool listsExtension(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    // A null list, as with no current context, finds nothing. Looking for "GL_A" in "GL_A_B GL_A",
    // the first hit is followed by '_' and rejected, and the search goes on to the second, which
    // ends the list.
    for (const char* at = list; at && (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

} // namespace

const GLLimits& GLLimits::queryCurrentContext() {
    GLLimits& limits = stored();
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    limits.maxTextureSize = value;
    // Reset because a failing query leaves the variable untouched; 0 then means unknown instead of
    // repeating the texture limit.
    value = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &value);
    limits.maxRenderbufferSize = value;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    limits.maxViewportWidth = viewport[0];
    limits.maxViewportHeight = viewport[1];
    limits.bgraTextures =
        listsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_EXT_texture_format_BGRA8888");
    return limits;
}

const GLLimits& GLLimits::current() { return stored(); }

bool GLLimits::fitsFrame(int width, int height, std::string& why) const {
    struct Limit {
        const char* name;
        int maxWidth, maxHeight;
    };
    // The frame is a texture drawn through a viewport; a driver may also bound it as a renderbuffer.
    for (const Limit& limit : {Limit{"texture size", maxTextureSize, maxTextureSize},
                               Limit{"renderbuffer size", maxRenderbufferSize, maxRenderbufferSize},
                               Limit{"viewport size", maxViewportWidth, maxViewportHeight}}) {
        // A limit of 0 is unknown and refuses nothing. With a texture limit of 4096, a 5000x3000
        // frame fails on its width; the first limit passed is the one reported.
        if ((limit.maxWidth > 0 && width > limit.maxWidth) || (limit.maxHeight > 0 && height > limit.maxHeight)) {
            why = "a " + std::to_string(width) + "x" + std::to_string(height) + " frame is larger than this GL's " +
                  "maximum " + limit.name + " of " + std::to_string(limit.maxWidth) + "x" +
                  std::to_string(limit.maxHeight);
            return false;
        }
    }
    return true;
}

} // namespace engine
