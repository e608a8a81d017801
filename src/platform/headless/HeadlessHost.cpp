#include "platform/headless/HeadlessHost.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "platform/headless/Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

// Outside the anonymous namespace on purpose: a store to a global others could read is never
// optimised away, so the kept context stays visible to the leak checker.
engine::GLContext* g_contextKeptForExit = nullptr;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class Session {
public:
    Session(engine::Application& app, const HostOptions& options) : m_app(app), m_options(options) {}
    ~Session() { shutDown(); }

    int run();

private:
    bool start(int width, int height, const std::string& lang);
    void runFrames(long count);
    bool execute(const ScriptCommand& cmd, std::string& why);
    bool writeShot(const std::string& name, std::string& why);
    int failAt(const ScriptCommand& cmd, const std::string& why);
    void shutDown();

    engine::Application& m_app;
    const HostOptions& m_options;
    engine::FakeClock m_clock;
    engine::Clock* m_previousClock = nullptr;
    engine::LogSink m_previousSink;
    std::vector<std::string> m_log;
    std::unique_ptr<engine::GLContext> m_gl;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::FrameTarget> m_frame;
    engine::GLView* m_view = nullptr;
    std::string m_tempDir;
    long m_frames = 0;
    bool m_started = false;
};

int Session::failAt(const ScriptCommand& cmd, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", m_options.script.c_str(), cmd.line, cmd.source.c_str(), why.c_str());
    return 1;
}

bool Session::start(int width, int height, const std::string& lang) {
    m_previousClock = engine::Clock::install(&m_clock);
    const bool verbose = m_options.verbose;
    m_previousSink = engine::setLogSink([this, verbose](const std::string& line) {
        m_log.push_back(line);
        if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });

    m_gl = engine::GLContext::createSurfaceless();
    if (!m_gl) return false;
    m_renderer = std::make_unique<engine::Renderer>();
    m_frame = std::make_unique<engine::FrameTarget>(width, height);
    if (!m_frame->isValid()) return false;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(m_options.resources.empty() ? defaultResourceFolder() : m_options.resources);
    // Settings of a scripted run are its own: a run never sees or changes the player's.
    // Runs given one --settings folder share it, as one device's runs before and after a restart.
    if (!m_options.settings.empty()) {
        files->createDirectory(m_options.settings);
        files->setWritablePath(m_options.settings);
    } else {
        char pattern[] = "/tmp/salon-headless-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_tempDir = made ? made : "";
        if (!m_tempDir.empty()) files->setWritablePath(m_tempDir);
    }

    engine::Director* director = engine::Director::getInstance();
    m_view = engine::GLView::createWithFrameSize("salon", engine::Size(float(width), float(height)));
    m_view->retain();
    director->setOpenGLView(m_view);
    director->setRenderer(m_renderer.get());

    if (!lang.empty()) m_app.setLanguageOverride(lang);
    m_started = true;
    return m_app.launch();
}

void Session::runFrames(long count) {
    engine::Director* director = engine::Director::getInstance();
    for (long i = 0; i < count && !director->hasEnded(); ++i) {
        m_clock.advance(kFrameSeconds);
        m_frame->bind();
        director->mainLoop(static_cast<float>(kFrameSeconds));
        ++m_frames;
    }
}

bool Session::writeShot(const std::string& name, std::string& why) {
    if (m_frames == 0) {
        // Nothing drawn yet: show the scene as it stands, without moving time.
        m_frame->bind();
        engine::Director::getInstance()->drawScene();
    }
    const std::string dir = m_options.shots.empty() ? std::string(".") : m_options.shots;
    engine::FileUtils::getInstance()->createDirectory(dir);
    engine::Image* image = m_frame->readPixels();
    if (!image) {
        why = "could not read the frame";
        return false;
    }
    const std::string path = dir + "/" + name;
    const bool ok = image->saveToFile(path, false);
    image->release();
    if (!ok) why = "could not write " + path;
    return ok;
}

bool Session::execute(const ScriptCommand& cmd, std::string& why) {
    using Kind = ScriptCommand::Kind;
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
    case Kind::Frame:
    case Kind::Lang: return true;
    case Kind::Wait: runFrames(std::lround(n[0] / kFrameSeconds)); return true;
    case Kind::Tap:
        m_view->handleTouchBegin(0, float(n[0]), float(n[1]));
        m_view->handleTouchEnd(0, float(n[0]), float(n[1]));
        return true;
    case Kind::Down: m_view->handleTouchBegin(0, float(n[0]), float(n[1])); return true;
    case Kind::Move: m_view->handleTouchMove(0, float(n[0]), float(n[1])); return true;
    case Kind::Up: m_view->handleTouchEnd(0, float(n[0]), float(n[1])); return true;
    case Kind::Drag: {
        const double x1 = n[0], y1 = n[1], x2 = n[2], y2 = n[3], seconds = n[5];
        const long moves = std::lround(n[4]);
        m_view->handleTouchBegin(0, float(x1), float(y1));
        long framesDone = 0;
        for (long i = 1; i <= moves; ++i) {
            const long due = std::lround(seconds * double(i) / double(moves) / kFrameSeconds);
            runFrames(due - framesDone);
            framesDone = due;
            const double f = double(i) / double(moves);
            m_view->handleTouchMove(0, float(x1 + (x2 - x1) * f), float(y1 + (y2 - y1) * f));
        }
        m_view->handleTouchEnd(0, float(x2), float(y2));
        return true;
    }
    case Kind::Key: {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        engine::EventKeyboard press(engine::KeyCode::Back, true);
        dispatcher->dispatchKeyboardEvent(&press);
        engine::EventKeyboard release(engine::KeyCode::Back, false);
        dispatcher->dispatchKeyboardEvent(&release);
        return true;
    }
    case Kind::Background: m_app.enterBackground(); return true;
    case Kind::Foreground: m_app.enterForeground(); return true;
    case Kind::Shot: return writeShot(cmd.text, why);
    case Kind::ExpectLog:
        for (const std::string& line : m_log) {
            if (line.find(cmd.text) != std::string::npos) return true;
        }
        {
            std::string joined;
            for (const std::string& line : m_log) joined += line + "\n";
            if (joined.find(cmd.text) != std::string::npos) return true;
        }
        why = "the log has no \"" + cmd.text + "\"";
        return false;
    }
    return true;
}

int Session::run() {
    std::ifstream in(m_options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", m_options.script.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
    if (!parseScript(text.str(), commands, errorLine, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", m_options.script.c_str(), errorLine, error.c_str());
        return 1;
    }

    int width = 640, height = 960;
    std::string lang;
    for (const ScriptCommand& cmd : commands) {
        if (cmd.kind == ScriptCommand::Kind::Frame) {
            width = cmd.width;
            height = cmd.height;
        } else if (cmd.kind == ScriptCommand::Kind::Lang) {
            lang = cmd.text;
        }
    }
    if (!start(width, height, lang)) {
        std::fprintf(stderr, "%s: the application could not start (GL context or launch failed)\n",
                     m_options.script.c_str());
        return 1;
    }

    engine::Director* director = engine::Director::getInstance();
    for (const ScriptCommand& cmd : commands) {
        if (director->hasEnded()) return failAt(cmd, "the application has ended before this line");
        std::string why;
        if (!execute(cmd, why)) return failAt(cmd, why);
    }
    std::printf("%s: %zu commands, %ld frames\n", m_options.script.c_str(), commands.size(), m_frames);
    return 0;
}

void Session::shutDown() {
    if (!m_started) return;
    m_started = false;
    engine::Director* director = engine::Director::getInstance();
    // Scenes hold GL objects: tear them down while the context is still current.
    director->reset();
    if (m_view) m_view->release();
    m_view = nullptr;
    m_frame.reset();
    m_renderer.reset();
    engine::setLogSink(m_previousSink);
    engine::Clock::install(m_previousClock);
    // The context stays: caches release their GL objects at exit and need it then. Held by a
    // global so it is kept on purpose, not lost (the leak checker tells the two apart).
    g_contextKeptForExit = m_gl.release();
    if (!m_tempDir.empty()) {
        const std::string command = "rm -rf '" + m_tempDir + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", m_tempDir.c_str());
    }
}

} // namespace

int runHeadless(engine::Application& app, const HostOptions& options) {
    Session session(app, options);
    return session.run();
}

} // namespace platform
