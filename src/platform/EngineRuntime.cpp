#include "platform/EngineRuntime.h"

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/SoundEngine.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "platform/HostOptions.h"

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
    return false;
}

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
    if (!m_frame->isValid()) {
        return fail("the " + std::to_string(m_setup.frameWidth) + "x" + std::to_string(m_setup.frameHeight) +
                    " frame could not be made");
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(m_setup.resources.empty() ? executableFolder() + "resources"
                                                                : m_setup.resources);
    if (m_setup.freshSettings) {
        char pattern[] = "/tmp/salon-run-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) return fail("no private settings folder could be made under /tmp");
        m_freshFolder = made;
        files->setWritablePath(m_freshFolder);
    } else if (!m_setup.settings.empty()) {
        files->createDirectory(m_setup.settings);
        files->setWritablePath(m_setup.settings);
    }
    m_settingsFolder = files->getWritablePath();

    engine::Director* director = engine::Director::getInstance();
    m_view = engine::GLView::createWithFrameSize(
        "salon", engine::Size(float(m_setup.frameWidth), float(m_setup.frameHeight)));
    m_view->retain();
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
        m_view->release();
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
        if (error) std::fprintf(stderr, "salon: could not remove %s: %s\n", m_freshFolder.c_str(), error.message().c_str());
    }
}

} // namespace platform
