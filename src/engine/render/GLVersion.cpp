/*
 * Reads the GL's version text, first checking for a current context because glGetString needs one.
 */
#include "engine/render/GLVersion.h"

#include "engine/render/GLContext.h"

#include <GLES2/gl2.h>

namespace engine {

std::string getGLVersionString() {
    if (!GLContext::isAnyCurrent()) return "";
    const GLubyte* version = glGetString(GL_VERSION);
    return version ? reinterpret_cast<const char*>(version) : "";
}

} // namespace engine
