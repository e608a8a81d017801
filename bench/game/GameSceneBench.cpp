// The whole game at the default device frame (640x960), each figure with a baseline
// measured in the same run:
//   - BM_StartupToFirstFrame: from Application::launch() with a cold texture cache to the
//     first drawn frame (GL finished), against the first frame of an empty scene.
//   - BM_SceneFrame/<state>: one frame of each scene state the player reaches by tapping
//     through the game (every spa and make-up shelf page), against an empty scene's frame;
//     with the fill of the frame in screens and the texture bytes resident.
//   - BM_SceneFrameUnfitted/spa_page_1: the busiest spa page with every picture loaded
//     whole and drawn blended, as before pictures were fitted, in nine turns with the same page
//     fitted: what trimming and drawing opaque pictures without blending save together.
//   - BM_PlayThroughResidentMemory: resident memory after a tap-through of every scene up
//     to the share screen, against the process before launch, with the peak of the texture
//     bytes on the way. scripts/perf-report.sh runs it in a process of its own so the other
//     benchmarks' memory does not count.
//   - BM_IdleFrame/<state>: the CPU time (all threads, the rasteriser's too) of a frame on a
//     still screen, where nothing changed and nothing is drawn, against a drawn frame of the
//     same screen. Goal: ratio <= 0.05.
// Times are the process's CPU time (the rasteriser's threads included), which a loaded
// machine disturbs far less than wall time; every frame ends with the GL finished. Except in
// BM_IdleFrame every frame is drawn, changed or not, so the figures stay those of drawing.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/base/Scheduler.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLSync.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/bridge/AdsService.h"

#include "BenchProcess.h"

#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

/// CPU seconds of the whole process so far.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr double kMb = 1024.0 * 1024.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 640;
constexpr int kHeight = 960;

using benchprocess::residentKb;
using benchprocess::resourcesFolder;

/// Ads requests fail on the next frame, as on the desktop (no ads network).
class FailingAds : public kids::AdsService {
public:
    bool show(kids::AdKind kind) override {
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [this, kind](float) { notifyLoadFailed(kind); }, this, 0.0f, false,
            "bench_ads_fail_" + std::to_string(static_cast<int>(kind)));
        return true;
    }
};

/// The game in this process: one application, a frame of the device's size, the fake clock.
class Game {
public:
    static Game& get() {
        static Game game;
        return game;
    }

    bool ready() const { return m_ready; }

    /// A fresh start of the game up to (not including) its first frame.
    void launch() {
        reset();
        m_app->launch();
    }

    /// Director without scenes, with this file's view and renderer.
    void reset() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(m_view);
        director->setRenderer(m_renderer.get());
    }

    void frame() {
        m_clock.advance(kFrame);
        m_target->bind();
        engine::Director* director = engine::Director::getInstance();
        if (m_drawEveryFrame) director->setNeedsRedraw();
        director->mainLoop(kFrame);
        m_target->endFrame();
        m_peakTextureBytes = std::max(m_peakTextureBytes, engine::Texture2D::getResidentBytes());
    }
    /// False: a frame on which nothing changed is not drawn, as in the game.
    void setDrawEveryFrame(bool draw) { m_drawEveryFrame = draw; }
    /// The most texture bytes resident after any frame since the last call.
    size_t takePeakTextureBytes() {
        const size_t peak = m_peakTextureBytes;
        m_peakTextureBytes = 0;
        return peak;
    }
    double lastFill() const { return m_renderer->getFillLastRender(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Device pixels, origin at the top-left, as on a screenshot.
    void tap(float x, float y) {
        m_view->handleTouchBegin(0, x, y);
        m_view->handleTouchEnd(0, x, y);
        frames(60);
    }
    std::string sceneName() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*scene->getChildren().front()).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : "";
        std::free(name);
        return out;
    }

    /// CPU seconds per frame of whatever runs, the GL finished after each.
    double secondsPerFrame(int count) {
        engine::finishGL();
        const double start = cpuSeconds();
        frames(count);
        return (cpuSeconds() - start) / count;
    }

    /// An empty scene's frame: the baseline of the scene frames.
    double emptyFrameSeconds() {
        reset();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        frames(2);
        const double seconds = secondsPerFrame(60);
        reset();
        return seconds;
    }

private:
    Game() {
        if (!engine::GLContext::isAnyCurrent()) {
            m_context = engine::GLContext::createSurfaceless();
            if (!m_context) return;
        }
        engine::Clock::install(&m_clock);
        engine::setLogSink([](const std::string&) {});
        kids::AdsService::install(&m_ads);
        m_renderer = std::make_unique<engine::Renderer>();
        m_target = std::make_unique<engine::FrameTarget>(kWidth, kHeight);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(resourcesFolder());
        char pattern[] = "/tmp/salon-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) files->setWritablePath(made);
        m_view = engine::GLView::createWithFrameSize("bench", engine::Size(kWidth, kHeight));
        m_view->retain();
        m_app = std::make_unique<engine::Application>(
            std::unique_ptr<engine::ApplicationDelegate>(engine::createApplicationDelegate()));
        m_ready = m_target->isValid();
    }

    std::unique_ptr<engine::GLContext> m_context;
    engine::FakeClock m_clock;
    FailingAds m_ads;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::FrameTarget> m_target;
    engine::GLView* m_view = nullptr;
    std::unique_ptr<engine::Application> m_app;
    bool m_ready = false;
    size_t m_peakTextureBytes = 0;
    bool m_drawEveryFrame = true;
};

// Where the buttons are on the 640x960 frame.
constexpr float kPlayX = 319, kPlayY = 638;
constexpr float kModelX = 330, kModelY = 700;
constexpr float kNextX = 578.5f, kNextY = 61.5f;

/// Taps from a fresh launch to a state: 0 home, 1 model select, then `nexts` taps of the
/// next button from the first spa page (the shelf pages, then make-up, dress-up, share).
struct State {
    const char* scene;
    int nexts; ///< -2 home, -1 model select, >= 0 next taps from the spa's first page
};

bool reach(Game& game, const State& state) {
    game.launch();
    game.frames(200); // the loading picture's 2.5 s
    if (state.nexts >= -1) game.tap(kPlayX, kPlayY);
    if (state.nexts >= 0) game.tap(kModelX, kModelY);
    for (int i = 0; i < state.nexts; ++i) game.tap(kNextX, kNextY);
    game.frames(60);
    // The rasteriser may still hold the tour's frames; none of that belongs to a measurement.
    engine::finishGL();
    return game.sceneName() == state.scene;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    double startup = 0.0, empty = 0.0;
    for (auto _ : state) {
        game.reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::finishGL();
        double start = cpuSeconds();
        game.launch();
        game.frame();
        startup += cpuSeconds() - start;

        game.reset();
        start = cpuSeconds();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        game.frame();
        empty += cpuSeconds() - start;
    }
    game.reset();
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = startup / n * 1e3;
    state.counters["empty_first_frame_ms"] = empty / n * 1e3;
    state.counters["ratio"] = empty > 0.0 ? startup / empty : 0.0;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A fixed count of frames: each run of the benchmark function replays the tour to its state.
#define SCENE_FRAME(name, target)                                                                                  \
    BENCHMARK_CAPTURE(BM_SceneFrame, name, target)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60)

void BM_SceneFrame(benchmark::State& state, State target) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const double empty = game.emptyFrameSeconds();
    if (!reach(game, target)) {
        state.SkipWithError(("did not reach " + std::string(target.scene) + ", at " + game.sceneName()).c_str());
        game.reset();
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = game.secondsPerFrame(1);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["empty_frame_ms"] = empty * 1e3;
    state.counters["ratio"] = empty > 0.0 ? perFrame / empty : 0.0;
    state.counters["fill_screens"] = game.lastFill();
    state.counters["texture_mb"] = double(engine::Texture2D::getResidentBytes()) / kMb;
    game.reset();
    engine::AutoreleasePool::getInstance().clear();
}

/// Frames of one state with the pictures fitted and unfitted (loaded whole and blended),
/// measured in turns: the machine's speed drifts over the seconds between two separate
/// benchmarks by more than the difference looked for. Reports the medians of the turns.
void BM_SceneFrameUnfitted(benchmark::State& state, State target) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    constexpr int kFramesPerTurn = 30;
    std::vector<double> fitted, unfitted;
    auto turn = [&](bool fit, std::vector<double>& into) {
        game.reset();
        cache.removeAllTextures();
        cache.setFitting(fit);
        const bool reached = reach(game, target);
        if (reached) into.push_back(game.secondsPerFrame(kFramesPerTurn));
        game.reset();
        engine::AutoreleasePool::getInstance().clear();
        cache.removeAllTextures();
        cache.setFitting(true);
        return reached;
    };
    for (auto _ : state) {
        if (!turn(true, fitted) || !turn(false, unfitted)) {
            state.SkipWithError(("did not reach " + std::string(target.scene)).c_str());
            return;
        }
        state.SetIterationTime(unfitted.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["frame_ms"] = median(unfitted) * 1e3;
    state.counters["fitted_frame_ms"] = median(fitted) * 1e3;
    state.counters["ratio"] = median(fitted) / median(unfitted);
}
SCENE_FRAME(home, (State{"HomeScene", -2}));
SCENE_FRAME(model_select, (State{"RoleSelectScene", -1}));
SCENE_FRAME(spa_page_1, (State{"SpaScene", 0}));
SCENE_FRAME(spa_page_2, (State{"SpaScene", 1}));
SCENE_FRAME(spa_page_3, (State{"SpaScene", 2}));
SCENE_FRAME(spa_page_4, (State{"SpaScene", 3}));
SCENE_FRAME(spa_page_5, (State{"SpaScene", 4}));
SCENE_FRAME(spa_page_6, (State{"SpaScene", 5}));
SCENE_FRAME(makeup_page_1, (State{"MakeUpScene", 6}));
SCENE_FRAME(makeup_page_2, (State{"MakeUpScene", 7}));
SCENE_FRAME(dressup, (State{"DressUpScene", 8}));
SCENE_FRAME(share, (State{"ShareScene", 9}));
BENCHMARK_CAPTURE(BM_SceneFrameUnfitted, spa_page_1, (State{"SpaScene", 0}))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

void BM_IdleFrame(benchmark::State& state, State target) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!reach(game, target)) {
        state.SkipWithError(("did not reach " + std::string(target.scene) + ", at " + game.sceneName()).c_str());
        game.reset();
        return;
    }
    double drawn = 0.0, idle = 0.0;
    int idleDrawn = 0;
    for (auto _ : state) {
        drawn = game.secondsPerFrame(60);
        game.setDrawEveryFrame(false);
        game.frames(2);
        idle = game.secondsPerFrame(120);
        idleDrawn = engine::Director::getInstance()->wasLastFrameDrawn() ? 1 : 0;
        game.setDrawEveryFrame(true);
        state.SetIterationTime(idle);
    }
    state.counters["idle_cpu_ms"] = idle * 1e3;
    state.counters["drawn_cpu_ms"] = drawn * 1e3;
    state.counters["last_idle_frame_drawn"] = idleDrawn;
    state.counters["ratio"] = drawn > 0.0 ? idle / drawn : 0.0;
    game.reset();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK_CAPTURE(BM_IdleFrame, home, (State{"HomeScene", -2}))->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleFrame, model_select, (State{"RoleSelectScene", -1}))->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleFrame, spa_page_1, (State{"SpaScene", 0}))->UseManualTime()->Iterations(1);

void BM_PlayThroughResidentMemory(benchmark::State& state) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    game.reset();
    engine::AutoreleasePool::getInstance().clear();
    const long before = residentKb();
    long after = 0, peak = 0;
    size_t texturePeak = 0, textureAtShare = 0;
    bool reached = false;
    for (auto _ : state) {
        game.takePeakTextureBytes();
        reached = reach(game, State{"ShareScene", 9});
        texturePeak = game.takePeakTextureBytes();
        textureAtShare = engine::Texture2D::getResidentBytes();
        after = residentKb();
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    if (!reached) state.SkipWithError(("the play-through stopped at " + game.sceneName()).c_str());
    state.counters["resident_mb"] = double(after) / 1024.0;
    state.counters["before_launch_mb"] = double(before) / 1024.0;
    state.counters["peak_mb"] = double(peak) / 1024.0;
    state.counters["texture_peak_mb"] = double(texturePeak) / kMb;
    state.counters["texture_at_share_mb"] = double(textureAtShare) / kMb;
    state.counters["ratio"] = before > 0 ? double(after) / double(before) : 0.0;
    game.reset();
}
BENCHMARK(BM_PlayThroughResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
