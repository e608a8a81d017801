// The hair dryer and the bath towel on the spa's second shelf page, driven by
// real touches: the dryer blows from the first movement until release or the
// application going to the background; the towel wraps the head on first contact.
#include "game/tools/SpaToolFixture.h"

#include "engine/base/NotificationCenter.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/tools/HelperBathTowel.h"
#include "game/tools/HelperBlower.h"
#include "game/tools/HelperShampoo.h"

#include <gtest/gtest.h>

using kids::KDTargetRectSprite;

namespace {

constexpr const char* kDryerLoop = "hairdry_use_loop.mp3";

class HairToolsTest : public testsupport::SpaToolFixture {
protected:
    void SetUp() override {
        SpaToolFixture::SetUp();
        showPage(1);
        dryer = findShowing<KDTargetRectSprite>(spa, "blower.png");
        towel = findShowing<KDTargetRectSprite>(spa, "bathtowel.png");
        hair = model->getChildByName("hair");
        ASSERT_NE(dryer, nullptr);
        ASSERT_NE(towel, nullptr);
        ASSERT_NE(hair, nullptr);
    }

    bool dryerBlowing() const { return dryer->getActionByTag(HelperBlower::kBlowActionTag) != nullptr; }
    bool showing(engine::Node* node, const char* picture) const {
        return findShowing<engine::Sprite>(node, picture) == node;
    }

    KDTargetRectSprite* dryer = nullptr;
    KDTargetRectSprite* towel = nullptr;
    engine::Node* hair = nullptr;
};

} // namespace

// --- hair dryer ---

TEST_F(HairToolsTest, DryerTouchedWithoutMovingDoesNothing) {
    const engine::Vec2 at = centreOf(dryer);
    touchDown(at);
    runFor(1.0);
    touchUp(at);
    runFrames(1);
    EXPECT_EQ(started(kDryerLoop), 0);
    EXPECT_FALSE(dryerBlowing());
    EXPECT_EQ(hair->getNumberOfRunningActions(), 0u);
}

TEST_F(HairToolsTest, DryerBlowsOnceFromTheFirstMoveUntilRelease) {
    const engine::Vec2 start = centreOf(dryer);
    dragTo(start, start + engine::Vec2(10, 300), 30);
    runFor(2.0); // held still: the effects go on
    for (int i = 1; i <= 10; ++i) {
        touchMove(start + engine::Vec2(10 + 5.0f * i, 300));
        runFrames(1);
    }
    EXPECT_EQ(started(kDryerLoop), 1);
    EXPECT_EQ(playing(kDryerLoop), 1);
    EXPECT_TRUE(dryerBlowing());
    EXPECT_EQ(hair->getNumberOfRunningActions(), 1u);
    ASSERT_NE(dryer->getChildByName("shadow"), nullptr);
    EXPECT_TRUE(dryer->getChildByName("shadow")->isVisible()); // the dryer's shadow travels with it

    touchUp(start + engine::Vec2(60, 300));
    runFrames(1);
    EXPECT_EQ(playing(kDryerLoop), 0);
    EXPECT_FALSE(dryerBlowing());
    EXPECT_TRUE(showing(dryer, "blower.png"));
    EXPECT_EQ(hair->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(showing(hair, "animation/hhair_1_1.png"));

    // Back home, a new drag starts a new loop.
    runFor(0.5);
    EXPECT_EQ(dryer->getPosition(), dryer->getStartLocation());
    dragTo(centreOf(dryer), centreOf(dryer) + engine::Vec2(0, 200), 10);
    EXPECT_EQ(started(kDryerLoop), 2);
    touchUp(centreOf(dryer));
}

TEST_F(HairToolsTest, DryerStopsWhenTheApplicationGoesToTheBackground) {
    const engine::Vec2 start = centreOf(dryer);
    dragTo(start, start + engine::Vec2(0, 250), 20);
    ASSERT_TRUE(dryerBlowing());
    engine::NotificationCenter::getInstance()->postNotification(kids::KDSprite::kLoseFocusNotification);
    runFrames(1);
    EXPECT_EQ(playing(kDryerLoop), 0);
    EXPECT_FALSE(dryerBlowing());
    EXPECT_TRUE(showing(dryer, "blower.png"));
    EXPECT_EQ(hair->getNumberOfRunningActions(), 0u);
    // No lift follows: the dryer goes home as after one.
    runFor(0.3);
    EXPECT_EQ(dryer->getPosition(), dryer->getStartLocation());
}

// --- bath towel ---

TEST_F(HairToolsTest, BathTowelWrapsTheHeadOnFirstContactAndThenIgnoresTouches) {
    const engine::Rect head = HelperBathTowel::headRegion();
    const engine::Vec2 start = centreOf(towel);
    touchDown(start);
    runFrames(1);
    EXPECT_EQ(started("towel_pick.mp3"), 1);
    ASSERT_NE(towel->getChildByName("shadow"), nullptr);
    EXPECT_FALSE(towel->getChildByName("shadow")->isVisible());

    // Straight up in steps of 10: until the step that wraps it, the working spot is below the region.
    auto spot = [this] {
        return engine::Rect(towel->convertToWorldSpace(engine::Vec2(12, 130)), engine::Size(90, 50));
    };
    int step = 0;
    engine::Vec2 finger = start;
    while (towel->getParent() != model && step < 100) {
        EXPECT_FALSE(spot().intersectsRect(head)) << step;
        finger = finger + engine::Vec2(0, 10);
        touchMove(finger);
        ++step;
    }
    ASSERT_EQ(towel->getParent(), model);
    EXPECT_GT(step, 10);
    EXPECT_EQ(towel->getName(), "bath_towel");
    EXPECT_EQ(towel->getLocalZOrder(), 170);
    EXPECT_EQ(towel->getPosition(), kids::CFVec2(310, 800, false, true));
    EXPECT_TRUE(showing(towel, "hat.png"));
    EXPECT_EQ(towel->getChildByName("shadow"), nullptr);
    EXPECT_EQ(model->getChildByName("hair"), nullptr);
    EXPECT_FALSE(towel->getTouchable());

    // The rest of the drag and the release leave it on the head.
    touchMove(finger + engine::Vec2(0, 20));
    touchUp(finger + engine::Vec2(0, 20));
    runFor(0.5);
    EXPECT_EQ(towel->getPosition(), kids::CFVec2(310, 800, false, true));
    tap(centreOf(towel));
    EXPECT_EQ(started("towel_pick.mp3"), 1);

    // With the hair gone the sponge finds nothing to lather: no foam, no sound.
    HelperShampoo& shampoo = spa->getShampooHelper();
    kids::KDTargetRectSpriteParam rub;
    rub.deltaDistance = 30;
    shampoo.onItemDidMovedInTarget(shampoo.getToolSprite(), 0, rub);
    EXPECT_TRUE(GameController::getInstance()->foamBubbles.empty());
    EXPECT_EQ(started("shampoo_use.mp3"), 0);
}

TEST_F(HairToolsTest, BathTowelDroppedBelowTheHeadGlidesBackAndCanStillWrap) {
    const engine::Vec2 start = centreOf(towel);
    const engine::Vec2 home = towel->getPosition();
    dragTo(start, start + engine::Vec2(0, 200), 10);
    touchUp(start + engine::Vec2(0, 200));
    EXPECT_TRUE(logContains(" HelperBathTowel::onItemDidEndedInNoneOfTarget"));
    EXPECT_TRUE(logContains(" HelperBathTowel::itemTouchDidEnded"));
    EXPECT_TRUE(towel->getChildByName("shadow")->isVisible());
    runFor(0.25);
    EXPECT_EQ(towel->getPosition(), home);
    EXPECT_EQ(model->getChildByName("hair"), hair);

    dragTo(start, start + engine::Vec2(0, 700), 70);
    EXPECT_EQ(towel->getParent(), model);
    EXPECT_EQ(model->getChildByName("hair"), nullptr);
    touchUp(start + engine::Vec2(0, 700));
}
