#include "framework/painting/ScribbleShader.h"

namespace kids {

// Target coordinates run to a few hundred pixels; mediump (fp16 on phones) would blur
// them, so ask for highp wherever the fragment stage has it.
const char* const ScribbleShader_frag =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D s_texture_brush;\n"
    "uniform vec2 v_texSize_brush;\n"
    "uniform float f_alpha_value_brush;\n"
    "uniform sampler2D s_texture_target;\n"
    "uniform vec2 v_texSize_target;\n"
    "uniform float f_alpha_value_target;\n"
    "uniform vec2 v_texCoord_target;\n"
    "uniform int v_solid_brush;\n"
    "void main() {\n"
    "    vec4 brush = texture2D(s_texture_brush, v_texCoord);\n"
    "    if (brush.a <= f_alpha_value_brush) discard;\n"
    "    vec2 coord = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;\n"
    "    vec4 target = texture2D(s_texture_target, coord);\n"
    "    if (target.a < f_alpha_value_target) discard;\n"
    "    vec4 color = v_fragmentColor * target;\n"
    "    if (v_solid_brush != 0) {\n"
    "        gl_FragColor = color;\n"
    "    } else {\n"
    "        gl_FragColor = vec4(color.rgb, color.a * length(v_texCoord) / 2.0);\n"
    "    }\n"
    "}\n";

} // namespace kids
