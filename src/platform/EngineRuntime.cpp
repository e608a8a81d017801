#include "platform/EngineRuntime.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/SoundEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "platform/HostOptions.h"
#include "platform/RunFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

// Outside any anonymous namespace on purpose: a store to a global others could read is never
// optimised away, so the kept context stays visible to the leak checker.
engine::GLContext* g_contextKeptForExit = nullptr;

EngineRuntime::EngineRuntime(RuntimeSetup setup)
    : m_setup(std::move(setup)),
      m_app(std::unique_ptr<engine::ApplicationDelegate>(engine::createApplicationDelegate())) {}

bool EngineRuntime::fail(const std::string& why) {
    m_failure = why;
    engine::log("salon: %s", why.c_str());
    return false;
}

namespace {

/// Empty when `folder` can hold the game's content; else what is wrong with it. Single
/// missing pictures are the loaders' business (one line each): this catches the folder
/// that would give nothing but a black screen.
std::string contentFolderProblem(const std::string& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) return "the content folder " + folder + " does not exist";
    if (!std::filesystem::is_directory(status)) return "the content folder " + folder + " is not a folder";
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return "the content folder " + folder + " cannot be read: " + error.message();
    if (entries == std::filesystem::directory_iterator()) {
        return "the content folder " + folder + " is empty: it holds none of the game's pictures, sounds or tables";
    }
    return std::string();
}

} // namespace

bool EngineRuntime::start() {
    if (m_setup.clock) {
        m_previousClock = engine::Clock::install(m_setup.clock);
        m_clockInstalled = true;
    }
    if (m_setup.surfaceless) {
        // A later run in the same process takes up the context the earlier one kept.
        if (g_contextKeptForExit) {
            m_context.reset(std::exchange(g_contextKeptForExit, nullptr));
            m_context->makeCurrent();
        } else {
            m_context = engine::GLContext::createSurfaceless();
        }
        if (!m_context) return fail("no offscreen OpenGL ES 2 context (EGL refused one)");
    }

    m_renderer = std::make_unique<engine::Renderer>();
    m_frame = std::make_unique<engine::FrameTarget>(m_setup.frameWidth, m_setup.frameHeight);
    if (!m_frame->isValid()) return fail(m_frame->getError());

    const std::string resources = m_setup.resources.empty() ? defaultResourceFolder() : m_setup.resources;
    const std::string problem = contentFolderProblem(resources);
    if (!problem.empty()) return fail(problem + " (--resources DIR names another)");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(resources);
    if (m_setup.freshSettings) {
        std::string why;
        m_freshFolder = makeRunFolder(why);
        if (m_freshFolder.empty()) return fail("no private settings folder for this run: " + why);
        files->setWritablePath(m_freshFolder);
    } else if (!m_setup.settings.empty()) {
        files->createDirectory(m_setup.settings);
        files->setWritablePath(m_setup.settings);
    }
    m_settingsFolder = files->getWritablePath();

    engine::Director* director = engine::Director::getInstance();
    m_view = engine::GLView::createWithFrameSize("salon",
                                                 engine::Size(float(m_setup.frameWidth), float(m_setup.frameHeight)));
    director->setOpenGLView(m_view);
    director->setRenderer(m_renderer.get());
    if (m_setup.sound) engine::SoundEngine::install(std::move(m_setup.sound));
    m_engineUp = true;

    if (!m_setup.language.empty()) m_app.setLanguageOverride(m_setup.language);
    if (!m_app.launch()) return fail("the game did not start (see the log)");
    return true;
}

bool EngineRuntime::relaunch() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(m_view);
    director->setRenderer(m_renderer.get());
    return m_app.launch();
}

bool EngineRuntime::step(double seconds) {
    m_frame->bind();
    engine::Director* director = engine::Director::getInstance();
    const uint64_t framesBefore = director->getTotalFrames();
    director->mainLoop(static_cast<float>(seconds));
    m_frame->endFrame();
    return director->getTotalFrames() != framesBefore && director->wasLastFrameDrawn();
}

void EngineRuntime::redraw() {
    m_frame->bind();
    engine::Director::getInstance()->drawScene();
}

bool EngineRuntime::hasEnded() const { return engine::Director::getInstance()->hasEnded(); }

EngineRuntime::~EngineRuntime() {
    if (m_engineUp) {
        // Scenes hold GL objects: tear them down while the context is still current.
        engine::Director::getInstance()->reset();
        m_view = nullptr;
        engine::SoundEngine::install(nullptr);
    }
    m_frame.reset();
    m_renderer.reset();
    if (m_clockInstalled) engine::Clock::install(m_previousClock);
    // The context stays: caches release their GL objects at exit and need it then. Held by a
    // global so it is kept on purpose, not lost (the leak checker tells the two apart).
    if (m_context) g_contextKeptForExit = m_context.release();
    if (!m_freshFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_freshFolder, error);
        if (error)
            std::fprintf(stderr, "salon: could not remove %s: %s\n", m_freshFolder.c_str(), error.message().c_str());
    }
}

} // namespace platform
