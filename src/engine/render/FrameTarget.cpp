/*
 * Owns an off-screen frame, a texture with a framebuffer around it, and copies it to the window. A
 * frame is drawn after bind(), can be read back as an image, and is then scaled onto framebuffer 0
 * by presentTo() with a small shader program built on first use. Construction does not throw on
 * failure; it logs the reason and keeps it in m_error.
 */
#include "engine/render/FrameTarget.h"

#include "engine/base/Log.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/GLLimits.h"
#include "engine/render/GLStats.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// The presenting program is private to this file: it is not a scene shader and must
// survive GLProgramCache::removeAll().
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Caches the program only once it has linked; a failure returns 0 and the next call tries again.
GLuint presentProgram() {
    static GLuint program = 0;
    if (program) return program;
    // Corners run from -1 to 1, and halving plus 0.5 turns them into texture coordinates from 0 to
    // 1.
    const char* vert =
        "attribute vec2 a_position;\n"
        "varying vec2 v_texCoord;\n"
        "void main() {\n"
        "    v_texCoord = a_position * 0.5 + 0.5;\n"
        "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
        "}\n";
    // Alpha is forced to 1, so transparency left in the frame does not reach the window.
    const char* frag =
        "precision mediump float;\n"
        "uniform sampler2D u_texture;\n"
        "varying vec2 v_texCoord;\n"
        "void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); }\n";
    GLuint vs = compile(GL_VERTEX_SHADER, vert), fs = compile(GL_FRAGMENT_SHADER, frag);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect at linking, so this must come before glLinkProgram;
    // presentTo() relies on index 0.
    glBindAttribLocation(p, 0, "a_position");
    glLinkProgram(p);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    program = p;
    return program;
}

} // namespace

// Sizes are raised to at least 1, which also keeps the divisions in presentTo() defined.
FrameTarget::FrameTarget(int pixelWidth, int pixelHeight)
    : m_width(std::max(1, pixelWidth)), m_height(std::max(1, pixelHeight)) {
    // Past the GL's limits a driver may fail late or draw nothing at all: refuse first.
    if (!GLLimits::queryCurrentContext().fitsFrame(m_width, m_height, m_error)) {
        log("FrameTarget: %s", m_error.c_str());
        return;
    }
    m_texture = detail::createTexture(m_width, m_height, nullptr, true);
    if (m_texture) m_fbo = detail::createFramebuffer(m_texture);
    // One test covers both failures, because no framebuffer is attempted without a texture.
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
    glViewport(0, 0, m_width, m_height);
}

Image* FrameTarget::readPixels() {
    // Remembered and rebound afterwards, so a read in the middle of drawing does not redirect
    // later draws.
    const GLint previous = detail::currentFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    Image* image = detail::readBoundFramebuffer(m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

void FrameTarget::presentTo(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor box would also limit glClear and leave old pixels in the window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLuint program = presentProgram();
    // The window is already cleared, so without a program it simply shows black.
    if (!program || windowWidth <= 0 || windowHeight <= 0) return;
    // The smaller ratio fits the whole frame and keeps its shape. An 800x600 frame in a 1920x1080
    // window scales by 1.8 to 1440x1080, leaving black bars 240 pixels wide at each side.
    const float scale = std::min(static_cast<float>(windowWidth) / m_width, static_cast<float>(windowHeight) / m_height);
    const int w = static_cast<int>(m_width * scale + 0.5f), h = static_cast<int>(m_height * scale + 0.5f);
    glViewport((windowWidth - w) / 2, (windowHeight - h) / 2, w, h);
    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(program);
    // With no buffer bound, glVertexAttribPointer reads the corners straight from client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glDisable(GL_BLEND);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    // The renderer caches GL state; tell it nothing survived.
    glUseProgram(0);
    glViewport(0, 0, windowWidth, windowHeight);
}

// Blocks until the GL has completed every command issued so far.
void FrameTarget::endFrame() { glFinish(); }

} // namespace engine
