/*
 * Compiles and links shader programs, keeps their uniform values and hands programs out by name.
 * Objects made from identical sources share one linked GL program through a map of weak pointers,
 * while each has its own uniform values. Setters only record a value; use() makes the program
 * current and sends all that the shader has. It sends them every time, because another object
 * sharing the GL program may have changed them since. A current GL context is needed to create,
 * use and destroy programs.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

namespace engine {

namespace stockshader {
// There is no model matrix here: positions must already be in the space that u_projection maps
// from.
const char* const kPositionTextureColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_projection;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_projection * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// The vertex colour multiplies the texel, so a colour of all ones shows the picture unchanged.
const char* const kPositionTextureColorFrag =
    "precision mediump float;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
    "}\n";
} // namespace stockshader

namespace {

// Holds the latest failure, and is emptied by the next successful createWithByteArrays().
std::string g_lastErrorLog;

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. Keeping at
    // least one zeroed byte makes the text a valid empty string in that case.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it must be copied before the shader is deleted.
        g_lastErrorLog = shaderLog(shader);
        log("GLProgram: %s shader failed to compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            g_lastErrorLog.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const std::string& GLProgram::getLastErrorLog() { return g_lastErrorLog; }

// Linked programs by their sources. The pointers are weak so that the map itself keeps no GL
// program alive.
std::map<std::string, std::weak_ptr<GLProgram::Linked>>& GLProgram::linkedPrograms() {
    // Never destroyed: programs may go during static destruction.
    static auto* programs = new std::map<std::string, std::weak_ptr<Linked>>();
    return *programs;
}

// Owns one GL program, deleted when the last GLProgram sharing it goes. It keeps its own map key
// so that it can remove its entry.
struct GLProgram::Linked {
    uint32_t name = 0;
    std::string sources;
    ~Linked() {
        glDeleteProgram(name);
        detail::countGLObjects(0, 0, 0, -1);
        auto it = linkedPrograms().find(sources);
        // When this runs the last shared pointer is gone, so its own entry reads as expired. An
        // entry that holds a living program for the same sources is left alone.
        if (it != linkedPrograms().end() && it->second.expired()) linkedPrograms().erase(it);
    }
};

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        g_lastErrorLog = "missing shader source";
        log("GLProgram: missing shader source");
        return nullptr;
    }
    // The zero byte marks where one source ends: without it "ab" + "c" and "a" + "bc" would give
    // the same key. Neither source can contain one, being a C string.
    std::string sources = std::string(vertexSource) + '\0' + fragmentSource;
    std::shared_ptr<Linked> linked;
    auto found = linkedPrograms().find(sources);
    // Gives null when the program behind the entry has already gone, and a new one is then linked.
    if (found != linkedPrograms().end()) linked = found->second.lock();
    if (!linked) {
        const GLuint name = link(vertexSource, fragmentSource);
        if (!name) return nullptr;
        linked = std::make_shared<Linked>();
        linked->name = name;
        linked->sources = sources;
        detail::countGLObjects(0, 0, 0, 1);
        linkedPrograms()[std::move(sources)] = linked;
    }
    g_lastErrorLog.clear();
    return engine::create<GLProgram>([&](GLProgram* p) {
        p->m_linked = linked;
        p->m_program = linked->name;
        // A location is -1 when the linked shader has no such uniform in use; use() then skips it.
        p->m_projectionLocation = glGetUniformLocation(linked->name, "u_projection");
        p->m_textureLocation = glGetUniformLocation(linked->name, "u_texture");
        return true;
    });
}

uint32_t GLProgram::link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    if (!vs) return 0;
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixed locations: the renderer sets its attribute pointers once for every program.
    glBindAttribLocation(program, attribute::kPosition, "a_position");
    glBindAttribLocation(program, attribute::kColor, "a_color");
    glBindAttribLocation(program, attribute::kTexCoord, "a_texCoord");
    // Attribute bindings take effect only at linking, so they have to come before this.
    glLinkProgram(program);
    // The program still holds both shaders, so this only marks them: they go when it does, and
    // neither path below has to clean them up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        g_lastErrorLog = text.data();
        log("GLProgram: program failed to link: %s", g_lastErrorLog.c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLProgram::~GLProgram() = default;

// Remembers misses (-1) as well, so an absent uniform costs one GL query, not one per draw. The
// answers stay good because the program is not linked again.
int GLProgram::locationOf(const std::string& name) const {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    const int location = glGetUniformLocation(m_program, name.c_str());
    m_locations[name] = location;
    return location;
}

// A uniform that is declared but has no effect on the result may be dropped by the shader compiler
// and then counts as absent.
bool GLProgram::hasUniform(const std::string& name) const { return locationOf(name) >= 0; }

// Every setter comes through here. A first use of a name adds an entry, even when the shader has
// no such uniform; use() passes over those.
detail::UniformValue& GLProgram::slot(const std::string& name) {
    // A uniform drawn with later may change pixels the frame's signature cannot see.
    Renderer::noteContentChange();
    return m_uniforms[name];
}

void GLProgram::setUniformInt(const std::string& name, int value) {
    auto& u = slot(name);
    u.type = detail::UniformValue::Type::Int;
    u.i = value;
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
    auto& u = slot(name);
    u.type = detail::UniformValue::Type::Float;
    u.f[0] = value;
}

void GLProgram::setUniformVec2(const std::string& name, const Vec2& value) {
    auto& u = slot(name);
    u.type = detail::UniformValue::Type::Vec2;
    u.f[0] = value.x;
    u.f[1] = value.y;
}

void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    auto& u = slot(name);
    u.type = detail::UniformValue::Type::Vec4;
    u.f[0] = x;
    u.f[1] = y;
    u.f[2] = z;
    u.f[3] = w;
}

void GLProgram::setUniformVec4(const std::string& name, const Color4F& value) {
    setUniformVec4(name, value.r, value.g, value.b, value.a);
}

void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    auto& u = slot(name);
    // Unit 0 is kept for u_texture, so 0 here means no unit given yet. A name takes the next unit
    // the first time and keeps it while it holds a texture, so changing the picture every frame
    // uses up no more units.
    if (u.type != detail::UniformValue::Type::Texture || u.unit == 0) u.unit = m_nextUnit++;
    u.type = detail::UniformValue::Type::Texture;
    // The program samples it in whole-picture coordinates.
    TextureCache::getInstance().makeWhole(texture);
    u.texture = texture;
}

// Only points the sampler at a unit: use() sends the number, and binding a texture there is up to
// the caller. Any texture recorded under this name is let go.
void GLProgram::setUniformSampler(const std::string& name, int unit) {
    auto& u = slot(name);
    u.texture = nullptr;
    u.type = detail::UniformValue::Type::Int;
    u.i = unit;
}

void GLProgram::use(const float projection[16]) {
    // Must come first, as the glUniform calls write to the program in use.
    glUseProgram(m_program);
    if (m_projectionLocation >= 0) glUniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, projection);
    if (m_textureLocation >= 0) glUniform1i(m_textureLocation, 0);
    // Sent after the defaults above, so a u_texture set by name wins over unit 0.
    for (const auto& entry : m_uniforms) {
        const int location = locationOf(entry.first);
        if (location < 0) continue;
        const detail::UniformValue& u = entry.second;
        switch (u.type) {
        case detail::UniformValue::Type::Int: glUniform1i(location, u.i); break;
        case detail::UniformValue::Type::Float: glUniform1f(location, u.f[0]); break;
        case detail::UniformValue::Type::Vec2: glUniform2f(location, u.f[0], u.f[1]); break;
        case detail::UniformValue::Type::Vec4: glUniform4f(location, u.f[0], u.f[1], u.f[2], u.f[3]); break;
        case detail::UniformValue::Type::Texture:
            glActiveTexture(GL_TEXTURE0 + u.unit);
            // With no texture the unit is cleared, so the shader does not sample what an earlier
            // draw left there.
            glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
            glUniform1i(location, u.unit);
            // Back to unit 0, so that later binds do not replace the texture just placed.
            glActiveTexture(GL_TEXTURE0);
            break;
        }
    }
}

GLProgramCache& GLProgramCache::getInstance() {
    static GLProgramCache* cache = new GLProgramCache(); // lives to process exit, like the GL context
    return *cache;
}

GLProgramCache::~GLProgramCache() { removeAll(); }

// A null program removes the name.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (program) {
        m_programs[name] = program;
    } else {
        m_programs.erase(name);
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
    auto it = m_programs.find(name);
    if (it != m_programs.end()) return it->second;
    // The stock program is made at its first request and stored under both names, so a uniform set
    // through one shows under the other. A failure is not stored, and the next request tries
    // again. Other names give null unless they were added.
    if (name == stockshader::kPositionTextureColor || name == stockshader::kPositionTextureColorNoMVP) {
        GLProgram* program = GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert,
                                                             stockshader::kPositionTextureColorFrag);
        if (!program) return nullptr;
        addGLProgram(program, stockshader::kPositionTextureColor);
        addGLProgram(program, stockshader::kPositionTextureColorNoMVP);
        return program;
    }
    return nullptr;
}

// Stock programs come back at the next request, as new objects with no uniforms recorded. If some
// other GLProgram still holds the same linked program, that one is reused without compiling.
void GLProgramCache::removeAll() { m_programs.clear(); }

} // namespace engine
