/*
 * Drags a sprite over target rectangles and checks the reports about its working spot, which is
 * its bottom-left corner unless a collision rectangle is set. A move yields an out report for the
 * target left and an in report with time and distance for the target reached; the end of a touch
 * yields one for a target or for none. Later tests change the targets or drop the sprite from
 * inside a report, so the order of reports and the lifetime of the sprite matter as much as the
 * geometry.
 */
#include "framework/sprites/KDTargetRectSprite.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "framework/support/RecordingSpriteDelegate.h"
#include "framework/support/TestPictures.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using kids::KDTargetRectSprite;
using testsupport::RecordingSpriteDelegate;
using Calls = std::vector<std::string>;

namespace {

class KDTargetRectSpriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        picture = testsupport::makePicture(tempDir(), "brush.png", 50, 50);
        sprite = KDTargetRectSprite::create(picture);
        ASSERT_NE(sprite, nullptr);
        // Centred on (100, 100): the content box's bottom-left corner is at (75, 75).
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Vec2(100, 100));
        sprite->setStartLocation(Vec2(100, 100));
        sprite->setTouchable(true);
        sprite->setKDTargetRectSpriteDelegate(&delegate);
        scene->addChild(sprite);
        // Finger and centre start together, so the working spot is at the finger's place minus
        // (25, 25) as long as the sprite follows.
        finger = Vec2(100, 100);
    }

    // The finger's place is kept across touches, so a second down() lands where the last move
    // ended.
    void down() { touchDown(finger); }
    void moveBy(const Vec2& step) {
        finger += step;
        touchMove(finger);
    }
    void up() { touchUp(finger); }

    engine::Scene* scene = nullptr;
    std::string picture;
    KDTargetRectSprite* sprite = nullptr;
    RecordingSpriteDelegate delegate;
    Vec2 finger;
};

TEST_F(KDTargetRectSpriteTest, DefaultWorkingSpotIsTheBottomLeftCornerAndEdgesCount) {
    sprite->addTargetRect(Rect(90, 90, 100, 100)); // holds the sprite's centre, not its corner
    down();
    moveBy(Vec2(1, 0)); // corner at (76, 75)
    EXPECT_TRUE(delegate.reports().empty());
    moveBy(Vec2(14, 15)); // corner exactly on the target's bottom-left corner
    EXPECT_EQ(delegate.reports(), (Calls{"in:0"}));
}

// Where targets overlap, the lowest index wins: at x = 135 the spot is in both 1 and 2, and 1 is
// reported. Hence target 2 is left at 135 and entered again at 175, although the spot never went
// outside its rectangle in between.
TEST_F(KDTargetRectSpriteTest, EntryExitAndOverlapReportTheLowestIndex) {
    sprite->addTargetRect(Rect(50, 50, 50, 50));  // 0: x 50..100
    sprite->addTargetRect(Rect(120, 50, 50, 50)); // 1: x 120..170
    sprite->addTargetRect(Rect(50, 50, 200, 50)); // 2: x 50..250, under both
    down();
    // The in report is repeated on every move inside a target: x = 175, 195, 215 and 235 give the
    // four in:2 in a row, and 255 gives the out.
    for (int i = 0; i < 9; ++i) moveBy(Vec2(20, 0)); // corner x: 95, 115, ..., 255
    EXPECT_EQ(delegate.reports(), (Calls{"in:0", "out:0", "in:2", "out:2", "in:1", "in:1", "out:1", "in:2", "in:2",
                                         "in:2", "in:2", "out:2"}));
    EXPECT_EQ(sprite->getCurrentTargetIndex(), -1);
}

// Moves of (3, 4) and (6, 8) are 5 and 10 long, 15 in total. The totals belong to the target and
// survive the lift, while the time step starts afresh with each touch.
TEST_F(KDTargetRectSpriteTest, TotalsAccumulateFingerTravelAndTimeAcrossTouches) {
    sprite->addTargetRect(Rect(0, 0, 200, 200));
    down();
    runFor(0.25);
    moveBy(Vec2(3, 4));
    runFor(0.5);
    moveBy(Vec2(6, 8));
    up();
    ASSERT_EQ(delegate.params.size(), 2u);
    EXPECT_NEAR(delegate.params[0].deltaTime, 0.25f, 0.002f) << "measured from the touch's start";
    EXPECT_FLOAT_EQ(delegate.params[0].deltaDistance, 5.0f);
    EXPECT_NEAR(delegate.params[1].deltaTime, 0.5f, 0.002f);
    EXPECT_NEAR(delegate.params[1].totalTime, 0.75f, 0.003f);
    EXPECT_FLOAT_EQ(delegate.params[1].totalDistance, 15.0f);

    // Held back by its movable rectangle, the sprite stays, but the finger's travel still counts.
    sprite->setMovableRect(Rect(sprite->getPosition().x - 1, sprite->getPosition().y - 1, 2, 2));
    const Vec2 parked = sprite->getPosition();
    // This second passes with no finger down and must not count: the total goes from 0.75 to 0.85,
    // not to 1.85.
    runFor(1.0);
    down();
    runFor(0.1);
    moveBy(Vec2(0, 20));
    EXPECT_EQ(sprite->getPosition(), parked);
    ASSERT_EQ(delegate.params.size(), 3u);
    EXPECT_FLOAT_EQ(delegate.params[2].deltaDistance, 20.0f);
    EXPECT_FLOAT_EQ(delegate.params[2].totalDistance, 35.0f);
    EXPECT_NEAR(delegate.params[2].deltaTime, 0.1f, 0.002f) << "the new touch restarts the time";
    EXPECT_NEAR(delegate.params[2].totalTime, 0.85f, 0.004f);
}

TEST_F(KDTargetRectSpriteTest, TargetRemovedInsideTheReportHandsItsIndexOn) {
    sprite->addTargetRect(Rect(0, 0, 300, 300));
    sprite->addTargetRect(Rect(0, 0, 300, 300));
    bool removed = false;
    delegate.onIn = [&](KDTargetRectSprite* s, int index) {
        // Removes once only; otherwise the second report would take away the remaining target as
        // well.
        if (!removed) {
            removed = true;
            s->removeTargetRect(index);
        }
    };
    down();
    moveBy(Vec2(3, 4));
    moveBy(Vec2(3, 4));
    // Both reports say 0 but mean different targets: once the first is removed, the second moves
    // down to its index. Its total is 5 and not 10, so the records move along with the rectangles.
    EXPECT_EQ(delegate.reports(), (Calls{"in:0", "in:0"}));
    ASSERT_EQ(delegate.params.size(), 2u);
    EXPECT_FLOAT_EQ(delegate.params[1].totalDistance, 5.0f) << "the second target's own record";
    EXPECT_EQ(sprite->getTargetRects().size(), 1u);
}

TEST_F(KDTargetRectSpriteTest, AMovedOutReportNamesTheTargetLeftWhileItIsStillCurrent) {
    sprite->addTargetRect(Rect(50, 50, 50, 50));  // 0: x 50..100
    sprite->addTargetRect(Rect(101, 50, 50, 50)); // 1: x 101..151
    std::vector<int> currentWhenTold;
    // Asks the sprite for its current target from inside the report, since afterwards the index
    // has already moved on.
    delegate.onOut = [&](KDTargetRectSprite* s, int) { currentWhenTold.push_back(s->getCurrentTargetIndex()); };
    down();
    moveBy(Vec2(20, 0)); // corner x 95: in 0
    // One step crosses the gap between 100 and 101, so the out and the in come from the same move.
    moveBy(Vec2(20, 0)); // 115: from 0 straight into 1
    moveBy(Vec2(60, 0)); // 175: out of 1, into none
    EXPECT_EQ(delegate.reports(), (Calls{"in:0", "out:0", "in:1", "out:1"}));
    EXPECT_EQ(currentWhenTold, (std::vector<int>{0, 1}));
    EXPECT_EQ(sprite->getCurrentTargetIndex(), -1);
}

TEST_F(KDTargetRectSpriteTest, TargetsRemovedInsideAMovedOutReportLeaveTheInReportItsOwnRecord) {
    sprite->addTargetRect(Rect(50, 50, 50, 50));  // 0
    sprite->addTargetRect(Rect(101, 50, 50, 50)); // 1
    // Leaving target 0, the delegate removes it: the records move down under the sprite's feet.
    delegate.onOut = [](KDTargetRectSprite* s, int index) { s->removeTargetRect(index); };
    down();
    moveBy(Vec2(20, 0));
    moveBy(Vec2(20, 0));
    // The in report still says 1, although the removal has left a single target, at index 0. Index
    // and record were settled before the out report, so the delegate's change cannot swap them.
    ASSERT_EQ(delegate.reports(), (Calls{"in:0", "out:0", "in:1"}));
    ASSERT_EQ(delegate.params.size(), 2u);
    EXPECT_FLOAT_EQ(delegate.params[1].deltaDistance, 20.0f);
    EXPECT_FLOAT_EQ(delegate.params[1].totalDistance, 20.0f) << "target 1's record, copied before the report";
}

TEST_F(KDTargetRectSpriteTest, ReleaseReportsWhereTheWorkingSpotIs) {
    sprite->addTargetRect(Rect(0, 0, 100, 100));
    sprite->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    down();
    moveBy(Vec2(1, 1));
    up();
    // The click comes before the end report; one step is well within a click.
    EXPECT_EQ(delegate.reports(), (Calls{"in:0", "clicked", "endIn:0"}));
    runFor(0.3);

    delegate.calls.clear();
    sprite->setCollisionRect(Rect(0, 0, 0, 10)); // ignored: no width
    down();
    // The first step already takes the corner from y = 76 past the target's top edge at 100. Five
    // steps are too many for a click, so no clicked appears.
    for (int i = 0; i < 5; ++i) moveBy(Vec2(0, 40)); // far above the target
    up();
    EXPECT_EQ(delegate.reports(), (Calls{"out:0", "endNone"})) << "the index was kept from the last touch";
    runFor(0.1);
    EXPECT_EQ(delegate.count("back"), 0);
    runFor(0.15);
    EXPECT_EQ(delegate.count("back"), 1);
}

// The scaled sprite's corner is at 100 - 75 = 25, and 20 x 3 further on is 85. After the half step
// the spot covers x 85.5 to 95.5: it touches target 1 at 94 and falls short of target 0 at 100,
// which a spot of 30 would reach.
TEST_F(KDTargetRectSpriteTest, CollisionRectOriginFollowsTheSpriteButItsSizeIsNotScaled) {
    sprite->setCollisionRect(Rect(20, 20, 10, 10));
    sprite->setScale(3.0f);                       // the origin lands at (85, 85); the spot stays 10 x 10
    sprite->addTargetRect(Rect(100, 86, 10, 10)); // only a scaled spot would reach it
    sprite->addTargetRect(Rect(94, 94, 2, 2));
    down();
    moveBy(Vec2(0.5f, 0));
    EXPECT_EQ(delegate.reports(), (Calls{"in:1"}));
}

// An end is reported even with no touch in progress. The idle sprite rests with its corner at (75,
// 75), so target 0 is named. The other was never made touchable and gets no cancel, but it does
// report its end.
TEST_F(KDTargetRectSpriteTest, BackgroundMakesEverySpriteReportAnEnd) {
    sprite->addTargetRect(Rect(0, 0, 100, 100));
    RecordingSpriteDelegate idleDelegate;
    KDTargetRectSprite* idle = KDTargetRectSprite::create(picture);
    idle->setPosition(Vec2(400, 400));
    idle->setKDTargetRectSpriteDelegate(&idleDelegate); // never made touchable
    scene->addChild(idle);

    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
    EXPECT_EQ(delegate.reports(), (Calls{"cancel(null)", "endIn:0", "active"}));
    EXPECT_EQ(idleDelegate.reports(), (Calls{"endNone", "active"}));
}

TEST_F(KDTargetRectSpriteTest, ADragCancelledByTheBackgroundEndsAsALiftOutsideEveryTarget) {
    sprite->addTargetRect(Rect(0, 0, 200, 200));
    sprite->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    down();
    moveBy(Vec2(20, 0));
    moveBy(Vec2(20, 0));
    delegate.calls.clear();
    // No lift ever comes for this touch.
    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
    // The corner is at (115, 75), inside the target, yet the end is reported as outside: a
    // cancelled drag does not count as a drop on a target. Nor is it a click, although two steps
    // would allow one.
    EXPECT_EQ(delegate.reports(), (Calls{"cancel(null)", "endNone", "active"}));
    EXPECT_EQ(delegate.count("clicked"), 0);
    // The cancelled drag still gets its end handling, so the sprite glides home as after a lift.
    runFor(0.3);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));
    EXPECT_EQ(delegate.count("back"), 1);
    EXPECT_FALSE(sprite->isInTouch());
}

TEST_F(KDTargetRectSpriteTest, TargetFromANodeIsItsUnscaledBoxAtThatMoment) {
    engine::Node* face = engine::Node::create();
    face->setContentSize(engine::Size(40, 30));
    face->setPosition(Vec2(300, 300));
    face->setScale(2.0f); // turns around its anchor (0, 0): the origin stays put
    scene->addChild(face);
    sprite->addTargetRects({face});
    // Moves the node after the fact: the target must keep the place it was taken from.
    face->setPosition(Vec2(0, 0));
    ASSERT_EQ(sprite->getTargetRects().size(), 1u);
    // The doubled scale is left out: the size is the node's 40 x 30, not 80 x 60.
    EXPECT_EQ(sprite->getTargetRects()[0], Rect(300, 300, 40, 30));

    sprite->removeAllTargetRects();
    EXPECT_TRUE(sprite->getTargetRects().empty());
    EXPECT_EQ(sprite->getCurrentTargetIndex(), -1);
}

} // namespace

namespace {

/// A sprite that says when it is destroyed.
class WatchedSprite : public KDTargetRectSprite {
public:
    static WatchedSprite* create(const std::string& picture, bool* destroyed) {
        auto* sprite = new WatchedSprite();
        // Has to be set before initWithFile: if loading fails, the delete runs the destructor,
        // which writes through this pointer. The flag must outlive the sprite for the same reason.
        sprite->m_destroyed = destroyed;
        if (!sprite->initWithFile(picture)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }
    ~WatchedSprite() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

/// Drops the scene's only reference to the sprite from inside one chosen report.
struct DroppingDelegate : RecordingSpriteDelegate {
    std::string dropOn;
    void drop(kids::KDBaseSprite* sprite, const char* call) {
        // Does nothing for other reports. For the chosen one, the caller has already recorded it,
        // so the test can tell that it was heard.
        if (dropOn == call) sprite->removeFromParent();
    }
    void itemTouchDidEnded(kids::KDBaseSprite* s, engine::Touch* t) override {
        RecordingSpriteDelegate::itemTouchDidEnded(s, t);
        drop(s, "ended");
    }
    void onItemClicked(kids::KDSprite* s) override {
        RecordingSpriteDelegate::onItemClicked(s);
        drop(s, "clicked");
    }
    void onItemDidMovedInTarget(KDTargetRectSprite* s, int i, kids::KDTargetRectSpriteParam p) override {
        RecordingSpriteDelegate::onItemDidMovedInTarget(s, i, p);
        drop(s, "in");
    }
    bool onItemDidEndedInTarget(KDTargetRectSprite* s, int i) override {
        RecordingSpriteDelegate::onItemDidEndedInTarget(s, i);
        drop(s, "endIn");
        return true;
    }
    void onItemDidEndedInNoneOfTarget(KDTargetRectSprite* s) override {
        RecordingSpriteDelegate::onItemDidEndedInNoneOfTarget(s);
        drop(s, "endNone");
    }
    void itemTouchDidCancel(kids::KDBaseSprite* s, engine::Touch* t) override {
        RecordingSpriteDelegate::itemTouchDidCancel(s, t);
        drop(s, "cancel");
    }
};

} // namespace

// Under the sanitizers a sprite freed inside a report would be read afterwards; here the
// sprite must outlive every report of the event and go when the frame ends.
TEST_F(KDTargetRectSpriteTest, ADelegateMayDropTheSpriteInsideAnyReport) {
    struct Case {
        const char* dropOn;
        const char* heard; // the report as the delegate writes it down
        bool background;   // the touch is cancelled by the application going to the background
        bool onTarget;     // the working spot is on the target when the touch ends
    };
    // Six reports are covered, endNone twice: once by lifting at (390, 390), which puts the corner
    // at (355, 355), off the target, and once by the background, where a drag ends outside even
    // though the corner is on the target at (277, 277).
    const Case cases[] = {{"ended", "ended", false, true},      {"clicked", "clicked", false, true},
                          {"in", "in:0", false, true},          {"endIn", "endIn:0", false, true},
                          {"endNone", "endNone", false, false}, {"cancel", "cancel(null)", true, true},
                          {"endNone", "endNone", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropOn);
        bool destroyed = false;
        DroppingDelegate dropping;
        dropping.dropOn = c.dropOn;
        WatchedSprite* watched = WatchedSprite::create(picture, &destroyed);
        ASSERT_NE(watched, nullptr);
        watched->setPosition(Vec2(300, 300));
        watched->setTouchable(true);
        // The working spot is the content box's bottom-left corner, (275, 275) at rest.
        watched->addTargetRect(Rect(250, 250, 50, 50));
        watched->setKDTargetRectSpriteDelegate(&dropping);
        scene->addChild(watched);
        // The frame drains the autorelease pool, and with it the reference from create; without
        // this the sprite would survive the drop for a trivial reason.
        runFrames(1); // the scene holds the only reference now
        touchDown(Vec2(310, 310));
        const Vec2 to = c.onTarget ? Vec2(312, 312) : Vec2(390, 390);
        touchMove(to);
        // The fixture's own sprite hears this too, but it tells the fixture's delegate, so the
        // reports counted below are not mixed with it.
        if (c.background) engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
        touchUp(to); // closes the touch for the dispatcher, whoever still listens
        EXPECT_FALSE(destroyed) << "freed while it was still telling its delegate";
        EXPECT_GT(dropping.count(c.heard), 0);
        // The end of the frame is the latest moment for the sprite to go: surviving the event is
        // required, surviving longer would be a leak.
        runFrames(1);
        EXPECT_TRUE(destroyed) << "kept beyond the frame";
        // If the drop failed, the sprite would still point to this round's flag and delegate;
        // removing it and running a frame lets it go while both exist.
        if (!destroyed) watched->removeFromParent();
        runFrames(1);
    }
}
