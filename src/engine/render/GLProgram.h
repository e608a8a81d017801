#pragma once
// GLProgram: a linked vertex + fragment shader pair and its uniform values.
//
//   --- creation ---  createWithByteArrays (null and the log on failure)
//   --- uniforms ---  set by name; kept on the program and sent each time it draws
//   --- stock ---     the engine's shader sources and program names (namespace stockshader)
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Names and sources of the engine's stock shaders. GLSL ES 1.00.
namespace stockshader {
/// Sprites whose vertices arrive already transformed into world space (every quad
/// the renderer draws does): attributes a_position (vec4), a_texCoord (vec2),
/// a_color (vec4, premultiplied); uniform u_projection (mat4, set by the renderer);
/// varyings v_texCoord (vec2) and v_fragmentColor (vec4). Custom fragment shaders
/// pair with this vertex shader.
extern const char* const kPositionTextureColorVert;
/// gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord); u_texture is unit 0,
/// bound by the renderer to the quad's texture.
extern const char* const kPositionTextureColorFrag;

/// Cache name of the sprite program (the two sources above).
constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
/// Alias of the same program for code that asks for the pre-transformed form by name.
constexpr const char* kPositionTextureColorNoMVP = "ShaderPositionTextureColor_noMVP";
} // namespace stockshader

/// The attribute locations every program is linked with, so the renderer points its vertex
/// attributes once for all of them.
namespace attribute {
constexpr uint32_t kPosition = 0;
constexpr uint32_t kColor = 1;
constexpr uint32_t kTexCoord = 2;
} // namespace attribute

namespace detail {
struct UniformValue {
    enum class Type { Int, Float, Vec2, Vec4, Texture } type = Type::Int;
    float f[4] = {0, 0, 0, 0};
    int i = 0;
    RefPtr<Texture2D> texture;
    int unit = 0;
};
} // namespace detail

class GLProgram : public Ref {
public:
    ~GLProgram() override;

    // --- creation ---
    /// Compiles and links; autoreleased. On failure: null, and the compile or link log goes
    /// to engine::log and to getLastErrorLog(). Programs alive from the same two sources share
    /// one linked GL program (the driver keeps and specialises each linked program apart);
    /// each keeps its own uniform values and sends them when it draws, so a uniform one of them
    /// never sets holds what another sent last.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    /// The log of the most recent failed compile or link (empty after a success).
    static const std::string& getLastErrorLog();

    uint32_t getProgram() const { return m_program; }

    // --- uniforms ---
    /// Values are kept by name and sent when the program next draws, so they may be set at any
    /// time. Unknown names are kept and ignored by GL (hasUniform tells).
    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& value);
    /// Binds `texture` (retained) to a texture unit of its own (1 and up; unit 0 is the quad's
    /// texture) and points the sampler at it.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    /// Points a sampler at a texture unit without binding anything.
    void setUniformSampler(const std::string& name, int unit);
    bool hasUniform(const std::string& name) const;

    /// Used by the renderer: makes the program current and sends projection and uniforms.
    void use(const float projection[16]);

private:
    GLProgram() = default;
    friend struct Creation;
    struct Linked;
    /// Linked programs alive, by their two sources.
    static std::map<std::string, std::weak_ptr<Linked>>& linkedPrograms();
    /// Compiles and links the two sources: the GL name, or 0 (logged).
    static uint32_t link(const char* vertexSource, const char* fragmentSource);
    int locationOf(const std::string& name) const;
    detail::UniformValue& slot(const std::string& name);

    std::shared_ptr<Linked> m_linked;
    uint32_t m_program = 0; ///< m_linked's name
    int m_projectionLocation = -1;
    int m_textureLocation = -1;
    int m_nextUnit = 1;
    std::map<std::string, detail::UniformValue> m_uniforms;
    mutable std::map<std::string, int> m_locations;
};

/// Programs by name. Adding under an existing name replaces the old program.
class GLProgramCache {
public:
    static GLProgramCache& getInstance();

    /// Retains the program; releases the one it replaces.
    void addGLProgram(GLProgram* program, const std::string& name);
    /// Null when nothing is stored under the name. Stock programs are built on first ask.
    GLProgram* getGLProgram(const std::string& name);
    /// Drops every program (stock ones are rebuilt on the next ask); needed when the GL context goes.
    void removeAll();

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    std::map<std::string, RefPtr<GLProgram>> m_programs;
};

} // namespace engine
