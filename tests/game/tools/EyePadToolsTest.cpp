// The cucumber eye pads on the spa's fourth shelf page, driven by real touches:
// a touch on a dish slice hands out a pad that follows the finger; dropped on the
// eye region it snaps onto the free eye of its side or is thrown away; with both
// eyes covered a touch on a pad takes both off and the eye bags are gone.
#include "game/tools/SpaToolFixture.h"

#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/tools/HelperEyePouchInModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using kids::KDTargetRectSprite;

namespace {

constexpr const char* kUseSound = "cucumber_use.mp3";

class EyePadToolsTest : public testsupport::SpaToolFixture {
protected:
    void SetUp() override {
        SpaToolFixture::SetUp();
        showPage(3);
        for (int i = 0; i < 3; ++i) {
            slices[i] = findShowing(spa, "eyepad_" + std::to_string(i + 1) + ".png");
            ASSERT_NE(slices[i], nullptr) << i;
        }
        eyeBags = model->getChildByName("eye_pouch");
        ASSERT_NE(eyeBags, nullptr);
    }

    /// Touches slice `index`, carries the new pad to `to` in small steps and lifts the finger.
    /// Returns the pad the touch handed out (null when none came).
    KDTargetRectSprite* carryPad(int index, const engine::Vec2& to) {
        const size_t before = model->eyePads.size();
        const engine::Vec2 from = centreOf(slices[index]);
        touchDown(from);
        KDTargetRectSprite* pad = model->eyePads.size() > before ? model->eyePads.back() : nullptr;
        // The shelf takes the first move to decide that this touch is a drag; the pad follows from the second.
        const int steps = 40;
        const engine::Vec2 step = (to - from) * (1.0f / steps);
        for (int i = 1; i <= steps + 1; ++i) {
            touchMove(from + step * static_cast<float>(i));
            runFrames(1);
        }
        touchUp(from + step * static_cast<float>(steps + 1));
        runFor(0.4); // the snap-on move
        return pad;
    }

    // A thrown-away pad is freed: look for it among the spa's children instead of asking it.
    bool onStage(engine::Node* pad) const {
        const std::vector<engine::Node*>& children = spa->getChildren();
        return pad && std::find(children.begin(), children.end(), pad) != children.end();
    }

    kids::KDBaseSprite* slices[3] = {};
    engine::Node* eyeBags = nullptr;
};

} // namespace

TEST_F(EyePadToolsTest, EachSliceHandsOutItsOwnPadAtTheFinger) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec2 at = centreOf(slices[i]);
        touchDown(at);
        ASSERT_EQ(model->eyePads.size(), 1u);
        KDTargetRectSprite* pad = model->eyePads.back();
        EXPECT_EQ(findShowing<KDTargetRectSprite>(pad, "eyepad_use_" + std::to_string(i + 1) + ".png"), pad);
        EXPECT_EQ(pad->getParent(), spa);
        EXPECT_EQ(pad->getLocalZOrder(), 180);
        EXPECT_EQ(pad->getPosition(), at);
        EXPECT_TRUE(logContains("HelperEyePouch 1"));
        // Lifted at once over the shelf: judged where it lies, outside the eye region, and thrown away.
        touchUp(at);
        EXPECT_TRUE(model->eyePads.empty());
        EXPECT_FALSE(onStage(pad));
    }
    EXPECT_EQ(started("cucumber_pick.mp3"), 3);
    EXPECT_EQ(started(kUseSound), 0);
}

TEST_F(EyePadToolsTest, PadsSnapOntoTheEyeOfTheirSide) {
    KDTargetRectSprite* left = carryPad(0, {260, 560});
    KDTargetRectSprite* right = carryPad(1, {380, 600});
    ASSERT_TRUE(onStage(left));
    ASSERT_TRUE(onStage(right));
    EXPECT_EQ(left->getPosition(), HelperEyePouchInModel::leftEyePosition());
    EXPECT_EQ(right->getPosition(), HelperEyePouchInModel::rightEyePosition());
    for (KDTargetRectSprite* pad : {left, right}) {
        EXPECT_EQ(pad->getUserData(), 1);
        EXPECT_FALSE(pad->isMovable());
    }
    EXPECT_EQ(model->eyePads, (std::vector<KDTargetRectSprite*>{left, right}));
    EXPECT_EQ(started(kUseSound), 2);
    EXPECT_TRUE(eyeBags->isVisible());
}

TEST_F(EyePadToolsTest, APadOnAnOccupiedSideIsThrownAwayEvenWithTheOtherEyeFree) {
    KDTargetRectSprite* first = carryPad(0, {250, 580});
    KDTargetRectSprite* second = carryPad(2, {290, 590});
    EXPECT_TRUE(onStage(first));
    EXPECT_FALSE(onStage(second));
    EXPECT_EQ(model->eyePads, std::vector<KDTargetRectSprite*>{first});

    // Dropped outside the eye region: thrown away too.
    KDTargetRectSprite* stray = carryPad(1, {420, 800});
    EXPECT_FALSE(onStage(stray));
    EXPECT_EQ(model->eyePads, std::vector<KDTargetRectSprite*>{first});

    // The right eye is still free.
    KDTargetRectSprite* right = carryPad(1, {400, 590});
    EXPECT_TRUE(onStage(right));
    EXPECT_EQ(right->getPosition(), HelperEyePouchInModel::rightEyePosition());
}

TEST_F(EyePadToolsTest, TouchingAPadTakesBothOffOnlyWhenBothEyesAreCovered) {
    KDTargetRectSprite* left = carryPad(0, {250, 580});
    tap(centreOf(left)); // one eye covered: nothing
    runFor(0.5);
    EXPECT_TRUE(logContains("HelperEyePouchInModel 1"));
    EXPECT_TRUE(onStage(left));
    EXPECT_EQ(left->getOpacity(), 255);

    KDTargetRectSprite* right = carryPad(1, {390, 590});
    const int useSounds = started(kUseSound);
    tap(centreOf(right));
    EXPECT_TRUE(logContains("HelperEyePouchInModel 2"));
    EXPECT_EQ(started(kUseSound), useSounds + 1);
    EXPECT_FALSE(eyeBags->isVisible());
    runFor(0.2);
    EXPECT_TRUE(onStage(left)); // still fading
    runFor(0.2);
    EXPECT_FALSE(onStage(left));
    EXPECT_FALSE(onStage(right));
    EXPECT_TRUE(model->eyePads.empty());

    // New pads can be placed again; the eye bags stay hidden.
    KDTargetRectSprite* again = carryPad(2, {250, 580});
    EXPECT_TRUE(onStage(again));
    EXPECT_EQ(again->getPosition(), HelperEyePouchInModel::leftEyePosition());
    EXPECT_FALSE(eyeBags->isVisible());
}

TEST_F(EyePadToolsTest, APadTakenDuringTheTakeOffStaysInHand) {
    carryPad(0, {250, 580});
    KDTargetRectSprite* right = carryPad(1, {390, 590});
    tap(centreOf(right)); // both covered: the two fade out over 0.3 s
    runFor(0.1);

    const engine::Vec2 from = centreOf(slices[2]);
    touchDown(from);
    ASSERT_EQ(model->eyePads.size(), 3u);
    KDTargetRectSprite* inHand = model->eyePads.back();
    runFor(0.4); // both fades end
    ASSERT_EQ(model->eyePads.size(), 1u);
    EXPECT_EQ(model->eyePads.front(), inHand);
    // It still follows the finger (the first move only tells the shelf this is a drag).
    touchMove(from + engine::Vec2(0, 10));
    const engine::Vec2 before = inHand->getPosition();
    touchMove(from + engine::Vec2(0, 40));
    EXPECT_EQ(inHand->getPosition(), before + engine::Vec2(0, 30));
    touchUp(from + engine::Vec2(0, 40));
}
