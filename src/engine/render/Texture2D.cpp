#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

Texture2D::~Texture2D() { detail::deleteTexture(m_name); }

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) {
        log("Texture2D: no image to upload");
        return false;
    }
    if (image->hasPremultipliedAlpha())
        return initWithData(image->getData(), image->getWidth(), image->getHeight(), true);
    Image copy;
    copy.initWithRawData(image->getData(), image->getWidth(), image->getHeight(), false);
    copy.premultiplyAlpha();
    return initWithData(copy.getData(), copy.getWidth(), copy.getHeight(), true);
}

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
    detail::deleteTexture(m_name);
    Renderer::noteContentChange();
    m_name = detail::createTexture(width, height, rgba, m_smooth);
    if (!m_name) {
        log("Texture2D: cannot create a %dx%d texture", width, height);
        m_width = m_height = 0;
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool Texture2D::updateWithData(const uint8_t* rgba, int x, int y, int width, int height) {
    if (!m_name || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width ||
        y + height > m_height)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    Renderer::noteContentChange();
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    m_smooth = true;
    if (!m_name) return;
    Renderer::noteContentChange();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    m_smooth = false;
    if (!m_name) return;
    Renderer::noteContentChange();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace engine
