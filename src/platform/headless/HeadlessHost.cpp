/*
 * Runs a script against the real application without a window and turns the outcome into an exit
 * status. The whole script is read and parsed first, then the runtime starts with the script's
 * frame size and language, and the commands run in order until one fails. Time moves only through
 * runFrames, which advances a fake clock and steps the runtime together, so waits and drags cost
 * frames and other commands none. Log lines are collected from the start for the expectations to
 * search.
 */
#include "platform/headless/HeadlessHost.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Image.h"
#include "platform/EngineRuntime.h"
#include "platform/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// Length of one step; the clock and the runtime must both move by it.
constexpr double kFrameSeconds = 1.0 / 60.0;

// One scripted run, used once: run() starts the runtime, and the destructor takes it down on every
// way out, including failures. It keeps a reference to the options, which must outlive it.
class Session {
public:
    explicit Session(const HostOptions& options) : m_options(options) {}
    ~Session() { shutDown(); }

    int run();

private:
    bool start(int width, int height, const std::string& lang);
    void runFrames(long count);
    bool execute(const ScriptCommand& cmd, std::string& why);
    bool writeShot(const std::string& name, std::string& why);
    /// The rectangle (x y width height, frame pixels from the top-left) of two written shots agrees.
    bool sameRegion(const ScriptCommand& cmd, std::string& why) const;
    int failAt(const ScriptCommand& cmd, const std::string& why);
    /// The text within one log line, or across lines.
    bool logHas(const std::string& text) const;
    void shutDown();

    const HostOptions& m_options;
    // The runtime holds a pointer to this clock, so the clock is declared before it and destroyed
    // after it.
    engine::FakeClock m_clock;
    engine::LogSink m_previousSink;
    bool m_sinkInstalled = false;
    // Every line since start(), never cleared: an expectation also sees lines logged long before
    // the command it follows.
    std::vector<std::string> m_log;
    std::unique_ptr<EngineRuntime> m_runtime;
    // Frames stepped so far; 0 tells writeShot that nothing has been drawn.
    long m_frames = 0;
};

// Returns the exit status 1, so that run() can report and leave in one statement.
int Session::failAt(const ScriptCommand& cmd, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", m_options.script.c_str(), cmd.line, quoteForError(cmd.source).c_str(),
                 quoteForError(why).c_str());
    return 1;
}

bool Session::start(int width, int height, const std::string& lang) {
    const bool verbose = m_options.verbose;
    // The sink captures this session, so shutDown must put the previous one back before the
    // session is gone.
    m_previousSink = engine::setLogSink([this, verbose](const std::string& line) {
        m_log.push_back(line);
        if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });
    m_sinkInstalled = true;

    RuntimeSetup setup;
    setup.frameWidth = width;
    setup.frameHeight = height;
    setup.resources = m_options.resources;
    // Settings of a scripted run are its own: a run never sees or changes the player's.
    // Runs given one --settings folder share it, as one device's runs before and after a restart.
    setup.settings = m_options.settings;
    // Without a settings folder the run asks for fresh settings.
    setup.freshSettings = m_options.settings.empty();
    setup.language = lang;
    setup.clock = &m_clock;
    setup.surfaceless = true;
    m_runtime = std::make_unique<EngineRuntime>(std::move(setup));
    if (m_runtime->start()) return true;
    std::fprintf(stderr, "%s: the application could not start: %s\n", m_options.script.c_str(),
                 m_runtime->failure().c_str());
    return false;
}

// Stops early once the application has ended, so fewer frames than asked may run; run() then
// reports the next command. A count of zero or less does nothing.
void Session::runFrames(long count) {
    for (long i = 0; i < count && !m_runtime->hasEnded(); ++i) {
        // The clock moves first, so the step already sees the new time.
        m_clock.advance(kFrameSeconds);
        m_runtime->step(kFrameSeconds);
        ++m_frames;
    }
}

bool Session::writeShot(const std::string& name, std::string& why) {
    if (m_frames == 0) {
        // Nothing drawn yet: show the scene as it stands, without moving time.
        m_runtime->redraw();
    }
    // Shots go to the current folder when none is given; sameRegion must use the same rule to find
    // them.
    const std::string dir = m_options.shots.empty() ? std::string(".") : m_options.shots;
    engine::FileUtils::getInstance()->createDirectory(dir);
    // After the first frame this reads the picture as last drawn, so the effect of a tap needs a
    // wait before the shot.
    const engine::RefPtr<engine::Image> image = engine::adopt(m_runtime->frame().readPixels());
    if (!image) {
        why = "could not read the frame";
        return false;
    }
    const std::string path = dir + "/" + name;
    const bool ok = image->saveToFile(path, false);
    if (!ok) why = "could not write " + path;
    return ok;
}

bool Session::sameRegion(const ScriptCommand& cmd, std::string& why) const {
    const std::string dir = m_options.shots.empty() ? std::string(".") : m_options.shots;
    engine::RefPtr<engine::Image> shots[2];
    const std::string names[2] = {cmd.text, cmd.otherShot};
    for (int i = 0; i < 2; ++i) {
        shots[i] = engine::adopt(new engine::Image());
        if (!shots[i]->initWithImageFile(dir + "/" + names[i])) {
            why = "no shot " + names[i] + " to compare";
            return false;
        }
    }
    // x1 and y1 lie just outside the rectangle: 10 20 30 40 covers x 10 to 39 and y 20 to 59, 1200
    // pixels.
    const long x0 = std::lround(cmd.numbers[0]), y0 = std::lround(cmd.numbers[1]);
    const long x1 = x0 + std::lround(cmd.numbers[2]), y1 = y0 + std::lround(cmd.numbers[3]);
    // The rectangle is checked against each shot, as the two may differ in size.
    for (const auto& shot : shots) {
        if (x0 < 0 || y0 < 0 || x1 > shot->getWidth() || y1 > shot->getHeight()) {
            why = "the rectangle leaves the frame";
            return false;
        }
    }
    long differing = 0;
    for (long y = y0; y < y1; ++y) {
        for (long x = x0; x < x1; ++x) {
            // Each offset uses its own shot's width, so the same x and y are compared even when
            // the widths differ. A pixel is four bytes, and one differing byte makes it differ.
            const size_t a = (size_t(y) * size_t(shots[0]->getWidth()) + size_t(x)) * 4;
            const size_t b = (size_t(y) * size_t(shots[1]->getWidth()) + size_t(x)) * 4;
            if (std::memcmp(shots[0]->getData() + a, shots[1]->getData() + b, 4) != 0) ++differing;
        }
    }
    if (differing == 0) return true;
    why = std::to_string(differing) + " of " + std::to_string((x1 - x0) * (y1 - y0)) + " pixels differ";
    return false;
}

// Plain search with exact case. An empty text is always found, even when nothing was logged.
bool Session::logHas(const std::string& text) const {
    for (const std::string& line : m_log) {
        if (line.find(text) != std::string::npos) return true;
    }
    std::string joined;
    for (const std::string& line : m_log) joined += line + "\n";
    return joined.find(text) != std::string::npos;
}

// Carries out one command, and fills why when it returns false. Argument counts and ranges were
// checked by parseScript, so numbers are indexed without a check.
bool Session::execute(const ScriptCommand& cmd, std::string& why) {
    using Kind = ScriptCommand::Kind;
    const auto& n = cmd.numbers;
    engine::GLView* view = &m_runtime->view();
    switch (cmd.kind) {
    // run() has already used these two before the start.
    case Kind::Frame:
    case Kind::Lang: return true;
    // Rounds to whole frames: 0.5 s is 30 frames, 0.01 s is one, 0.005 s is none.
    case Kind::Wait: runFrames(std::lround(n[0] / kFrameSeconds)); return true;
    case Kind::Tap:
        // Begin and end arrive with no frame between them. Every scripted touch uses id 0, so
        // there is one finger at most.
        view->handleTouchBegin(0, float(n[0]), float(n[1]));
        view->handleTouchEnd(0, float(n[0]), float(n[1]));
        return true;
    case Kind::Down: view->handleTouchBegin(0, float(n[0]), float(n[1])); return true;
    case Kind::Move: view->handleTouchMove(0, float(n[0]), float(n[1])); return true;
    case Kind::Up: view->handleTouchEnd(0, float(n[0]), float(n[1])); return true;
    case Kind::Drag: {
        const double x1 = n[0], y1 = n[1], x2 = n[2], y2 = n[3], seconds = n[5];
        const long moves = std::lround(n[4]);
        view->handleTouchBegin(0, float(x1), float(y1));
        // Each group of moves is one changed frame to draw: bounding the groups bounds what the
        // line costs, however its moves and seconds combine.
        const long groups = std::min(moves, kScriptMaxDragSteps);
        long framesDone = 0, sent = 0;
        for (long g = 1; g <= groups; ++g) {
            // Shares the moves evenly among the groups in whole numbers: 10 moves in 4 groups end
            // at 2, 5, 7 and 10. The last group always ends at moves.
            const long last = moves * g / groups;
            // Frames are counted from the start of the drag, so rounding errors don't add up: 5
            // moves in 0.1 s fall due at frames 1, 2, 4, 5 and 6. Rounding each 1.2 by itself
            // would lose one.
            const long due = std::lround(seconds * double(last) / double(moves) / kFrameSeconds);
            runFrames(due - framesDone);
            framesDone = due;
            while (sent < last) {
                // The fraction grows from 1/moves to 1, so the last move lands on the end point
                // before the finger lifts.
                const double f = double(++sent) / double(moves);
                view->handleTouchMove(0, float(x1 + (x2 - x1) * f), float(y1 + (y2 - y1) * f));
            }
        }
        view->handleTouchEnd(0, float(x2), float(y2));
        return true;
    }
    case Kind::Key: {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Back is the one key the parser accepts, so the command's text isn't looked at.
        engine::EventKeyboard press(engine::KeyCode::Back, true);
        dispatcher->dispatchKeyboardEvent(&press);
        engine::EventKeyboard release(engine::KeyCode::Back, false);
        dispatcher->dispatchKeyboardEvent(&release);
        return true;
    }
    case Kind::Background: m_runtime->application().enterBackground(); return true;
    case Kind::Foreground: m_runtime->application().enterForeground(); return true;
    case Kind::Shot: return writeShot(cmd.text, why);
    case Kind::ExpectLog:
        if (logHas(cmd.text)) return true;
        why = "the log has no \"" + cmd.text + "\"";
        return false;
    case Kind::ExpectSame: return sameRegion(cmd, why);
    case Kind::ExpectNoLog:
        if (!logHas(cmd.text)) return true;
        why = "the log has \"" + cmd.text + "\"";
        return false;
    }
    return true;
}

int Session::run() {
    std::vector<uint8_t> bytes;
    const engine::FileUtils::ReadResult read =
        engine::FileUtils::readRegularFile(m_options.script, kScriptMaxBytes, bytes);
    if (!read) {
        std::fprintf(stderr, "%s: cannot read the script: %s%s\n", m_options.script.c_str(),
                     read.describe(kScriptMaxBytes).c_str(),
                     read.status == engine::FileUtils::ReadResult::Status::TooLarge ? " (the most a script may hold)"
                                                                                    : "");
        return 1;
    }
    const std::string text(bytes.begin(), bytes.end());

    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
    // A mistake in the last line is reported before the application starts.
    if (!parseScript(text, commands, errorLine, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", m_options.script.c_str(), errorLine, error.c_str());
        return 1;
    }

    // --frame and --lang set the run's defaults; the script's own lines win.
    int width = m_options.frameWidth, height = m_options.frameHeight;
    std::string lang = m_options.lang;
    // Both settings are needed before the runtime exists, so they are gathered ahead of execution.
    // With repeated lines, the last one counts.
    for (const ScriptCommand& cmd : commands) {
        if (cmd.kind == ScriptCommand::Kind::Frame) {
            width = cmd.width;
            height = cmd.height;
        } else if (cmd.kind == ScriptCommand::Kind::Lang) {
            lang = cmd.text;
        }
    }
    if (!start(width, height, lang)) return 1;

    for (const ScriptCommand& cmd : commands) {
        // Checked before each command, so a script may end the application with its last line and
        // still succeed.
        if (m_runtime->hasEnded()) return failAt(cmd, "the application has ended before this line");
        std::string why;
        if (!execute(cmd, why)) return failAt(cmd, why);
    }
    std::printf("%s: %zu commands, %ld frames\n", m_options.script.c_str(), commands.size(), m_frames);
    return 0;
}

void Session::shutDown() {
    // The runtime goes first, while the sink is still in place, so lines logged during its
    // teardown are collected too. A second call does nothing more.
    m_runtime.reset();
    if (m_sinkInstalled) engine::setLogSink(m_previousSink);
    m_sinkInstalled = false;
}

} // namespace

int runHeadless(const HostOptions& options) {
    Session session(options);
    return session.run();
}

} // namespace platform
