// 10,000 sprites of one texture: the engine's frame (visit, queue, batch, draw) against a
// raw GL loop that draws the same quads with the same vertex layout, index pattern and
// shader, measured in the same run. Reported per frame: engine_ms, raw_ms, ratio
// (engine / raw) and draw_calls (one per Renderer::kMaxQuadsPerBatch quads when batching works).
#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSprites = 10000;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;

// Holds what both measured loops share: one target, one texture and one set of sprite placements.
// init must succeed before either frame method runs, and the sprites must not change afterwards,
// because quads is filled only once.
struct Scene10k {
    std::unique_ptr<engine::GLContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameTarget> frame;
    engine::Texture2D* texture = nullptr;
    engine::Node* root = nullptr;
    std::vector<engine::Quad> quads; // what the sprites draw, for the raw loop
    GLuint vbo = 0, ibo = 0;

    // Returns false only when no context is current and none can be created. When one is already
    // current, the context member stays null and that other context must outlive this scene.
    bool init() {
        // Another benchmark of the program may have made the context already: its caches live there.
        if (!engine::GLContext::isAnyCurrent()) {
            context = engine::GLContext::createSurfaceless();
            if (!context) return false;
        }
        renderer = std::make_unique<engine::Renderer>();
        frame = std::make_unique<engine::FrameTarget>(kFrameWidth, kFrameHeight);
        // Maps pixels to clip space with the origin in a corner: x = 0 gives -1, x = 320 gives 320
        // * 2 / 640 - 1 = 0, and x = 640 gives 1. rawFrame spells out the same mapping as a
        // matrix, so change both together.
        renderer->setProjection(engine::AffineTransform(2.0f / kFrameWidth, 0, 0, 2.0f / kFrameHeight, -1, -1));
        std::vector<uint8_t> pixels(16 * 16 * 4, 200);
        texture = new engine::Texture2D();
        texture->initWithData(pixels.data(), 16, 16, false);
        root = engine::Node::create();
        // Taken before the pool is cleared below, so that root and the sprites it holds outlive
        // init.
        root->retain();
        for (int i = 0; i < kSprites; ++i) {
            engine::Sprite* s = engine::Sprite::createWithTexture(texture);
            // Scatters the sprites repeatably within the frame: i = 20 lands at x = 740 % 640 =
            // 100 and y = 1820 % 960 = 860.
            s->setPosition(static_cast<float>((i * 37) % kFrameWidth), static_cast<float>((i * 91) % kFrameHeight));
            s->setRotation(static_cast<float>(i % 360));
            // Ranges from 128 to 255, so most sprites are translucent and blending has a visible
            // effect.
            s->setOpacity(static_cast<uint8_t>(128 + i % 128));
            root->addChild(s);
        }
        engine::AutoreleasePool::getInstance().clear();
        // The world transforms are baked in here, so rawFrame pays only for upload and drawing,
        // while engineFrame also pays for the traversal and queueing on each frame.
        for (engine::Node* child : root->getChildren()) {
            auto* s = static_cast<engine::Sprite*>(child);
            quads.push_back(s->makeQuad(s->getNodeToWorldTransform()));
        }
        std::vector<GLushort> indices(static_cast<size_t>(engine::Renderer::kMaxQuadsPerBatch) * 6);
        for (int q = 0; q < engine::Renderer::kMaxQuadsPerBatch; ++q) {
            // Indices are 16 bits wide, so four times kMaxQuadsPerBatch must not exceed 65536.
            // Quad 1 has b = 4 and yields 4, 5, 6 and 7, 6, 5: two triangles sharing the edge 5-6.
            const GLushort b = static_cast<GLushort>(q * 4);
            const GLushort tri[6] = {
                b, GLushort(b + 1), GLushort(b + 2), GLushort(b + 3), GLushort(b + 2), GLushort(b + 1)};
            for (int k = 0; k < 6; ++k) indices[static_cast<size_t>(q) * 6 + k] = tri[k];
        }
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Reserves room for one full batch without filling it; rawFrame overwrites the contents
        // for each draw.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(sizeof(engine::Quad)) * engine::Renderer::kMaxQuadsPerBatch, nullptr,
                     GL_STREAM_DRAW);
        return true;
    }

    void engineFrame() {
        frame->bind();
        renderer->clear(engine::Color4F(0, 0, 0, 1));
        root->visit(*renderer, engine::AffineTransform::identity());
        renderer->render();
        // Waits until the GL has finished, so the frame's drawing is counted here and does not
        // spill into the raw loop's time.
        glFinish();
    }

    void rawFrame() {
        frame->bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::GLProgram* program =
            engine::GLProgramCache::getInstance().getGLProgram(engine::stockshader::kPositionTextureColor);
        // Column by column, as GL expects: the last four values are the translation.
        const float projection[16] = {
            2.0f / kFrameWidth, 0, 0, 0, 0, 2.0f / kFrameHeight, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        program->use(projection);
        glEnable(GL_BLEND);
        // The source colour is added unscaled, which suits colours already multiplied by their
        // alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        // The vertex buffer must be bound before the glVertexAttribPointer calls, which record the
        // buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const GLsizei stride = sizeof(engine::Vertex);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(engine::Vertex, position)));
        // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(engine::Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, u)));
        // Draws in chunks of at most one batch. If the capacity were 4096, the 10,000 quads would
        // go out as 4096, 4096 and 1808. Each chunk is written at offset 0, so the same indices
        // fit every chunk.
        for (size_t done = 0; done < quads.size();) {
            const size_t n = std::min(quads.size() - done, static_cast<size_t>(engine::Renderer::kMaxQuadsPerBatch));
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(engine::Quad)), &quads[done]);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
            done += n;
        }
        glFinish();
    }
};

// Builds the scene on the first call and keeps it for the life of the process. A failed init is
// remembered as null and is not tried again.
Scene10k* scene() {
    static Scene10k* s = [] {
        auto* p = new Scene10k();
        return p->init() ? p : nullptr;
    }();
    return s;
}

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SpriteBatch10k_EngineVsRawGL(benchmark::State& state) {
    Scene10k* s = scene();
    if (!s) {
        state.SkipWithError("no headless GL context");
        return;
    }
    s->engineFrame(); // warm caches and the stock program
    s->rawFrame();
    double engineSeconds = 0, rawSeconds = 0;
    // Alternating the two loops within each iteration exposes both to the same changes in machine
    // load. t1 ends one interval and starts the other.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s->engineFrame();
        const auto t1 = Clock::now();
        s->rawFrame();
        const auto t2 = Clock::now();
        engineSeconds += secondsOf(t1 - t0);
        rawSeconds += secondsOf(t2 - t1);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / frames * 1000.0;
    state.counters["raw_ms"] = rawSeconds / frames * 1000.0;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
    // rawFrame bypasses the renderer, so this count still belongs to the last engineFrame.
    state.counters["draw_calls"] = s->renderer->getDrawCallsLastRender();
    state.counters["batch_capacity"] = engine::Renderer::kMaxQuadsPerBatch;
}
BENCHMARK(BM_SpriteBatch10k_EngineVsRawGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
