#pragma once
#include <cstdint>

namespace engine {

/// The oldest GL error flag not yet read (GL_NO_ERROR, 0, when none), cleared as it is read.
/// For code outside src/engine/render/ that must report errors right after a GL step.
uint32_t popGLError();

} // namespace engine
