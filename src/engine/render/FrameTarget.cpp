/*
 * Draws a frame into an off-screen texture, then shows it in the window or reads it back. The
 * texture may be smaller than the frame asked for, and drawScaled stretches it to the wanted size
 * in both cases. A frame runs from bind through the drawing to presentTo or readPixels, and all of
 * them need the GL context to be current.
 */
#include "engine/render/FrameTarget.h"

#include "engine/base/Log.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/GLLimits.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStats.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

const char* const kPresentVert =
    "attribute vec2 a_position;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    v_texCoord = a_position * 0.5 + 0.5;\n"
    "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
    "}\n";
// Alpha is forced to 1, so see-through parts of the frame can't make the window or a scaled
// read-back transparent.
const char* const kPresentFrag =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); }\n";

} // namespace

FrameTarget::FrameTarget(int pixelWidth, int pixelHeight)
    : m_width(std::max(1, pixelWidth)), m_height(std::max(1, pixelHeight)) {
    // Past the GL's limits a driver may fail late or draw nothing at all: refuse first (the
    // frame's own size, which a read-back is made at).
    if (!GLLimits::queryCurrentContext().fitsFrame(m_width, m_height, m_error)) {
        log("FrameTarget: %s", m_error.c_str());
        return;
    }
    // One factor for both sides keeps the proportions, and the 1.0 means a frame is never
    // enlarged. At 0.5 a frame of 801x600 is drawn at 401x300.
    const double scale = std::min({1.0, double(kMaxDrawnShortSide) / std::min(m_width, m_height),
                                   double(kMaxDrawnLongSide) / std::max(m_width, m_height)});
    // Adding 0.5 rounds to nearest; the lower bound keeps a very thin frame from shrinking to no
    // pixels.
    m_drawnWidth = std::max(1, int(m_width * scale + 0.5));
    m_drawnHeight = std::max(1, int(m_height * scale + 0.5));
    m_texture = detail::createTexture(m_drawnWidth, m_drawnHeight, nullptr, true, detail::preferredTexelOrder());
    if (m_texture) m_fbo = detail::createFramebuffer(m_texture);
    if (!m_fbo) {
        m_error = "the GL could not make a " + std::to_string(m_width) + "x" + std::to_string(m_height) + " frame";
        log("FrameTarget: %s", m_error.c_str());
    }
}

FrameTarget::~FrameTarget() {
    detail::deleteFramebuffer(m_fbo);
    detail::deleteTexture(m_texture);
}

void FrameTarget::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_drawnWidth, m_drawnHeight);
}

Image* FrameTarget::readPixels() {
    const GLint previous = detail::currentFramebuffer();
    Image* image = nullptr;
    if (m_drawnWidth == m_width && m_drawnHeight == m_height) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        image = detail::readBoundFramebuffer(m_width, m_height);
    } else {
        // Scaled up into a frame of the asked size made for this read only.
        GLint viewport[4];
        // drawScaled sets its own viewport, so the caller's is kept and put back after the read.
        glGetIntegerv(GL_VIEWPORT, viewport);
        const uint32_t texture =
            detail::createTexture(m_width, m_height, nullptr, false, detail::preferredTexelOrder());
        const uint32_t fbo = texture ? detail::createFramebuffer(texture) : 0;
        if (fbo) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            // A scissor box left by earlier drawing would cut off part of the copy.
            glDisable(GL_SCISSOR_TEST);
            drawScaled(0, 0, m_width, m_height);
            image = detail::readBoundFramebuffer(m_width, m_height);
        }
        detail::deleteFramebuffer(fbo);
        detail::deleteTexture(texture);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    // Put back even when no image could be made, so the caller goes on drawing where it was.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

void FrameTarget::presentTo(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor test limits glClear as well, so it must be off for the bars around the picture
    // to turn black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // The smaller ratio makes the whole frame fit. 800x600 in a 1000x600 window gives min(1.25, 1)
    // = 1, so x = 100 and a bar of 100 pixels on each side.
    const float scale =
        std::min(static_cast<float>(windowWidth) / m_width, static_cast<float>(windowHeight) / m_height);
    const int w = static_cast<int>(m_width * scale + 0.5f), h = static_cast<int>(m_height * scale + 0.5f);
    drawScaled((windowWidth - w) / 2, (windowHeight - h) / 2, w, h);
    glViewport(0, 0, windowWidth, windowHeight);
}

// Draws into whatever framebuffer is bound, so the caller binds the target first; it must not be
// m_fbo, whose texture is being read here.
void FrameTarget::drawScaled(int x, int y, int w, int h) {
    // Made on first use: a host that never presents nor reads a scaled frame never compiles it.
    if (!m_presenter) m_presenter = GLProgram::createWithByteArrays(kPresentVert, kPresentFrag);
    // Without a working shader nothing is drawn, and presentTo then leaves the window black.
    if (!m_presenter) return;
    glViewport(x, y, w, h);
    // Two triangles as a strip: bottom left, bottom right, top left, top right. The vertex shader
    // turns -1 and 1 into texture coordinates 0 and 1.
    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const float kNoProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_presenter->use(kNoProjection); // points u_texture at unit 0
    // With a buffer bound, the corners pointer below would be taken as an offset into it instead
    // of an address.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The picture replaces what is there; blending would mix it with the old contents.
    glDisable(GL_BLEND);
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(attribute::kPosition);
    // The renderer caches GL state; tell it nothing survived.
    glUseProgram(0);
}

// Blocks until the GL has carried out all commands given so far.
void FrameTarget::endFrame() { glFinish(); }

} // namespace engine
