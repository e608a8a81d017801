#pragma once

namespace kids {

/// Fragment shader of the brush painter (GLSL ES 1.00), paired with the engine's stock
/// vertex shader for already-transformed vertices. The brush picture gives each stamp
/// its shape, the target picture its colours.
extern const char* const ScribbleShader_frag;

} // namespace kids
