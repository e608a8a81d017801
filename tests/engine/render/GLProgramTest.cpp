/*
 * Checks shader programs from source to pixel: uniforms set by name, the sharing of linked
 * programs, the error log and the cache by name. The render tests use a fragment shader that
 * writes its uniforms into separate colour channels, then read back one pixel of a drawn sprite.
 * Two program objects may share one GL program while each keeps its own uniform values, so the
 * values have to be right for each sprite as it is drawn. The cache test follows reference counts
 * to show who holds a program.
 */
#include "engine/render/GLProgram.h"

#include "RenderTestSupport.h"
#include "engine/render/GLStats.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::LogCapture;
using testing_support::writeSolidPicture;

// Every kind of uniform feeds the output, so a uniform that is not sent shows in the pixel.
const char* kUniformFrag =
    "precision mediump float;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D s_extra;\n"
    "uniform vec4 u_tint;\n"
    "uniform vec2 u_pair;\n"
    "uniform float u_alpha;\n"
    "uniform int u_useExtra;\n"
    "void main() {\n"
    "    vec4 base = u_useExtra != 0 ? texture2D(s_extra, v_texCoord) : texture2D(u_texture, v_texCoord);\n"
    "    gl_FragColor = vec4(base.r * u_tint.r, u_pair.x, u_pair.y, u_alpha);\n"
    "}\n";

class ProgramRender : public FrameFixture {};

TEST_F(ProgramRender, UniformsSetByNameReachTheShader) {
    GLProgram* program = GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, kUniformFrag);
    ASSERT_NE(program, nullptr) << GLProgram::getLastErrorLog();
    Sprite* sprite = Sprite::create(writeSolidPicture("prog_red.png", 4, 4, Color4B(255, 0, 0, 255)));
    // Made with new rather than a create call, so the test owns this reference and gives it back
    // with release() at the end.
    Texture2D* black = new Texture2D();
    const uint8_t blackPixel[4] = {0, 0, 0, 255};
    black->initWithData(blackPixel, 1, 1, true);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    sprite->setGLProgram(program);
    // Without blending, the pixel read back is exactly what the shader wrote, alpha included.
    sprite->setBlendFunc(BlendFunc::disable());

    program->setUniformVec4("u_tint", 1.0f, 1.0f, 1.0f, 1.0f);
    program->setUniformVec2("u_pair", Vec2(0.0f, 1.0f));
    program->setUniformFloat("u_alpha", 1.0f);
    program->setUniformInt("u_useExtra", 0);
    program->setUniformTexture("s_extra", black);
    auto img = drawFrame([&](Renderer& r) { sprite->visit(r, AffineTransform::identity()); });
    // Red is the picture's 1 times the tint's 1, green and blue are the pair (0, 1), and alpha is
    // 1, which gives (255, 0, 255, 255).
    EXPECT_EQ(worldPixel(*img, 32, 32), Color4B(255, 0, 255, 255));

    // Changed after queueing but before executing: the values in force at render() count.
    program->setUniformInt("u_useExtra", 1);
    program->setUniformVec2("u_pair", Vec2(1.0f, 0.0f));
    img = drawFrame([&](Renderer& r) { sprite->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 32, 32), Color4B(0, 255, 0, 255)) << "sampled the extra (black) texture";
    EXPECT_TRUE(program->hasUniform("u_tint"));
    EXPECT_FALSE(program->hasUniform("no_such_uniform"));
    black->release();
}

TEST_F(ProgramRender, ProgramsOfTheSameSourcesShareOneLinkedProgramAndKeepTheirOwnUniforms) {
    // Counted before anything is made, so the check below depends on the difference and not on
    // programs that already exist.
    const int programsBefore = getGLObjectCounts().programs;
    GLProgram* first = GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, kUniformFrag);
    GLProgram* second = GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, kUniformFrag);
    GLProgram* other =
        GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, stockshader::kPositionTextureColorFrag);
    ASSERT_TRUE(first && second && other) << GLProgram::getLastErrorLog();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getProgram(), second->getProgram());
    EXPECT_NE(first->getProgram(), other->getProgram());
    // Three program objects but two more GL programs: one shared by first and second, one for
    // other.
    EXPECT_EQ(getGLObjectCounts().programs, programsBefore + 2);

    const std::string red = writeSolidPicture("prog_shared_red.png", 4, 4, Color4B(255, 0, 0, 255));
    Sprite* left = Sprite::create(red);
    Sprite* right = Sprite::create(red);
    ASSERT_TRUE(left && right);
    // The two sprites are 4 pixels wide and 32 apart, so each sampled pixel belongs to one sprite
    // only.
    const struct {
        Sprite* sprite;
        GLProgram* program;
        float x, green, blue;
    } cases[] = {{left, first, 16, 1.0f, 0.0f}, {right, second, 48, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        c.sprite->setPosition(c.x, 32);
        c.sprite->setGLProgram(c.program);
        c.sprite->setBlendFunc(BlendFunc::disable());
        c.program->setUniformVec4("u_tint", 1.0f, 1.0f, 1.0f, 1.0f);
        c.program->setUniformVec2("u_pair", Vec2(c.green, c.blue));
        c.program->setUniformFloat("u_alpha", 1.0f);
        c.program->setUniformInt("u_useExtra", 0);
    }
    // Both sprites go into one frame. GL keeps uniform values per linked program, so with a shared
    // one the second sprite's values must be sent between the two draws, or both would come out in
    // the same colour.
    auto img = drawFrame([&](Renderer& r) {
        for (const auto& c : cases) c.sprite->visit(r, AffineTransform::identity());
    });
    EXPECT_EQ(worldPixel(*img, 16, 32), Color4B(255, 255, 0, 255)) << "the first program's own values";
    EXPECT_EQ(worldPixel(*img, 48, 32), Color4B(255, 0, 255, 255)) << "the second program's own values";
}

TEST(GLProgram, ACompileErrorGivesNullAndTheLog) {
    testing_support::glContext();
    LogCapture logs;
    // The shader uses a name it never declares, so the compiler's message has to contain that
    // name, and the log line must pass it on.
    GLProgram* program = GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert,
                                                         "void main() { gl_FragColor = undefined_thing; }\n");
    EXPECT_EQ(program, nullptr);
    EXPECT_FALSE(GLProgram::getLastErrorLog().empty());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("undefined_thing"), std::string::npos) << logs.lines()[0];
}

TEST(GLProgramCache, AddingUnderAnExistingNameReplaces) {
    testing_support::glContext();
    GLProgramCache& cache = GLProgramCache::getInstance();
    GLProgram* first =
        GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, stockshader::kPositionTextureColorFrag);
    GLProgram* second =
        GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, stockshader::kPositionTextureColorFrag);
    ASSERT_TRUE(first && second);
    // Keeps first alive by a reference of the test's own, so its count can still be read after the
    // cache drops it.
    first->retain();
    cache.addGLProgram(first, "test_program");
    EXPECT_EQ(cache.getGLProgram("test_program"), first);
    EXPECT_EQ(first->getReferenceCount(), 3u); // ours, the pool's, the cache's
    cache.addGLProgram(second, "test_program");
    EXPECT_EQ(cache.getGLProgram("test_program"), second);
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the replaced program was released";
    // Gives back the test's own reference; the pool's is left.
    first->release();
    EXPECT_EQ(cache.getGLProgram("never_added"), nullptr);
    EXPECT_NE(cache.getGLProgram(stockshader::kPositionTextureColor), nullptr);
    // Two stock names lead to the very same object, so a uniform set through one name is also set
    // for the other.
    EXPECT_EQ(cache.getGLProgram(stockshader::kPositionTextureColorNoMVP),
              cache.getGLProgram(stockshader::kPositionTextureColor));
}

} // namespace
} // namespace engine
