/*
 * Copies a texture's pixels to memory by attaching it to a temporary framebuffer, reading that,
 * then restoring the caller's binding.
 */
#include "engine/render/PixelReadback.h"

#include "engine/base/Log.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

namespace engine {

bool readTexturePixels(const Texture2D* texture, std::vector<uint8_t>& out, bool redBlueAsStored) {
    if (!texture || texture->getName() == 0 || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        log("readTexturePixels: no texture to read");
        return false;
    }
    // What GL holds: a trimmed picture's stored part only.
    const int width = static_cast<int>(texture->getStoredRect().size.width);
    const int height = static_cast<int>(texture->getStoredRect().size.height);
    // Saved before the binding changes, so the caller's render target can be put back.
    const GLint previous = detail::currentFramebuffer();
    const uint32_t fbo = detail::createFramebuffer(texture->getName());
    if (!fbo) return false; // logged by createFramebuffer
    // Resized only once the framebuffer exists, so a failed call leaves out untouched.
    out.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    detail::readBoundPixels(width, height, out.data(), redBlueAsStored);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Deleted after the rebind, as deleting a bound framebuffer resets the binding to 0.
    detail::deleteFramebuffer(fbo);
    return true;
}

} // namespace engine
