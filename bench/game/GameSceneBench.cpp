// The whole game at the default device frame (640x960), each figure with a baseline
// measured in the same run:
//   - BM_StartupToFirstFrame: from Application::launch() with a cold texture cache to the
//     first drawn frame (GL finished), against the first frame of an empty scene.
//   - BM_RawFill: the rasteriser's own cost, drawn with bare GL calls: frames of full-screen
//     textured quads, blended and opaque, giving a fixed cost per frame and a cost per
//     blended and per opaque screen.
//   - BM_SceneFrame/<state>: one frame of each scene state the player reaches by tapping
//     through the game (every spa and make-up shelf page), in turns with a bare-GL frame of
//     the same blended and opaque fill (the scene's own, in screens): how far the engine is
//     from what the rasteriser needs for those pixels. With the texture bytes resident.
//   - BM_SpaFrameAtSize/<W>x<H>: the busiest spa page's frame at a device frame of that
//     size, with the process's peak resident memory: scripts/perf-report.sh runs each size in
//     a process of its own and sets 2160x3840 beside 1080x1920.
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
#include "engine/base/Scheduler.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLLimits.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLSync.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/bridge/AdsService.h"

#include "BenchProcess.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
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

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// The process's peak resident memory so far (VmHWM), in kB.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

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
    double lastOpaqueFill() const { return m_renderer->getOpaqueFillLastRender(); }
    int lastDrawCalls() const { return m_renderer->getDrawCallsLastRender(); }
    int lastQuads() const { return m_renderer->getQuadsLastRender(); }
    /// A device frame of another size from the next launch on (the tour's taps follow it).
    void resize(int width, int height) {
        reset();
        m_target = std::make_unique<engine::FrameTarget>(width, height);
        m_view->release();
        m_view = engine::GLView::createWithFrameSize("bench", engine::Size(float(width), float(height)));
        m_view->retain();
        m_ready = m_target->isValid();
        reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Pixels of the 640x960 frame, origin at the top-left, as on a screenshot; on a frame of
    /// another shape the game centres its 640x960 layout, so the same point of it is tapped.
    void tap(float x, float y) {
        const engine::Size visible = m_view->getVisibleSize();
        const engine::Vec2 origin = m_view->getVisibleOrigin();
        const engine::Vec2 world(origin.x + (visible.width - kWidth) * 0.5f + x,
                                 origin.y + (visible.height - kHeight) * 0.5f + (kHeight - y));
        const engine::Vec2 pixel = m_view->worldToFramePixel(world);
        m_view->handleTouchBegin(0, pixel.x, pixel.y);
        m_view->handleTouchEnd(0, pixel.x, pixel.y);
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

    engine::FrameTarget& target() { return *m_target; }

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

/// The rasteriser's own cost for a frame's fill, drawn with bare GL calls into the frame
/// target: a clear, then full-screen quads of a picture the frame's size (the last one cut
/// to the fraction left), opaque ones unblended and then blended ones, with the engine's
/// stock sprite shader and its texel order; the GL finished after each frame, as the game's
/// frames are.
class RawFill {
public:
    RawFill() {
        const GLuint vs = compile(GL_VERTEX_SHADER, engine::stockshader::kPositionTextureColorVert);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, engine::stockshader::kPositionTextureColorFrag);
        m_program = glCreateProgram();
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        glBindAttribLocation(m_program, kPosition, "a_position");
        glBindAttribLocation(m_program, kTexCoord, "a_texCoord");
        glBindAttribLocation(m_program, kColor, "a_color");
        glLinkProgram(m_program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        // A picture with some detail, half see-through: what blending is given to mix.
        std::vector<uint8_t> texels(size_t(kWidth) * kHeight * 4);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t((i * 2654435761u) >> 24);
        for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 128;
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Stored in the byte order the engine stores its pictures and frame in (BGRA where the
        // GL offers it, which the frame target also is): a like-for-like yardstick. The texels
        // are noise, so they are uploaded as they are in either order.
        const GLenum format = engine::GLLimits::current().bgraTextures ? GL_BGRA_EXT : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, format, kWidth, kHeight, 0, format, GL_UNSIGNED_BYTE, texels.data());
        glGenBuffers(1, &m_buffer);
    }
    ~RawFill() {
        glDeleteBuffers(1, &m_buffer);
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }
    RawFill(const RawFill&) = delete;
    RawFill& operator=(const RawFill&) = delete;

    /// CPU seconds per frame of `blended` and `opaque` screens (fractions allowed).
    double secondsPerFrame(engine::FrameTarget& target, double blended, double opaque, int frames) {
        engine::finishGL();
        const double start = cpuSeconds();
        for (int i = 0; i < frames; ++i) {
            target.bind();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            draw(opaque, false);
            draw(blended, true);
            target.endFrame();
        }
        return (cpuSeconds() - start) / frames;
    }

private:
    static constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2;

    static GLuint compile(GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    void draw(double screens, bool blend) {
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUseProgram(m_program);
        glUniformMatrix4fv(glGetUniformLocation(m_program, "u_projection"), 1, GL_FALSE, kIdentity);
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDisableVertexAttribArray(kColor);
        glVertexAttrib4f(kColor, 1, 1, 1, 1);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        for (double left = screens; left > 1e-6; left -= 1.0) {
            // x, y, u, v of two triangles; the last quad covers the fraction left of the height.
            const float top = -1.0f + 2.0f * float(std::min(left, 1.0)), v = float(std::min(left, 1.0));
            const float corners[] = {-1, -1,  0, 0, 1, -1, 1, 0, -1, top, 0, v,
                                     -1, top, 0, v, 1, -1, 1, 0, 1,  top, 1, v};
            glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                  reinterpret_cast<void*>(2 * sizeof(float)));
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glEnableVertexAttribArray(kColor);
        glEnable(GL_BLEND);
        glUseProgram(0);
    }

    GLuint m_program = 0, m_texture = 0, m_buffer = 0;
};

RawFill& rawFill() {
    static RawFill fill;
    return fill;
}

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

/// The bare-GL frame's cost as a line: fixed per frame, and per blended and per opaque screen,
/// from frames of 0, 1, 2 and 4 screens of each kind, in turns; medians of the turns.
/// A whole-screen opaque quad hides everything drawn before it, and llvmpipe then drops that
/// work (the clear included) for every tile it wholly covers: the opaque slope is what a
/// screen adds once it hides another, far less than shading the first one costs.
void BM_RawFill(benchmark::State& state) {
    Game& game = Game::get();
    if (!game.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    game.reset();
    constexpr int kFramesPerPoint = 10;
    const double screens[] = {0, 1, 2, 4};
    std::vector<double> fixed, perBlended, perOpaque;
    // Least squares through (screens, seconds): returns the slope, sets the intercept.
    auto fit = [&](bool blended, double& intercept) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (double n : screens) {
            const double t =
                rawFill().secondsPerFrame(game.target(), blended ? n : 0, blended ? 0 : n, kFramesPerPoint);
            sx += n, sy += t, sxx += n * n, sxy += n * t;
        }
        const double count = double(std::size(screens));
        const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
        intercept = (sy - slope * sx) / count;
        return slope;
    };
    for (auto _ : state) {
        double a = 0, b = 0;
        perBlended.push_back(fit(true, a));
        perOpaque.push_back(fit(false, b));
        fixed.push_back((a + b) / 2);
        state.SetIterationTime(perBlended.back());
    }
    state.counters["fixed_ms"] = median(fixed) * 1e3;
    state.counters["blended_screen_ms"] = median(perBlended) * 1e3;
    state.counters["opaque_screen_ms"] = median(perOpaque) * 1e3;
}
BENCHMARK(BM_RawFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Turns of frames: each run of the benchmark function replays the tour to its state.
#define SCENE_FRAME(name, target)                                                                                      \
    BENCHMARK_CAPTURE(BM_SceneFrame, name, target)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9)

/// A scene's frames in turns with bare-GL frames of the fill the scene's last frame had
/// (blended and opaque screens): ratio = scene frame / bare-GL frame, medians of the turns.
void BM_SceneFrame(benchmark::State& state, State target) {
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
    constexpr int kFramesPerTurn = 10;
    std::vector<double> scene, raw;
    double blended = 0, opaque = 0;
    for (auto _ : state) {
        scene.push_back(game.secondsPerFrame(kFramesPerTurn));
        blended = game.lastFill();
        opaque = game.lastOpaqueFill();
        raw.push_back(rawFill().secondsPerFrame(game.target(), blended, opaque, kFramesPerTurn));
        state.SetIterationTime(scene.back());
    }
    state.counters["frame_ms"] = median(scene) * 1e3;
    state.counters["raw_gl_ms"] = median(raw) * 1e3;
    state.counters["ratio"] = median(scene) / median(raw);
    state.counters["fill_screens"] = blended;
    state.counters["opaque_screens"] = opaque;
    state.counters["draw_calls"] = game.lastDrawCalls();
    state.counters["quads"] = game.lastQuads();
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

/// The busiest spa page at a device frame of `width` x `height`: CPU per frame (medians of
/// turns) and the process's peak resident memory, tour included. Run alone in a process per
/// size (scripts/perf-report.sh), so the peak is that size's.
void BM_SpaFrameAtSize(benchmark::State& state, int width, int height) {
    Game& game = Game::get();
    game.resize(width, height);
    if (!game.ready()) {
        state.SkipWithError("no GL context or no frame of that size");
        return;
    }
    if (!reach(game, State{"SpaScene", 0})) {
        state.SkipWithError(("did not reach the spa, at " + game.sceneName()).c_str());
        game.reset();
        return;
    }
    std::vector<double> turns;
    for (auto _ : state) {
        turns.push_back(game.secondsPerFrame(10));
        state.SetIterationTime(turns.back());
    }
    state.counters["frame_ms"] = median(turns) * 1e3;
    state.counters["peak_mb"] = double(peakResidentKb()) / 1024.0;
    state.counters["fill_screens"] = game.lastFill();
    state.counters["opaque_screens"] = game.lastOpaqueFill();
    game.reset();
    engine::AutoreleasePool::getInstance().clear();
    game.resize(kWidth, kHeight);
}
BENCHMARK_CAPTURE(BM_SpaFrameAtSize, 1080x1920, 1080, 1920)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
BENCHMARK_CAPTURE(BM_SpaFrameAtSize, 2160x3840, 2160, 3840)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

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
        peak = peakResidentKb();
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
