/*
 * Opens an OpenGL ES 2 context on EGL's surfaceless platform and ties its lifetime to a GLContext
 * object. Creation goes through display, API, config and context in that order, and stores each
 * handle once it is usable, so an early return lets the destructor undo just the steps that
 * worked. The list of live contexts supplies the share group for the next one and tells the
 * destructor when the display may be closed. That list has no lock, so contexts must not be made
 * or destroyed on two threads at once.
 */
#include "engine/render/GLContext.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace detail {
struct GLContextHandles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};
} // namespace detail

namespace {
// Live contexts: the first is the share group of later ones, and the display is
// terminated only with the last (terminating it would kill the others).
std::vector<detail::GLContextHandles*> g_live;
} // namespace

GLContext::GLContext() : m_handles(std::make_unique<detail::GLContextHandles>()) {}

GLContext::~GLContext() {
    // Taken out before the emptiness test below, so the last context sees an empty list. One that
    // failed before joining removes nothing here, and the display stays open for the others.
    g_live.erase(std::remove(g_live.begin(), g_live.end(), m_handles.get()), g_live.end());
    if (m_handles->display != EGL_NO_DISPLAY) {
        // EGL only marks a context for deletion while it is current, so it is released first to be
        // freed at once. This sees the calling thread's context only.
        if (eglGetCurrentContext() == m_handles->context)
            eglMakeCurrent(m_handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_handles->context != EGL_NO_CONTEXT) eglDestroyContext(m_handles->display, m_handles->context);
        if (g_live.empty()) eglTerminate(m_handles->display);
    }
}

bool GLContext::isAnyCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

std::unique_ptr<GLContext> GLContext::createSurfaceless() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("GLContext: eglGetPlatformDisplayEXT is not available");
        return nullptr;
    }
    std::unique_ptr<GLContext> ctx(new GLContext());
    // The default display, spelled as the null pointer this call takes on every EGL's headers
    // (EGL_DEFAULT_DISPLAY is an int on some).
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        log("GLContext: cannot open the surfaceless EGL display (0x%04X)", eglGetError());
        return nullptr;
    }
    ctx->m_handles->display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("GLContext: eglBindAPI(EGL_OPENGL_ES_API) failed (0x%04X)", eglGetError());
        return nullptr;
    }
    // The surface type is spelled out because EGL's default asks for window support, which a
    // platform without windows does not offer. The channel sizes are minimums.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when nothing matches, hence the test of the count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        log("GLContext: no EGL config for OpenGL ES 2 (0x%04X)", eglGetError());
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext share = EGL_NO_CONTEXT;
    for (const detail::GLContextHandles* other : g_live)
        if (other->display == display) share = other->context;
    EGLContext context = eglCreateContext(display, config, share, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log("GLContext: eglCreateContext failed (0x%04X)", eglGetError());
        return nullptr;
    }
    ctx->m_handles->context = context;
    // Listed before it is made current: if that fails, the destructor takes it out again.
    g_live.push_back(ctx->m_handles.get());
    if (!ctx->makeCurrent()) return nullptr;
    return ctx;
}

bool GLContext::makeCurrent() {
    if (!eglMakeCurrent(m_handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_handles->context)) {
        log("GLContext: eglMakeCurrent failed (0x%04X)", eglGetError());
        return false;
    }
    return true;
}

std::string GLContext::getRendererName() const {
    // Answers for whichever context is current, not necessarily this one. With none current the GL
    // gives null, from which no std::string may be built.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace engine
