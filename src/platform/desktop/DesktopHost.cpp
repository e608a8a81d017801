#include "platform/desktop/DesktopHost.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/SoundEngine.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/tables/KDTextTable.h"
#include "game/app/TextKeys.h"
#include "platform/EngineRuntime.h"
#include "platform/FramePacer.h"
#include "platform/RunFolder.h"
#include "platform/desktop/LogFile.h"
#include "platform/desktop/MixerSoundEngine.h"
#include "platform/desktop/PointerInput.h"
#include "platform/desktop/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace platform {

const char* const kWindowTitle = "Beauty Salon";

namespace {
/// A frame due within this is run now: waits are counted in whole milliseconds.
constexpr double kFrameSlack = 0.001;
} // namespace

// Escape, Backspace and the dedicated back key all act as Back. Unlisted keys are reported as
// Other instead of being dropped.
int engineKeyForSdlKey(int sdlKey) {
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return static_cast<int>(engine::KeyCode::Back);
    case SDLK_MENU: return static_cast<int>(engine::KeyCode::Menu);
    case SDLK_RETURN: return static_cast<int>(engine::KeyCode::Enter);
    case SDLK_SPACE: return static_cast<int>(engine::KeyCode::Space);
    default: return static_cast<int>(engine::KeyCode::Other);
    }
}

namespace {

volatile std::sig_atomic_t g_hangUp = 0;

void onHangUp(int) {
    g_hangUp = 1;
    // As SDL itself does for SIGTERM and SIGINT: the event wakes a loop asleep on its events.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

/// With neither HOME nor XDG_CONFIG_HOME there is no folder of the user's to keep settings
/// and the log in: the run gets a private one, removed when it ends (and the next start
/// removes those of runs that were killed).
struct PrivateRunFolder {
    std::string path;
    PrivateRunFolder() {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        if ((xdg && *xdg == '/') || (home && *home == '/')) return;
        std::string why;
        path = makeRunFolder(why);
        if (path.empty()) {
            std::fprintf(stderr, "salon: no folder to keep settings in (%s); settings will not be kept\n", why.c_str());
            return;
        }
        engine::FileUtils::getInstance()->setWritablePath(path);
    }
    ~PrivateRunFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

/// Whether SDL found a screen: without one it falls back to a driver that draws for no one,
/// which is only wanted when asked for by name.
bool hasDisplay() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int noDisplay(const char* why) {
    std::fprintf(stderr,
                 "salon: no display to open the window on (%s); salon --headless --script FILE plays without one\n",
                 why);
    return 1;
}

} // namespace

int runDesktop(const HostOptions& options) {
    // Per-move and per-frame lines would fill a player's log within a day's play.
    engine::setDetailLogging(options.verbose);
    // A closed terminal ends the game the way the window's close button does (unless the
    // game was started to outlive it, with SIGHUP ignored).
    if (std::signal(SIGHUP, onHangUp) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
    const PrivateRunFolder runFolder;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string settingsFolder = files->getWritablePath();
    LogFile logFile(stateFolder(settingsFolder), "salon.log", options.verbose);
    if (!files->createDirectory(settingsFolder, 0700) || ::access(settingsFolder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "salon: can't write the settings folder %s (%s); settings will not be kept\n",
                     settingsFolder.c_str(), std::strerror(errno));
    }

    // The sound library's own complaints about a missing device would be lines on stderr; the
    // log gets one line instead (below).
    silenceAudioLibraryMessages();
    const bool audio = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0;
    if (!audio) {
        const std::string why = SDL_GetError();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
        engine::log("SoundEngine: no audio device (%s), playing no sound", why.c_str());
    }
    if (!hasDisplay()) {
        SDL_Quit();
        return noDisplay("DISPLAY and WAYLAND_DISPLAY name none that answers");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const int frameW = options.frameWidth, frameH = options.frameHeight;
    WindowPlacement placement = WindowPlacement::load();
    SDL_Rect usable{0, 0, frameW, frameH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, frameW, frameH};
    placement.fitTo(frameW, frameH, usable);
    const int windowW = placement.width, windowH = placement.height;
    SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW,
                                          windowH, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "salon: can't open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "salon: no OpenGL ES 2 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    if (options.fullscreen || placement.fullscreen) setFullscreen(window, true);
    int drawableW = 1, drawableH = 1;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    engine::log("salon: window %dx%d (%dx%d pixels) showing a %dx%d frame", windowW, windowH, drawableW, drawableH,
                frameW, frameH);

    RuntimeSetup setup;
    setup.frameWidth = frameW;
    setup.frameHeight = frameH;
    setup.resources = options.resources;
    setup.language = options.lang;
    if (audio) setup.sound = MixerSoundEngine::create();
    EngineRuntime runtime(std::move(setup));
    if (!runtime.start()) {
        std::fprintf(stderr, "salon: %s\n", runtime.failure().c_str());
        SDL_HideWindow(window);
        return 1;
    }
    setWindowIconFromContent(window);
    // The content's language is known now: the title speaks it, as the menu entry does.
    SDL_SetWindowTitle(window, kids::KDTextTable::text(salon::textkey::kTitle, kWindowTitle).c_str());
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = &runtime.view();
    engine::Application& app = runtime.application();

    engine::Clock& clock = engine::Clock::get();
    FramePacer pacer;
    PointerInput pointer;
    bool windowNeedsPresent = true;
    auto isFullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    auto endGame = [&] {
        if (director->hasEnded()) return;
        kids::CFSystemFunction().endSession();
        director->end();
    };
    auto sendKey = [&](int sdlKey, bool pressed) {
        engine::EventKeyboard event(static_cast<engine::KeyCode>(engineKeyForSdlKey(sdlKey)), pressed);
        director->getEventDispatcher()->dispatchKeyboardEvent(&event);
    };
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
        // The window's close button and Ctrl+Q end the game the way the exit question's
        // YES does: the session is closed and the scenes are torn down on the next frame.
        case SDL_QUIT: endGame(); break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                endGame();
            } else if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) setFullscreen(window, !isFullscreen());
            } else if (!e.key.repeat) {
                sendKey(e.key.keysym.sym, true);
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym != SDLK_F11) sendKey(e.key.keysym.sym, false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                pointer.cancelAll(view);
                app.enterBackground();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                app.enterForeground();
                // The time spent away is not one long step.
                pacer.restart();
                windowNeedsPresent = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The size to come back to is the window's own, not the screen's.
                if (!isFullscreen()) SDL_GetWindowSize(window, &placement.width, &placement.height);
                windowNeedsPresent = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED: windowNeedsPresent = true; break;
            default: break;
            }
            break;
        default: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            pointer.handle(e, Letterbox::fit(ww, wh, frameW, frameH), ww, wh, view);
            break;
        }
        }
    };
    // How long the loop may sleep on its events: while nothing moves and nothing is due, until
    // input comes (in the background too, where frames do nothing).
    auto secondsUntilFrame = [&](double now) {
        const double unchanged = director->isAnimating() ? director->getSecondsUntilNextChange() : FramePacer::kNever;
        if (windowNeedsPresent) pacer.wake();
        return pacer.secondsUntilFrame(now, unchanged, director->getAnimationInterval());
    };

    while (!director->hasEnded()) {
        if (g_hangUp) endGame();
        const double wait = secondsUntilFrame(clock.monotonicSeconds());
        SDL_Event e;
        bool got = false;
        if (wait <= kFrameSlack) {
            got = SDL_PollEvent(&e);
        } else if (wait == FramePacer::kNever) {
            got = SDL_WaitEvent(&e);
        } else {
            // Woken a little early rather than late; the rest is waited for below.
            got = SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>((wait - kFrameSlack) * 1000)));
        }
        if (got) {
            // Timers and the settle time catch up with the sleep before the input is heard.
            if (const double slept = pacer.catchUp(clock.monotonicSeconds())) {
                if (runtime.step(slept)) windowNeedsPresent = true;
            }
            do {
                handle(e);
            } while (SDL_PollEvent(&e));
            pacer.wake();
        }
        if (director->hasEnded() || secondsUntilFrame(clock.monotonicSeconds()) > kFrameSlack) continue;
        const double dt = pacer.beginFrame(clock.monotonicSeconds());
        // An unchanged frame is not presented: the window keeps showing the last one.
        if (!runtime.step(dt) && !windowNeedsPresent) continue;
        windowNeedsPresent = false;
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        runtime.frame().presentTo(drawableW, drawableH);
        SDL_GL_SwapWindow(window);
    }

    engine::log("salon: %llu frames shown", static_cast<unsigned long long>(director->getTotalFrames()));
    placement.fullscreen = isFullscreen();
    placement.save();
    // The window and its GL context stay until the process ends: singletons of the game
    // still release textures during exit, and those calls need a live context.
    SDL_HideWindow(window);
    return 0;
}

} // namespace platform
