/*
 * Feeds hand-built SDL mouse and finger events to PointerInput and records the touches that come
 * out of the engine's event dispatcher. Tests give positions in frame pixels; the helpers turn
 * them into window points, and the listener turns each touch back into frame pixels and appends it
 * to one string. Comparing that string checks ids, positions and order together. Mouse touches
 * show up as id 0 and fingers from 1 on.
 */
#include "platform/desktop/PointerInput.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A 640x960 frame in a 900x700 window: scale 0.729, bars 216.7 wide at the sides. The mouse
// reports whole window points, so its points are picked to map back to whole frame pixels.
constexpr int kWindowW = 900, kWindowH = 700;

class PointerInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Makes a handler for one phase. Each touch adds its phase letter, id and rounded frame
        // pixel, so a press by the mouse at (320, 480) reads "b0@320,480 ".
        auto note = [this](char phase) {
            return [this, phase](engine::Touch* t, engine::Event*) {
                const engine::Vec2 p = view()->worldToFramePixel(t->getLocation());
                m_seen += phase + std::to_string(t->getId()) + "@" + std::to_string(std::lround(p.x)) + "," +
                          std::to_string(std::lround(p.y)) + " ";
            };
        };
        listener->onTouchBegan = [note](engine::Touch* t, engine::Event* e) {
            note('b')(t, e);
            // Claims the touch, so its moves and its end come to this listener too.
            return true;
        };
        listener->onTouchMoved = note('m');
        listener->onTouchEnded = note('e');
        listener->onTouchCancelled = note('c');
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    static engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

    void feed(const SDL_Event& e) {
        m_input.handle(e, platform::Letterbox::fit(kWindowW, kWindowH, 640, 960), kWindowW, kWindowH, view());
    }
    /// A window point of the frame pixel (fx, fy).
    static void windowPoint(float fx, float fy, float& wx, float& wy) {
        // The same fit as in feed, so both directions agree. The scale is 700 / 960, the frame is
        // 466.7 wide and the left bar (900 - 466.7) / 2 = 216.7; frame pixel (320, 480) lands on
        // window point (450, 350).
        const auto box = platform::Letterbox::fit(kWindowW, kWindowH, 640, 960);
        wx = box.x + fx * box.scale;
        wy = box.y + fy * box.scale;
    }
    void mouse(Uint32 type, float fx, float fy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        float wx, wy;
        windowPoint(fx, fy, wx, wy);
        // Motion and button events keep their position in different members of the SDL union, so
        // only the one that matches the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = int(std::lround(wx));
            e.motion.y = int(std::lround(wy));
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(std::lround(wx));
            e.button.y = int(std::lround(wy));
        }
        feed(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        float wx, wy;
        windowPoint(fx, fy, wx, wy);
        // SDL gives finger positions as fractions of the window, from 0 to 1, not in points.
        e.tfinger.x = wx / kWindowW;
        e.tfinger.y = wy / kWindowH;
        feed(e);
    }

    platform::PointerInput m_input;
    std::string m_seen;
};

TEST_F(PointerInputTest, TheMouseIsOneFingerMappedThroughTheLetterbox) {
    mouse(SDL_MOUSEBUTTONDOWN, -50, 400); // on the left bar: no touch
    mouse(SDL_MOUSEBUTTONUP, -50, 400);
    mouse(SDL_MOUSEBUTTONDOWN, 320, 480);
    mouse(SDL_MOUSEMOTION, 330, 576);
    mouse(SDL_MOUSEBUTTONUP, 330, 576);
    EXPECT_EQ(m_seen, "b0@320,480 m0@330,576 e0@330,576 ");
}

TEST_F(PointerInputTest, EachFingerIsATouchOfItsOwnAndTheMouseSdlMakesUpIsDropped) {
    finger(SDL_FINGERDOWN, 71, 100, 100);
    // SDL marks mouse events it derives from a finger with this id. Taking them as well would
    // count the finger twice.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 72, 500, 800);
    finger(SDL_FINGERMOTION, 72, 510, 790);
    mouse(SDL_MOUSEMOTION, 110, 100, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 71, 100, 100);
    mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 73, 200, 200); // takes the freed id 1
    // Frame pixel 700 is past the frame's right edge at 640.
    finger(SDL_FINGERDOWN, 74, 700, 200); // on the right bar: no touch
    finger(SDL_FINGERUP, 74, 700, 200);
    EXPECT_EQ(m_seen, "b1@100,100 b2@500,800 m2@510,790 e1@100,100 b1@200,200 ");
    // Fingers 72 and 73 are still down; 71 was lifted and 74 never became a touch.
    EXPECT_EQ(m_input.touchesDown(), 2u);
}

TEST_F(PointerInputTest, FocusLossCancelsEveryTouchDown) {
    mouse(SDL_MOUSEBUTTONDOWN, 320, 480);
    finger(SDL_FINGERDOWN, 9, 100, 100);
    m_input.cancelAll(view());
    // Each cancel carries the position where its touch was last seen.
    EXPECT_EQ(m_seen, "b0@320,480 b1@100,100 c0@320,480 c1@100,100 ");
    EXPECT_EQ(m_input.touchesDown(), 0u);
    // Their ups, if SDL sends them later, are not touches any more.
    finger(SDL_FINGERUP, 9, 100, 100);
    mouse(SDL_MOUSEBUTTONUP, 320, 480);
    EXPECT_EQ(m_seen, "b0@320,480 b1@100,100 c0@320,480 c1@100,100 ");
}

} // namespace
