// A frame that would draw what the last one drew is not drawn; anything that can change the
// picture makes the next frame draw. And what the frame rule must never cost: the picture.
#include "../render/RenderTestSupport.h"

#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Draws through a real renderer into a 640 by 960 off-screen frame, so a test can count drawn
// frames and also read back the pixels. Every test starts from a scene at rest: one red 40 by 40
// sprite at (100, 100), already drawn.
class UnchangedFrame : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GL calls need a current context, so this comes before the renderer and the frame target
        // are made.
        testing_support::glContext();
        m_renderer = std::make_unique<Renderer>();
        m_frame = std::make_unique<FrameTarget>(640, 960);
        m_frame->bind();
        Director::getInstance()->setRenderer(m_renderer.get());
        const std::string picture =
            testing_support::writeSolidPicture("unchanged_red.png", 40, 40, Color4B(255, 0, 0, 255));
        m_scene = runScene();
        m_sprite = Sprite::create(picture);
        m_sprite->setPosition(Vec2(100, 100));
        m_scene->addChild(m_sprite);
        // These frames bring the scene in and draw it, so that the first frame a test counts is
        // already one with nothing new in it.
        runFrames(2);
    }
    void TearDown() override {
        // The director was given a bare pointer to the renderer, so it is reset while the renderer
        // still exists.
        Director::getInstance()->reset();
        m_frame.reset();
        m_renderer.reset();
        EngineTest::TearDown();
    }

    /// A scene of its own with the sprite alone, nothing running, its first frames drawn.
    void runStillScene() {
        // Both members are pointed at the new scene and sprite. The sprite stays at its default
        // position, and its picture is the one SetUp wrote.
        m_scene = runScene();
        m_sprite = Sprite::create("unchanged_red.png");
        m_scene->addChild(m_sprite);
        runFrames(3);
    }

    /// How many of the next `count` frames were drawn.
    int framesDrawn(int count) {
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            // One frame at a time, because the director only tells about the last frame; a single
            // runFrames(count) would hide the ones before it.
            runFrames(1);
            if (Director::getInstance()->wasLastFrameDrawn()) ++drawn;
        }
        return drawn;
    }

    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<FrameTarget> m_frame;
    // Plain pointers that own nothing; runStillScene moves them on, so a pointer copied before
    // that call means the old scene.
    Scene* m_scene = nullptr;
    Sprite* m_sprite = nullptr;
};

TEST_F(UnchangedFrame, AStillSceneIsNotDrawnAgainAndKeepsItsPicture) {
    EXPECT_EQ(framesDrawn(10), 0);
    // None of the ten frames was drawn, so what is read here was left by SetUp's frames: skipping
    // must not clear or swap away the picture. The caller releases the image.
    Image* image = m_frame->readPixels();
    ASSERT_NE(image, nullptr);
    // Frame pixel rows run from the top; the sprite sits 100 units above the bottom.
    EXPECT_EQ(image->getPixel(100, 960 - 1 - 100), Color4B(255, 0, 0, 255));
    // Well away from the sprite, so this is the opaque black background.
    EXPECT_EQ(image->getPixel(300, 300), Color4B(0, 0, 0, 255));
    image->release();
}

TEST_F(UnchangedFrame, EveryKindOfChangeDrawsTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture `this`, not the sprite, so each one acts on the scene and sprite that
    // runStillScene has just made. The touch lands where no listener was added: input alone is
    // enough to draw a frame.
    const Case cases[] = {
        {"a running action", [this] { m_sprite->runAction(MoveBy::create(1.0f, Vec2(50, 0))); }},
        {"a colour change", [this] { m_sprite->setColor(Color3B(0, 255, 0)); }},
        {"a node hidden", [this] { m_sprite->setVisible(false); }},
        {"a particle alive",
         [this] {
             // At 600 a second a frame of 1/60 s emits about 10 of the 20 particles, so some are
             // alive on the very first frame, and a life of 5 s keeps them so.
             ParticleSystem* particles = ParticleSystem::createWithTotalParticles(20);
             particles->setEmissionRate(600);
             particles->setLife(5);
             particles->setStartSize(8);
             particles->setPosition(Vec2(300, 300));
             m_scene->addChild(particles);
         }},
        {"a label's text",
         [this] {
             // The label starts empty and gets two frames, so that its arrival in the scene is
             // already drawn and only the new text can cause the next draw.
             Label* label = Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 24);
             // Inside a lambda this returns from the lambda only; the loop still goes on to its
             // own check.
             ASSERT_NE(label, nullptr);
             m_scene->addChild(label);
             runFrames(2);
             label->setString("changed");
         }},
        {"a render target drawn into",
         [] {
             // The target is never added to the scene: drawing into it must count by itself, since
             // something on screen could be showing its texture.
             RenderTexture* target = RenderTexture::create(16, 16);
             target->beginWithClear(0, 0, 1, 1);
             target->end();
         }},
        {"a touch", [this] { touchDown(Vec2(500, 500)); }},
        {"a scene change", [] { Director::getInstance()->replaceScene(Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each change on a still scene of its own: the sprite alone, nothing running.
        runStillScene();
        // Without this, a scene that was still drawing for another reason would let every case
        // pass.
        ASSERT_EQ(framesDrawn(3), 0) << "still before the change";
        c.change();
        EXPECT_GE(framesDrawn(1), 1);
    }
}

TEST_F(UnchangedFrame, AnActionDrawsEveryFrameItRunsAndThenTheSceneRestsAgain) {
    // 0.5 s at 60 frames a second is 30 frames, and each of them moves the sprite.
    m_sprite->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    EXPECT_EQ(framesDrawn(30), 30);
    // Leaves room for the action's end to be drawn before stillness is counted.
    runFrames(2);
    EXPECT_EQ(framesDrawn(10), 0);
}

TEST_F(UnchangedFrame, ASceneTakesNoTouchDuringItsSettleTime) {
    // Set before the scene comes, so that it covers this scene's arrival. The taps fall on either
    // side of the 0.3 s limit, at 0.2 s and 0.35 s.
    Director::getInstance()->setTouchSettleTime(0.3f);
    Scene* scene = runScene();
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma counts the touch and then claims it by returning true.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    runFor(0.2);
    tap(Vec2(320, 480));
    EXPECT_EQ(began, 0) << "0.2 s after the scene came: too early";
    runFor(0.15);
    tap(Vec2(320, 480));
    EXPECT_EQ(began, 1) << "0.35 s after: heard";
}

TEST_F(UnchangedFrame, TheBackgroundCancelsAFingerAndHearsNoNewOne) {
    int began = 0, cancelled = 0, ended = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
    listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_scene);
    Application app(nullptr);

    touchDown(Vec2(200, 200));
    // The cancel must come within this call; no frame is run before it is checked.
    app.enterBackground();
    EXPECT_EQ(cancelled, 1) << "the finger down when the game left";
    // The finger lifts after its touch was cancelled, so it must not be heard as an end as well.
    touchUp(Vec2(200, 200));
    tap(Vec2(300, 300));
    EXPECT_EQ(began, 1) << "nothing begins while away";
    EXPECT_EQ(ended, 0);

    app.enterForeground();
    tap(Vec2(300, 300));
    // Two begins but one end: the first touch finished as cancelled, and only this tap ran its
    // full course.
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 1);
}

// How long a host may sleep: never past a change it would not see.
TEST_F(UnchangedFrame, TheDirectorSaysHowLongNothingWillChange) {
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    EXPECT_TRUE(std::isinf(director->getSecondsUntilNextChange())) << "a still scene: only input changes it";

    struct Case {
        const char* what;
        std::function<void()> change;
        double expected; ///< after one frame of 1/60 s
    };
    const double frame = 1.0 / 60.0;
    // Expected values are what is left after one frame: 2 s less 1/60 is about 1.983 s, and 0.5 s
    // less 1/60 about 0.483 s. The settle time is still whole at 0.3 s, because that one frame is
    // the one that brings the scene in.
    const Case cases[] = {
        {"a running action", [this] { m_sprite->runAction(MoveBy::create(1.0f, Vec2(50, 0))); }, 0.0},
        {"a per-frame update", [this] { m_sprite->scheduleUpdate(); }, 0.0},
        {"a timer in 2 s", [this] { m_sprite->scheduleOnce([](float) {}, 2.0f, "later"); }, 2.0 - frame},
        {"a timer every 0.5 s", [this] { m_sprite->schedule([](float) {}, 0.5f, "often"); }, 0.5 - frame},
        {"a timer of a paused node",
         [this] {
             m_sprite->scheduleOnce([](float) {}, 2.0f, "later");
             m_sprite->pause();
         },
         INFINITY},
        {"an action of a paused node",
         [this] {
             m_sprite->runAction(MoveBy::create(1.0f, Vec2(50, 0)));
             m_sprite->pause();
         },
         INFINITY},
        {"a scene just come, in its settle time",
         [director] {
             director->setTouchSettleTime(0.3f);
             director->replaceScene(Scene::create());
         },
         0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runStillScene();
        ASSERT_TRUE(std::isinf(director->getSecondsUntilNextChange()));
        c.change();
        // A timer starts counting on its first frame, and a new scene comes on the next one:
        // until then a frame is needed at once (nothing of a paused node is).
        if (!std::isinf(c.expected)) {
            EXPECT_EQ(director->getSecondsUntilNextChange(), 0.0);
        }
        runFrames(1);
        // Infinity is checked apart, since EXPECT_NEAR would subtract infinity from infinity and
        // compare a NaN.
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(director->getSecondsUntilNextChange()));
        } else {
            EXPECT_NEAR(director->getSecondsUntilNextChange(), c.expected, 1e-4);
        }
        // Leftovers would spoil the next case. With the settle time still at 0.3 s, the three
        // frames of runStillScene (0.05 s) would end inside it, and the wait would not be
        // infinite.
        scheduler->unscheduleAll();
        director->getActionManager()->removeAllActions();
        director->setTouchSettleTime(0.0f);
    }

    // Paused, nothing runs, however much is scheduled; stopped (the background), nothing at all.
    m_scene = runScene();
    runFrames(2);
    // A per-frame update alone would make the answer 0, so the infinities below can only come from
    // the pause and the stop.
    m_scene->scheduleUpdate();
    director->pause();
    EXPECT_TRUE(std::isinf(director->getSecondsUntilNextChange()));
    // Resumed first, so that the next infinity is due to stopAnimation and not to the pause.
    director->resume();
    director->stopAnimation();
    EXPECT_TRUE(std::isinf(director->getSecondsUntilNextChange()));
    director->startAnimation();
    // The update scheduled above outlived both the pause and the stop, so a frame is due at once.
    EXPECT_EQ(director->getSecondsUntilNextChange(), 0.0);
}

} // namespace
