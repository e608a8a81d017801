#pragma once
#include <string>

namespace engine {

/// The GL_VERSION string of the current context, e.g. "OpenGL ES 3.2 Mesa 22.3.6"; empty without one.
/// With GLContext::getRendererName() it names what drew a frame, for results that depend on the driver.
std::string getGLVersionString();

} // namespace engine
