/*
 * Hands one pending GL error flag to code outside.
 */
#include "engine/render/GLErrorQuery.h"

#include <GLES2/gl2.h>

namespace engine {

uint32_t popGLError() { return static_cast<uint32_t>(glGetError()); }

} // namespace engine
