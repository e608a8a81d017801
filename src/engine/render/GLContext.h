#pragma once
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct GLContextHandles;
}

/// An OpenGL ES 2 context with no window: Mesa's surfaceless EGL platform.
/// There is no default framebuffer; draw into a FrameTarget or a RenderTexture.
/// The headless host and every test process make exactly one.
class GLContext {
public:
    /// Creates the context and makes it current. Null (and one log line) when EGL refuses.
    /// Contexts made while another is alive share its textures, buffers and programs
    /// (framebuffers are never shared in ES 2: use them in the context that made them).
    static std::unique_ptr<GLContext> createSurfaceless();
    /// True when some GL context (of this class or not) is current on this thread.
    static bool isAnyCurrent();
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool makeCurrent();
    /// The GL_RENDERER string, e.g. "llvmpipe (LLVM ...)".
    std::string getRendererName() const;

private:
    GLContext();
    std::unique_ptr<detail::GLContextHandles> m_handles;
};

} // namespace engine
