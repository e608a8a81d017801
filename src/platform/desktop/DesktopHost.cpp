#include "platform/desktop/DesktopHost.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/SoundEngine.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "framework/bridge/CFSystemFunction.h"
#include "engine/render/FrameTarget.h"
#include "platform/EngineRuntime.h"
#include "platform/Letterbox.h"
#include "platform/desktop/MixerSoundEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform {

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

class LogFile {
public:
    LogFile(const std::string& path, bool verbose) : m_verbose(verbose) {
        m_file = std::fopen(path.c_str(), "w");
        m_previous = engine::setLogSink([this](const std::string& line) {
            if (m_file) {
                std::fprintf(m_file, "%s\n", line.c_str());
                std::fflush(m_file);
            }
            if (m_verbose || !m_file) std::fprintf(stderr, "%s\n", line.c_str());
        });
        if (!m_file) engine::log("salon: can't write the log file %s", path.c_str());
    }
    ~LogFile() {
        engine::setLogSink(m_previous);
        if (m_file) std::fclose(m_file);
    }

private:
    FILE* m_file = nullptr;
    bool m_verbose;
    engine::LogSink m_previous;
};

/// The largest window of the frame's aspect that fits 90% of the usable display.
void windowSizeFor(int frameW, int frameH, int& w, int& h) {
    SDL_Rect usable{0, 0, frameW, frameH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, frameW, frameH};
    const float fit = std::min({1.0f, 0.9f * usable.w / float(frameW), 0.9f * usable.h / float(frameH)});
    w = std::max(1, int(frameW * fit));
    h = std::max(1, int(frameH * fit));
}

} // namespace

int runDesktop(const HostOptions& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    LogFile logFile(files->getWritablePath() + "salon.log", options.verbose);

    const bool audio = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0;
    if (!audio && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "salon: can't open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const int frameW = options.frameWidth, frameH = options.frameHeight;
    int windowW = frameW, windowH = frameH;
    windowSizeFor(frameW, frameH, windowW, windowH);
    SDL_Window* window = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    engine::log("salon: window %dx%d showing a %dx%d frame", windowW, windowH, frameW, frameH);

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
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = &runtime.view();
    engine::Application& app = runtime.application();

    engine::Clock& clock = engine::Clock::get();
    double last = clock.monotonicSeconds();
    bool fingerDown = false;
    bool windowNeedsPresent = true;
    auto windowToFrame = [&](int wx, int wy, float& fx, float& fy) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        Letterbox::fit(float(ww), float(wh), float(frameW), float(frameH)).toFrame(float(wx), float(wy), fx, fy);
    };
    auto endGame = [&] {
        if (director->hasEnded()) return;
        kids::CFSystemFunction().endSession();
        director->end();
    };
    auto sendKey = [&](int sdlKey, bool pressed) {
        engine::EventKeyboard event(static_cast<engine::KeyCode>(engineKeyForSdlKey(sdlKey)), pressed);
        director->getEventDispatcher()->dispatchKeyboardEvent(&event);
    };

    while (!director->hasEnded()) {
        SDL_Event e;
        const bool idle = !director->isAnimating();
        // While the game is stopped (in the background) there is nothing to draw: sleep on events.
        if (idle ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e)) {
            do {
                switch (e.type) {
                // The window's close button and Ctrl+Q end the game the way the exit question's
                // YES does: the session is closed and the scenes are torn down on the next frame.
                case SDL_QUIT: endGame(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && !fingerDown) {
                        float fx, fy;
                        windowToFrame(e.button.x, e.button.y, fx, fy);
                        if (fx >= 0 && fy >= 0 && fx < frameW && fy < frameH) {
                            fingerDown = true;
                            view->handleTouchBegin(0, fx, fy);
                        }
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (fingerDown) {
                        float fx, fy;
                        windowToFrame(e.motion.x, e.motion.y, fx, fy);
                        view->handleTouchMove(0, fx, fy);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
                        float fx, fy;
                        windowToFrame(e.button.x, e.button.y, fx, fy);
                        fingerDown = false;
                        view->handleTouchEnd(0, fx, fy);
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                        endGame();
                    } else if (!e.key.repeat) {
                        sendKey(e.key.keysym.sym, true);
                    }
                    break;
                case SDL_KEYUP: sendKey(e.key.keysym.sym, false); break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: app.enterBackground(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        app.enterForeground();
                        last = clock.monotonicSeconds();
                        windowNeedsPresent = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: windowNeedsPresent = true; break;
                    default: break;
                    }
                    break;
                default: break;
                }
            } while (SDL_PollEvent(&e));
        }

        const double now = clock.monotonicSeconds();
        const double interval = director->getAnimationInterval();
        if (now - last < interval * 0.95 && director->isAnimating()) {
            SDL_Delay(1);
            continue;
        }
        // A stall (a debugger, a dragged window) is not replayed as one huge step.
        const float dt = static_cast<float>(std::min(now - last, 0.25));
        last = now;
        // An unchanged frame is not presented: the window keeps showing the last one.
        if (!runtime.step(dt) && !windowNeedsPresent) continue;
        windowNeedsPresent = false;
        int drawableW = 1, drawableH = 1;
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        runtime.frame().presentTo(drawableW, drawableH);
        SDL_GL_SwapWindow(window);
    }

    engine::log("salon: %llu frames shown", static_cast<unsigned long long>(director->getTotalFrames()));
    // The window and its GL context stay until the process ends: singletons of the game
    // still release textures during exit, and those calls need a live context.
    SDL_HideWindow(window);
    return 0;
}

} // namespace platform
