// Finger events pushed into SDL's queue while the desktop host runs the real game in a window
// (under a virtual X server): they travel the host's own path (the SDL queue, the letterbox,
// the touch ids, the engine's view) to the game. A driver scheduled on the game's clock pushes
// them, so the steps keep their order against the game however slow the machine is.
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "framework/bridge/AdsService.h"
#include "platform/HostOptions.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/PointerInput.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/shell/DesktopSystemFunctions.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 640, kFrameH = 960;
// Wider than the frame's aspect, so the frame sits between bars and every finger has to be
// mapped through the letterbox to land where it is aimed.
constexpr int kWindowW = 900, kWindowH = 700;

struct Seen {
    char phase; // b(egan) m(oved) e(nded) c(ancelled)
    int id;
};

/// Steps at times of the game's clock; each pushes SDL events or looks at the game.
class Driver {
public:
    using Step = std::pair<double, std::function<void()>>;

    explicit Driver(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    void tick(float dt) {
        m_time += dt;
        while (m_next < m_steps.size() && m_steps[m_next].first <= m_time) m_steps[m_next++].second();
    }
    bool finished() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    double m_time = 0;
};

SDL_Window* gameWindow() { return SDL_GL_GetCurrentWindow(); }

/// A frame pixel as a fraction of the window, as SDL reports finger positions.
void toWindowFraction(float fx, float fy, float& nx, float& ny) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(gameWindow(), &ww, &wh);
    const platform::Letterbox box = platform::Letterbox::fit(ww, wh, kFrameW, kFrameH);
    nx = (box.x + fx * box.scale) / float(ww);
    ny = (box.y + fy * box.scale) / float(wh);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    toWindowFraction(fx, fy, e.tfinger.x, e.tfinger.y);
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(gameWindow());
    SDL_PushEvent(&e);
}

/// The mouse event SDL makes up from a finger (which = SDL_TOUCH_MOUSEID).
void pushMouseFromTouch(Uint32 type, float fx, float fy) {
    float nx, ny;
    toWindowFraction(fx, fy, nx, ny);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(gameWindow(), &ww, &wh);
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(nx * ww);
    e.button.y = int(ny * wh);
    e.button.windowID = SDL_GetWindowID(gameWindow());
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(gameWindow());
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

/// Notes every touch the game is given, ahead of the game's own listeners (it swallows nothing).
class TouchRecorder {
public:
    explicit TouchRecorder(std::vector<Seen>& seen) : m_listener(engine::EventListenerTouchOneByOne::create()) {
        m_listener->retain();
        auto note = [&seen](char phase) {
            return [&seen, phase](engine::Touch* touch, engine::Event*) { seen.push_back({phase, touch->getId()}); };
        };
        m_listener->onTouchBegan = [&seen](engine::Touch* touch, engine::Event*) {
            seen.push_back({'b', touch->getId()});
            return true;
        };
        m_listener->onTouchMoved = note('m');
        m_listener->onTouchEnded = note('e');
        m_listener->onTouchCancelled = note('c');
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, -1000);
    }
    ~TouchRecorder() {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }

private:
    engine::EventListenerTouchOneByOne* m_listener;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

size_t count(const std::vector<Seen>& seen, char phase, int id) {
    return size_t(
        std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.phase == phase && s.id == id; }));
}

TEST(DesktopFingers, ReachTheGameAsTouchesThroughTheHostsEventPath) {
    const fs::path home = fs::current_path() / "desktop-fingers-home";
    fs::remove_all(home);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    const char* resources = std::getenv("SALON_RESOURCES_DIR");
    ASSERT_NE(resources, nullptr) << "SALON_RESOURCES_DIR names the generated content";

    std::vector<Driver::Step> plan;
    auto at = [&](double t, std::function<void()> act) { plan.emplace_back(t, std::move(act)); };
    at(0.0, [] { SDL_SetWindowSize(gameWindow(), kWindowW, kWindowH); });
    // Home's Play button: a finger with the mouse click SDL makes up from it; one touch only.
    at(2.9, [] {
        pushFinger(SDL_FINGERDOWN, 11, 319, 638);
        pushMouseFromTouch(SDL_MOUSEBUTTONDOWN, 319, 638);
    });
    at(2.95, [] {
        pushFinger(SDL_FINGERUP, 11, 319, 638);
        pushMouseFromTouch(SDL_MOUSEBUTTONUP, 319, 638);
    });
    // The first girl, then a shampoo on the shelf.
    at(3.75, [] { pushFinger(SDL_FINGERDOWN, 12, 353, 722); });
    at(3.8, [] { pushFinger(SDL_FINGERUP, 12, 353, 722); });
    at(4.4, [] { pushFinger(SDL_FINGERDOWN, 13, 250, 720); });
    at(4.45, [] { pushFinger(SDL_FINGERUP, 13, 250, 720); });
    // One finger drags the sponge out of the shelf and over the hair.
    at(6.1, [] {
        const int path[][2] = {{100, 750}, {100, 730}, {100, 700}, {120, 600}, {150, 450}, {150, 300},
                               {150, 200}, {180, 200}, {240, 200}, {300, 200}, {360, 200}, {420, 200},
                               {480, 200}, {480, 280}, {420, 280}, {360, 280}, {300, 280}, {240, 280},
                               {180, 280}, {120, 280}, {120, 400}, {120, 500}, {150, 520}};
        pushFinger(SDL_FINGERDOWN, 14, float(path[0][0]), float(path[0][1]));
        for (const auto& p : path) pushFinger(SDL_FINGERMOTION, 14, float(p[0]), float(p[1]));
    });
    at(6.5, [] { pushFinger(SDL_FINGERUP, 14, 150, 520); });
    // Two fingers on the shelf at once: two touches reach it.
    at(7.0, [] {
        pushFinger(SDL_FINGERDOWN, 15, 200, 880);
        pushFinger(SDL_FINGERDOWN, 16, 440, 880);
    });
    at(7.1, [] {
        pushFinger(SDL_FINGERUP, 15, 200, 900);
        pushFinger(SDL_FINGERUP, 16, 440, 900);
    });
    // A finger still down when the window loses focus ends as a cancel.
    at(7.4, [] { pushFinger(SDL_FINGERDOWN, 17, 320, 400); });
    at(7.5, [&] {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        pushQuit();
    });

    Driver driver(std::move(plan));
    std::vector<Seen> seen;
    shell::installDesktopSystemFunctions((home / "storage").string());
    shell::DesktopAdsService ads;
    kids::AdsService::install(&ads);
    int status = 0;
    {
        // The driver runs on the game's clock from the first frame the host draws.
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        scheduler->scheduleUpdate(&driver, 0, false, [&driver](float dt) { driver.tick(dt); });
        TouchRecorder recorder(seen);
        platform::HostOptions options;
        options.resources = resources;
        options.verbose = true; // the per-move lines below are written only then
        status = platform::runDesktop(options);
        scheduler->unscheduleUpdate(&driver);
    }
    kids::AdsService::install(nullptr);

    ASSERT_EQ(status, 0);
    ASSERT_TRUE(driver.finished()) << "the game ended before the last step";
    const std::string log = readAll(home / "state" / "salon" / "salon.log");
    // Through the letterbox onto Play, the girl and the shelf: the spa opened and the sponge
    // was dragged over the model.
    EXPECT_NE(log.find("SpaScene init"), std::string::npos);
    EXPECT_NE(log.find("onItemDidMovedInTarget  distance = "), std::string::npos);
    // The shampoo, the sponge and the two fingers at once: each a touch of the shelf's own.
    EXPECT_EQ(occurrences(log, "onTouchBegan offset"), 4u);
    // The mouse (touch 0) never spoke: SDL's made-up clicks were dropped.
    EXPECT_EQ(count(seen, 'b', 0), 0u);
    // Fingers one after another reuse touch 1; the second of two at once is touch 2.
    EXPECT_EQ(count(seen, 'b', 1), 6u);
    EXPECT_EQ(count(seen, 'b', 2), 1u);
    EXPECT_GE(count(seen, 'm', 1), 20u) << "the drag's moves";
    EXPECT_EQ(count(seen, 'e', 1), 5u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().phase, 'c') << "the finger down at focus loss";
}

} // namespace
