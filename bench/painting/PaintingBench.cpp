// Painting costs, each as a ratio against a baseline measured in the same run:
//   - a 200-stamp stroke flushed stamp by stamp (as the painter must, the offset uniform
//     changes per stamp) against the same 200 quads drawn as one batch; goal: ratio <= 3.
//     The painter neither waits for the GL nor reads back per stamp; either would blow
//     this ratio up by orders of magnitude on a software rasteriser.
//   - paintPercent on a 366 x 459 canvas against a memcpy of the same bytes; goal: ratio <= 4.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLSync.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/painting/Scribble.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kCanvasWidth = 366;
constexpr int kCanvasHeight = 459;
constexpr int kStamps = 200;

/// The process's GL context and a renderer of this file's own; false without GL.
bool ensureGL() {
    static std::unique_ptr<engine::GLContext> context = engine::GLContext::createSurfaceless();
    static std::unique_ptr<engine::Renderer> renderer = context ? std::make_unique<engine::Renderer>() : nullptr;
    return context && context->makeCurrent() && renderer;
}

engine::Texture2D* solidTexture(const std::string& key, int width, int height, uint8_t alpha) {
    engine::Image image;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(i * 7);
        rgba[i + 1] = 90;
        rgba[i + 2] = 160;
        rgba[i + 3] = alpha;
    }
    image.initWithRawData(rgba.data(), width, height, false);
    return engine::TextureCache::getInstance().addImage(&image, key);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// Brush, target and canvas as a make-up layer has them.
struct StrokeScene {
    StrokeScene() {
        canvas = engine::RenderTexture::create(kCanvasWidth, kCanvasHeight);
        canvas->retain();
        canvas->setPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
        scribble = std::make_unique<kids::Scribble>(engine::Sprite::create());
        scribble->setBrushShader();
        scribble->setBrushType(kids::Scribble::BrushPaint);
        scribble->setTargetSolid(true);
        scribble->setBrush(solidTexture("bench_brush", 40, 40, 255));
        target = engine::Sprite::createWithTexture(solidTexture("bench_target", kCanvasWidth, kCanvasHeight, 255));
        target->setPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
        scribble->setTarget(target);
        for (int i = 0; i < kStamps; ++i)
            points.emplace_back(30.0f + static_cast<float>(i % 100) * 3.0f,
                                60.0f + static_cast<float>(i / 100) * 200.0f);
    }
    ~StrokeScene() {
        scribble.reset();
        canvas->release();
    }

    void paintStampByStamp() { scribble->paint(nullptr, canvas, points); }

    /// The same quads with the same program, blend and uniforms, queued into one batch.
    void paintAsOneBatch() {
        engine::Renderer* renderer = engine::Renderer::getCurrent();
        engine::Sprite* brush = scribble->getBrush();
        canvas->begin(renderer);
        for (const Vec2& p : points) {
            brush->setPosition(p);
            brush->visit(*renderer, engine::AffineTransform::identity());
        }
        canvas->end();
        renderer->render();
    }

    engine::RenderTexture* canvas = nullptr;
    engine::Sprite* target = nullptr;
    std::unique_ptr<kids::Scribble> scribble;
    std::vector<Vec2> points;
};

void BM_StrokePerStampFlushVersusOneBatch(benchmark::State& state) {
    if (!ensureGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    StrokeScene scene;
    double flushed = 0.0, batched = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        scene.paintStampByStamp();
        engine::finishGL();
        flushed += seconds(Clock::now() - start);

        start = Clock::now();
        scene.paintAsOneBatch();
        engine::finishGL();
        batched += seconds(Clock::now() - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["per_stamp_flush_us"] = flushed / n * 1e6;
    state.counters["one_batch_us"] = batched / n * 1e6;
    state.counters["ratio"] = batched > 0.0 ? flushed / batched : 0.0;
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_StrokePerStampFlushVersusOneBatch)->Unit(benchmark::kMicrosecond);

void BM_PaintPercentVersusMemcpy(benchmark::State& state) {
    if (!ensureGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    // calcutePixel logs two lines per call; keep them out of the measurement's output.
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    kids::KDScribbleNode* layer = kids::KDScribbleNode::create(kCanvasWidth, kCanvasHeight);
    layer->retain();
    layer->getRender()->clear(0.5f, 0.2f, 0.1f, 1.0f);
    engine::finishGL();

    const size_t bytes = static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 4;
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    double percentTime = 0.0, copyTime = 0.0;
    float sink = 0.0f;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        sink += layer->paintPercent();
        percentTime += seconds(Clock::now() - start);

        start = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copyTime += seconds(Clock::now() - start);
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(state.iterations());
    state.counters["paint_percent_us"] = percentTime / n * 1e6;
    state.counters["memcpy_us"] = copyTime / n * 1e6;
    state.counters["ratio"] = copyTime > 0.0 ? percentTime / copyTime : 0.0;
    layer->release();
    engine::AutoreleasePool::getInstance().clear();
    engine::setLogSink(previous);
}
BENCHMARK(BM_PaintPercentVersusMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
