// The web host: the game in a browser page (Emscripten, WebGL 1).
//
// The page (index.html, pre.js) mounts the persistent storage, then main() makes the WebGL
// context on #canvas, launches the game and returns; the browser's animation frames drive
// the frame loop from then on, and stop while nothing moves: the page then asks for no frames
// until input comes or the game's next timer is due. Every frame is drawn into the device frame (FrameTarget) and
// presented letterboxed into the canvas, which the host keeps at the viewport's size times
// the device pixel ratio. The frame is chosen once, at launch: on a touch device the page
// asks for one of the device's own portrait shape, so the game fills the screen as a native
// build would; elsewhere 640x960. Touches (several fingers) and the mouse are fingers; Escape,
// Backspace and the browser's back button are the back key; the page being hidden or shown
// sends the game to the background and back. The page streams the content in while the game
// runs (page/loader.js): a screen whose content has not arrived is held (the game stands still
// and takes no input) until the page says it may start. YES on the exit question ends the game:
// the page shows its goodbye, whose "play again" launches it once more in the same runtime.
//
// Page options (the URL's query): frame=WxH (default: the page's choice), lang=CODE (default: the
// browser's language), clock=steps (time moves only when the page is asked to run frames,
// 1/60 s each, as in the headless host: the tests use it).
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "framework/bridge/AdsService.h"
#include "framework/bridge/ScreenGate.h"
#include "platform/EngineRuntime.h"
#include "platform/FramePacer.h"
#include "platform/HostOptions.h"
#include "platform/Letterbox.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/web/WebSoundEngine.h"
#include "platform/web/WebSystemFunctions.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

extern "C" {
// library_salon.js
char* salon_page_option(const char* name);
char* salon_device_frame();
void salon_frame_chosen(int width, int height);
char* salon_browser_language();
int salon_storage_ok();
void salon_frame_drawn(double frames, double steppedMs);
void salon_problem(const char* what);
void salon_game_ended();
int salon_screen_ready(const char* screen);
}

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kStepSeconds = 1.0 / 60.0;
/// The persistent folder pre.js mounts (IndexedDB), and what lives in it.
constexpr const char* kSettingsFolder = "/persistent/settings/";
constexpr const char* kPicturesFolder = "/persistent/pictures";
/// Where pictures go while the browser refuses the page its storage: this visit only.
constexpr const char* kMemoryPicturesFolder = "/pictures";
constexpr const char* kResources = "/resources";
/// Fingers are the browser's touch identifiers; the mouse is one more finger of its own.
constexpr int kMouseFinger = -1;

std::string pageOption(const char* name) {
    char* value = salon_page_option(name);
    std::string text = value ? value : "";
    std::free(value);
    return text;
}

class WebHost : private kids::ScreenGate {
public:
    bool start();
    /// Stepped clock only: frames to run at the next animation frame.
    void addSteps(long count) {
        if (!m_stepped) return;
        m_stepsLeft += std::max(0L, count);
        runLoop();
    }
    /// Input came (or the canvas must show its picture again): a game asleep catches up with
    /// the time it slept before it hears the input, and frames run again.
    void wake();
    WebSoundEngine* sound() const { return m_sound; }
    /// A screen change waits for its content: no input reaches the game meanwhile.
    bool holding() const { return static_cast<bool>(m_held); }
    /// After the goodbye: the game from its start, with nothing loaded again.
    void playAgain();

private:
    static EM_BOOL onFrame(double time, void* self) { return static_cast<WebHost*>(self)->frame(time); }
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);

    bool frame(double time);
    /// Animation frames again, from the next one on.
    void runLoop();
    /// After a frame: no animation frames while the game stays unchanged, a timer for when it
    /// changes by itself. False when the loop stops.
    bool keepLooping();
    /// One frame; true when it changed the picture.
    bool runOneFrame(double dt);
    /// True when the canvas was given a new size.
    bool fitCanvas();
    /// Page point (CSS pixels from the canvas's top-left) to frame pixel; false outside the frame.
    bool toFrame(double cssX, double cssY, float& fx, float& fy) const;
    void finger(int type, int id, double cssX, double cssY);
    void whenReady(const std::string& screen, const std::function<void()>& start) override;

    shell::DesktopAdsService m_ads;
    std::unique_ptr<WebSystemFunctions> m_system;
    std::unique_ptr<EngineRuntime> m_runtime;
    engine::FakeClock m_steppedClock;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    int m_frameW = 640, m_frameH = 960;
    int m_canvasW = 1, m_canvasH = 1;
    double m_cssW = 1, m_cssH = 1;
    FramePacer m_pacer;
    bool m_looping = false;
    long m_timer = 0; ///< the timeout that ends a sleep, or 0
    bool m_stepped = false;
    double m_steppedMs = 0; ///< the time the stepped frames took, drawing finished
    long m_stepsLeft = 0;
    bool m_mouseDown = false;
    bool m_needsPresent = true; ///< the canvas lost its picture (new size) or never had one
    WebSoundEngine* m_sound = nullptr;
    std::string m_heldScreen;
    std::function<void()> m_held; ///< the held screen change, run once its content is in
};

WebHost* g_host = nullptr;

bool WebHost::start() {
    // The log goes to the browser's console, one line per message.
    engine::setLogSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    // The query's frame= wins over the page's choice for the device.
    std::string frameOption = pageOption("frame");
    if (frameOption.empty()) {
        char* device = salon_device_frame();
        frameOption = device ? device : "";
        std::free(device);
    }
    std::string why;
    if (!frameOption.empty() && !parseFrameSize(frameOption, m_frameW, m_frameH, why)) {
        engine::log("salon: frame=%s: %s; showing 640x960", frameOption.c_str(), why.c_str());
        m_frameW = 640;
        m_frameH = 960;
    }
    // The page places its own things (the offer, the fullscreen button) around the frame.
    salon_frame_chosen(m_frameW, m_frameH);
    m_stepped = pageOption("clock") == "steps";

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    m_context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (m_context <= 0 || emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log("salon: the browser gave no WebGL context");
        salon_problem("webgl");
        return false;
    }
    fitCanvas();

    m_system = std::make_unique<WebSystemFunctions>(salon_storage_ok() ? kPicturesFolder : "", kMemoryPicturesFolder);
    kids::CFSystemFunction::setPlatform(m_system.get());
    kids::AdsService::install(&m_ads);
    kids::ScreenGate::install(this);

    RuntimeSetup setup;
    setup.frameWidth = m_frameW;
    setup.frameHeight = m_frameH;
    setup.resources = kResources;
    setup.settings = kSettingsFolder;
    // The language the other hosts take from --lang or the locale comes from the page.
    setup.language = pageOption("lang");
    if (setup.language.empty()) {
        char* browser = salon_browser_language();
        setup.language = browser ? browser : "";
        std::free(browser);
    }
    auto sound = std::make_unique<WebSoundEngine>();
    m_sound = sound.get();
    setup.sound = std::move(sound);
    if (m_stepped) setup.clock = &m_steppedClock;
    engine::log("salon: web page showing a %dx%d frame in a %dx%d canvas", m_frameW, m_frameH, m_canvasW, m_canvasH);
    m_runtime = std::make_unique<EngineRuntime>(std::move(setup));
    if (!m_runtime->start()) {
        engine::log("salon: %s", m_runtime->failure().c_str());
        salon_problem("start");
        return false;
    }

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // Moves and the release are followed outside the canvas too, as a held finger is.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    runLoop();
    return true;
}

bool WebHost::fitCanvas() {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    m_cssW = std::max(1.0, cssW);
    m_cssH = std::max(1.0, cssH);
    const int w = std::max(1, int(std::lround(m_cssW * ratio)));
    const int h = std::max(1, int(std::lround(m_cssH * ratio)));
    if (w == m_canvasW && h == m_canvasH) return false;
    m_canvasW = w;
    m_canvasH = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    return true;
}

bool WebHost::toFrame(double cssX, double cssY, float& fx, float& fy) const {
    Letterbox::fit(float(m_cssW), float(m_cssH), float(m_frameW), float(m_frameH))
        .toFrame(float(cssX), float(cssY), fx, fy);
    return fx >= 0 && fy >= 0 && fx < m_frameW && fy < m_frameH;
}

void WebHost::finger(int type, int id, double cssX, double cssY) {
    if (!m_runtime) return;
    wake();
    engine::GLView& view = m_runtime->view();
    float fx = 0, fy = 0;
    const bool inside = toFrame(cssX, cssY, fx, fy);
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // A finger put down on the black bars touches nothing, as on the desktop.
        if (inside) view.handleTouchBegin(id, fx, fy);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
    case EMSCRIPTEN_EVENT_MOUSEMOVE: view.handleTouchMove(id, fx, fy); break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
    case EMSCRIPTEN_EVENT_MOUSEUP: view.handleTouchEnd(id, fx, fy); break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: view.handleTouchCancel(id, fx, fy); break;
    default: break;
    }
}

EM_BOOL WebHost::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    // Fingers put down while a screen waits touch nothing; those already down may still lift.
    if (host->holding() && type == EMSCRIPTEN_EVENT_TOUCHSTART) return EM_TRUE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) host->finger(type, int(t.identifier), double(t.targetX), double(t.targetY));
    }
    // Handled: the browser makes no mouse events of these touches and does not scroll.
    return EM_TRUE;
}

EM_BOOL WebHost::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (host->holding()) return EM_TRUE;
        host->m_mouseDown = true;
    } else if (!host->m_mouseDown) {
        return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        host->m_mouseDown = false;
    }
    host->finger(type, kMouseFinger, double(e->targetX), double(e->targetY));
    return EM_TRUE;
}

EM_BOOL WebHost::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    const std::string key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    auto* host = static_cast<WebHost*>(self);
    if (e->repeat || host->holding()) return EM_TRUE;
    host->wake();
    engine::EventKeyboard event(engine::KeyCode::Back, type == EMSCRIPTEN_EVENT_KEYDOWN);
    engine::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&event);
    return EM_TRUE;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (!host->m_runtime) return EM_FALSE;
    if (e->hidden) {
        host->m_runtime->application().enterBackground();
    } else {
        host->m_runtime->application().enterForeground();
        // The time spent hidden is not one long frame.
        host->m_pacer.restart();
        host->runLoop();
    }
    return EM_TRUE;
}

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->fitCanvas()) {
        host->m_needsPresent = true;
        host->wake();
    }
    return EM_FALSE;
}

bool WebHost::runOneFrame(double dt) {
    if (m_stepped) m_steppedClock.advance(dt);
    return m_runtime->step(dt);
}

void WebHost::runLoop() {
    if (m_timer) emscripten_clear_timeout(m_timer);
    m_timer = 0;
    if (m_looping) return;
    m_looping = true;
    emscripten_request_animation_frame_loop(onFrame, this);
}

void WebHost::wake() {
    if (!m_runtime || m_stepped) return;
    if (const double slept = m_pacer.catchUp(emscripten_get_now() / 1000.0)) {
        if (runOneFrame(slept)) m_needsPresent = true;
    }
    m_pacer.wake();
    runLoop();
}

bool WebHost::keepLooping() {
    // A held screen change is asked after on every frame until its content is in.
    if (m_held) return true;
    engine::Director* director = engine::Director::getInstance();
    double wait = 0;
    if (m_stepped) {
        if (m_stepsLeft > 0) return true;
        wait = FramePacer::kNever;
    } else {
        // In the background (a hidden page) the game's loop is stopped: only showing it again wakes it.
        const double unchanged = director->isAnimating() ? director->getSecondsUntilNextChange() : FramePacer::kNever;
        wait = m_pacer.secondsUntilFrame(emscripten_get_now() / 1000.0, unchanged, director->getAnimationInterval());
        if (!m_pacer.isAsleep()) return true;
    }
    m_looping = false;
    if (wait != FramePacer::kNever) {
        m_timer =
            emscripten_set_timeout([](void* self) { static_cast<WebHost*>(self)->runLoop(); }, wait * 1000.0, this);
    }
    return false;
}

bool WebHost::frame(double time) {
    engine::Director* director = engine::Director::getInstance();
    if (m_runtime->hasEnded()) {
        // Kept, with its content and GL objects, for "play again"; the loop waits till then.
        engine::log("salon: the game ended; the page says goodbye");
        m_sound->stopBackgroundMusic();
        m_sound->stopAllEffects();
        m_looping = false;
        salon_game_ended();
        return EM_FALSE;
    }
    if (m_held) {
        // Asked each frame: the page shows the bar and says when the content is in.
        if (!salon_screen_ready(m_heldScreen.c_str())) return EM_TRUE;
        std::function<void()> start = std::move(m_held);
        m_held = nullptr;
        start();
        // The time spent waiting is not one long frame.
        m_pacer.restart();
    }
    bool changed = false;
    if (m_stepped) {
        // A test's frames run at once, all of them, then the page shows the last one.
        const double start = emscripten_get_now();
        // A screen change held for its content stops the run; the frames left wait for it.
        for (; m_stepsLeft > 0 && !m_runtime->hasEnded() && !m_held; --m_stepsLeft) {
            changed |= runOneFrame(kStepSeconds);
        }
        // Timed with the drawing done: WebGL's finish does not wait, reading a pixel back does.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        m_steppedMs += emscripten_get_now() - start;
    } else if (director->isAnimating()) {
        changed = runOneFrame(m_pacer.beginFrame(time / 1000.0));
    }
    // An unchanged frame is not presented: the canvas keeps showing the last one, unless the
    // canvas itself changed size (which clears it).
    if (fitCanvas() || changed || m_needsPresent) {
        m_runtime->frame().presentTo(m_canvasW, m_canvasH);
        m_needsPresent = false;
    }
    salon_frame_drawn(double(director->getTotalFrames()), m_steppedMs);
    return keepLooping() ? EM_TRUE : EM_FALSE;
}

void WebHost::whenReady(const std::string& screen, const std::function<void()>& start) {
    if (salon_screen_ready(screen.c_str())) {
        start();
        return;
    }
    engine::log("salon: the %s screen waits for its content", screen.c_str());
    m_heldScreen = screen;
    m_held = start;
}

void WebHost::playAgain() {
    if (!m_runtime || !m_runtime->hasEnded()) return;
    if (!m_runtime->relaunch()) {
        engine::log("salon: the game did not start again");
        salon_problem("start");
        return;
    }
    engine::log("salon: playing again");
    m_pacer.restart();
    m_stepsLeft = 0;
    m_needsPresent = true;
    runLoop();
}

} // namespace
} // namespace platform

extern "C" {

/// The page's clock in tests (clock=steps): run this many frames of 1/60 s at the next
/// animation frame.
EMSCRIPTEN_KEEPALIVE void salon_run_frames(int count) {
    if (platform::g_host) platform::g_host->addSteps(count);
}

/// The browser's back button (the page keeps a history entry of its own to catch it).
EMSCRIPTEN_KEEPALIVE void salon_back_button() {
    if (platform::g_host) {
        if (platform::g_host->holding()) return;
        platform::g_host->wake();
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventKeyboard press(engine::KeyCode::Back, true);
    dispatcher->dispatchKeyboardEvent(&press);
    engine::EventKeyboard release(engine::KeyCode::Back, false);
    dispatcher->dispatchKeyboardEvent(&release);
}

/// The page mounted more content: what was looked up in the content folders is forgotten.
EMSCRIPTEN_KEEPALIVE void salon_content_mounted() { engine::FileUtils::getInstance()->purgeCachedEntries(); }

/// The goodbye's "play again".
EMSCRIPTEN_KEEPALIVE void salon_play_again() {
    if (platform::g_host) platform::g_host->playAgain();
}

/// A one-shot effect played to its end.
EMSCRIPTEN_KEEPALIVE void salon_effect_ended(unsigned id) {
    if (platform::g_host && platform::g_host->sound()) platform::g_host->sound()->effectEnded(id);
}
}

int main() {
    static platform::WebHost host;
    platform::g_host = &host;
    if (!host.start()) return 1;
    // The page keeps running on animation frames after main returns.
    return 0;
}
