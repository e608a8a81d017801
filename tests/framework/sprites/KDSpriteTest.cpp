/*
 * Plays touches, frames and the focus notification against a draggable sprite, and checks its
 * position, its picture and what its delegate is told. Each test puts a sprite on a running scene,
 * drags it from its centre and then lets time pass where a glide back is expected. A recording
 * delegate keeps the calls in order; its reports() leaves out the plain began, moved and ended
 * entries. Time advances only through the frame helpers, so the state in the middle of a glide can
 * be examined.
 */
#include "framework/sprites/KDSprite.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "framework/support/RecordingSpriteDelegate.h"
#include "framework/support/TestPictures.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using kids::KDSprite;
using testsupport::RecordingSpriteDelegate;
using Calls = std::vector<std::string>;

namespace {

class KDSpriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        still = testsupport::makePicture(tempDir(), "tool.png", 100, 100);
        moving = testsupport::makePicture(tempDir(), "tool_moving.png", 80, 60);
    }

    /// A touchable 100 x 100 sprite centred on (200, 200), which is also its start location.
    KDSprite* addSprite(RecordingSpriteDelegate* delegate) {
        KDSprite* sprite = KDSprite::create(still);
        // A fatal assertion needs a function returning void, and this one returns the sprite, so
        // the check is a non-fatal one.
        EXPECT_NE(sprite, nullptr);
        // With the anchor in the middle, the position is the centre, and the sprite covers 150 to
        // 250 on both axes.
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Vec2(200, 200));
        sprite->setStartLocation(Vec2(200, 200));
        sprite->setTouchable(true);
        sprite->setKDSpriteDelegate(delegate);
        scene->addChild(sprite);
        return sprite;
    }

    /// Down on (200, 200), `steps` moves of `step` each, up where the finger is.
    void drag(int steps, const Vec2& step, bool lift = true) {
        // The finger starts on the sprite's centre, so finger and centre stay together for as long
        // as the steps are accepted.
        Vec2 finger(200, 200);
        touchDown(finger);
        for (int i = 0; i < steps; ++i) {
            finger += step;
            touchMove(finger);
        }
        // Without the lift the touch stays open, and the caller can look at the sprite in mid-drag
        // or lift the finger itself.
        if (lift) touchUp(finger);
    }

    engine::Scene* scene = nullptr;
    std::string still, moving;
};

// Until a moving picture is set, the still one serves for both; names are kept without their
// folder. A file that cannot be found yields null, not an empty sprite.
TEST_F(KDSpriteTest, InitialisationDefaults) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    EXPECT_EQ(sprite->getStillTexture(), "tool.png");
    EXPECT_EQ(sprite->getMovingTexture(), "tool.png");
    EXPECT_EQ(sprite->getMovableRect(), Rect(0, 0, 640, 960));
    EXPECT_EQ(sprite->getTouchEndHandleType(), kids::KDSpriteTouchEndHandleTypeNone);
    EXPECT_EQ(KDSprite::create("missing.png"), nullptr);
}

// The click depends on the number of steps, not on the distance: four steps of 3 end at x = 212
// and click, five end at x = 215 and do not.
TEST_F(KDSpriteTest, AtMostFourAcceptedStepsAreAClick) {
    struct Case {
        int steps;
        bool click;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{4, true}, Case{5, false}}) {
        RecordingSpriteDelegate delegate;
        KDSprite* sprite = addSprite(&delegate);
        drag(c.steps, Vec2(3, 0));
        EXPECT_EQ(delegate.count("clicked"), c.click ? 1 : 0) << c.steps << " steps";
        EXPECT_EQ(sprite->getMoveCount(), c.steps);
        EXPECT_EQ(sprite->getPosition(), Vec2(200 + 3.0f * c.steps, 200));
        // Takes the sprite off the stage before this round's delegate goes out of scope, and
        // clears the spot where the next sprite is put.
        sprite->removeFromParent();
    }
}

TEST_F(KDSpriteTest, StepsOutOfTheMovableRectAreRefusedAndNotCounted) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setMovableRect(Rect(100, 100, 200, 200)); // the centre may go up to x = 300
    touchDown(Vec2(200, 200));
    touchMove(Vec2(250, 200));
    touchMove(Vec2(300, 200)); // centre exactly on the right edge: allowed
    // Each step is measured from the previous touch point, not from where the drag began: from x =
    // 300, every one of these asks for 50 more, to 350, and is refused.
    for (float x : {350.0f, 400.0f, 450.0f}) {
        touchMove(Vec2(x, 200)); // each step would take the centre out
    }
    EXPECT_EQ(sprite->getPosition(), Vec2(300, 200));
    // The position before the last accepted step; the refused ones leave it alone.
    EXPECT_EQ(sprite->getPriviousPosition(), Vec2(250, 200));
    EXPECT_EQ(sprite->getMoveCount(), 2);
    EXPECT_TRUE(logContains("KDSprite tool.png out of movable range."));
    EXPECT_EQ(delegate.count("moved"), 5) << "delegates hear refused steps too";
    touchUp(Vec2(450, 200));
    // Five moves were made but two were accepted, so this is still within the four steps of a
    // click.
    EXPECT_EQ(delegate.count("clicked"), 1);
}

TEST_F(KDSpriteTest, GlideBackArrivesAfterTheEndAndTheClick) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    // Four steps of (10, 10) reach (240, 240) and still count as a click, so both reports can be
    // checked in order.
    drag(4, Vec2(10, 10));
    EXPECT_EQ(delegate.reports(), (Calls{"clicked"}));
    EXPECT_EQ(sprite->getPosition(), Vec2(240, 240)) << "the glide has only started";

    runFor(0.1);
    // The glide is still under way after 0.1 s and over by 0.25 s; the back report belongs to the
    // arrival, not to the release.
    EXPECT_EQ(delegate.count("back"), 0);
    runFor(0.15);
    EXPECT_EQ(delegate.reports(), (Calls{"clicked", "back"}));
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 200));
    EXPECT_EQ(sprite->getSpriteState(), KDSprite::StateInitial);
}

TEST_F(KDSpriteTest, GrabbingDuringTheGlideStopsItWithoutItsCallback) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    drag(5, Vec2(20, 0)); // to (300, 200)
    runFor(0.1);
    const Vec2 caught = sprite->getPosition();
    // These two bounds make sure that the sprite is really caught between the release point and
    // its start, or the rest of the test would prove nothing.
    ASSERT_GT(caught.x, 200.0f);
    ASSERT_LT(caught.x, 300.0f);

    touchDown(caught);
    // Longer than a whole glide, so one that was still running would have moved the sprite and
    // reported.
    runFor(0.5);
    EXPECT_EQ(sprite->getPosition(), caught);
    EXPECT_EQ(delegate.count("back"), 0);
    touchUp(caught);
    runFor(0.3);
    EXPECT_EQ(delegate.count("back"), 1) << "the new release glides back again";
}

// Touchable sprites on stage get a cancel with a null touch, whether held or idle, and then
// active. An untouchable one hears active alone, and one that has left the stage hears nothing.
TEST_F(KDSpriteTest, GoingToTheBackgroundCancelsEverySpriteOnStage) {
    RecordingSpriteDelegate held, idle, untouchable, offStage;
    addSprite(&held);
    KDSprite* other = addSprite(&idle);
    other->setPosition(Vec2(400, 400));
    KDSprite* dead = addSprite(&untouchable);
    dead->setPosition(Vec2(400, 600));
    dead->setTouchable(false);
    KDSprite* gone = addSprite(&offStage);
    // Keeps the sprite alive once the scene has let go of it, so that its silence is due to being
    // off stage and not to being destroyed.
    gone->retain();
    gone->removeFromParent();

    touchDown(Vec2(200, 200));
    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
    EXPECT_EQ(held.calls, (Calls{"began", "cancel(null)", "active"}));
    EXPECT_EQ(idle.calls, (Calls{"cancel(null)", "active"}));
    EXPECT_EQ(untouchable.calls, (Calls{"active"}));
    EXPECT_TRUE(offStage.calls.empty());
    gone->release();
}

TEST_F(KDSpriteTest, MovingPictureWhileDraggedStillPictureAfterTheGlide) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setMovingTexture(moving);
    sprite->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    // Remembers the texture itself, as the pictures' sizes alone would not show that the same
    // still texture comes back.
    engine::Texture2D* stillTexture = sprite->getTexture();

    drag(2, Vec2(5, 0), false);
    EXPECT_NE(sprite->getTexture(), stillTexture);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(80, 60));
    // Two steps of 5 from x = 200 left the finger at x = 210, so the lift adds no movement.
    touchUp(Vec2(210, 200));
    runFor(0.3);
    EXPECT_EQ(sprite->getTexture(), stillTexture);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 100));
}

// The still picture returns with the glide back. With no end handling set there is no glide, and
// the 80 x 60 picture stays even after half a second.
TEST_F(KDSpriteTest, DroppedWithoutGlideKeepsTheMovingPicture) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setMovingTexture(moving);
    drag(2, Vec2(5, 0));
    runFor(0.5);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(80, 60));
}

TEST_F(KDSpriteTest, ActionRectDecidesWhereADragMayStart) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    // The rectangle is in the sprite's own coordinates: here it covers 150 to 200 on the stage, so
    // (240, 240) falls outside it and (160, 160) inside.
    sprite->setActionRect(Rect(0, 0, 50, 50)); // the lower-left quarter
    sprite->setActionRect(Rect(0, 0, 0, 80));  // ignored

    touchDown(Vec2(240, 240));
    touchMove(Vec2(260, 260));
    touchUp(Vec2(260, 260));
    EXPECT_EQ(delegate.calls, (Calls{"began"})) << "told of the start, then nothing";
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 200));

    delegate.calls.clear();
    touchDown(Vec2(160, 160));
    touchMove(Vec2(170, 160));
    touchUp(Vec2(170, 160));
    EXPECT_EQ(delegate.calls, (Calls{"began", "moved", "ended", "clicked"}));
    EXPECT_EQ(sprite->getPosition(), Vec2(210, 200));
}

// Switching touch off in mid-touch silences the rest of it: the lift brings neither an ended nor a
// clicked.
TEST_F(KDSpriteTest, UntouchableSpriteDeliversNoEndUnlikeTheBase) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    touchDown(Vec2(200, 200));
    sprite->setTouchable(false);
    touchUp(Vec2(200, 200));
    EXPECT_EQ(delegate.calls, (Calls{"began"}));
}

TEST_F(KDSpriteTest, NotMovableIgnoresStepsEntirely) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    sprite->setMovable(false);
    drag(6, Vec2(5, 0));
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 200));
    // The six steps are neither reported nor counted, so the lift is a click although more than
    // four moves were made.
    EXPECT_EQ(delegate.calls, (Calls{"began", "ended", "clicked"}));
}

TEST_F(KDSpriteTest, BackToStartLocationIsIgnoredWhileDragged) {
    RecordingSpriteDelegate delegate;
    KDSprite* sprite = addSprite(&delegate);
    drag(2, Vec2(10, 0), false);
    // The finger still holds the sprite at x = 220, so the request starts no glide, and none is
    // made up for later.
    sprite->backToStartLocation();
    runFor(0.3);
    EXPECT_EQ(sprite->getPosition(), Vec2(220, 200));
    EXPECT_EQ(delegate.count("back"), 0);
}

} // namespace
