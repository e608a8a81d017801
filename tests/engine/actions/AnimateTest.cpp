/*
 * Checks how an animation turns elapsed time into the picture a sprite shows. The fixture writes
 * pictures of different widths, so the sprite's content width tells which one is up. Tests build
 * an Animation, wrap it in an Animate and drive that by hand: startWithTarget first, then step
 * with chosen times, with no frame loop between.
 */
#include "engine/actions/Animate.h"

#include "../render/RenderTestSupport.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace {

using testing_support::writeSolidPicture;

class FrameAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because creating the sprites loads textures, which needs a GL context.
        testing_support::glContext();
        for (int i = 1; i <= 3; ++i) {
            files.push_back(
                writeSolidPicture("anim_" + std::to_string(i) + ".png", 2 + i, 2, Color4B(10, 20, 30, 255)));
        }
        start = Sprite::create(writeSolidPicture("anim_start.png", 9, 9, Color4B(1, 2, 3, 255)));
        ASSERT_NE(start, nullptr);
        // The fixture's own reference, given back in TearDown before the pool is cleared.
        start->retain();
    }
    void TearDown() override {
        start->release();
        // These tests run no frames, so the autoreleased animations and actions are dropped here.
        AutoreleasePool::getInstance().clear();
    }

    // Which picture the sprite shows, told apart by width (3, 4, 5; 9 for the start picture).
    int shownWidth() const { return static_cast<int>(start->getContentSize().width); }

    std::vector<std::string> files;
    Sprite* start = nullptr;
};

TEST_F(FrameAnimation, ShowsFramesInOrderOnePerDelay) {
    Animation* animation = Animation::create();
    for (const auto& f : files) animation->addSpriteFrameWithFile(f);
    animation->setDelayPerUnit(0.2f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(start);
    std::vector<int> seen;
    // Frame 0 steps by no time and brings up the first picture; the 36 steps after it add up to
    // 0.6 s. Repeats of the same width are folded, so the list holds only the changes.
    for (int frame = 0; frame <= 36; ++frame) { // 1/60 s frames
        animate->step(frame == 0 ? 0.0f : 1.0f / 60.0f);
        if (seen.empty() || seen.back() != shownWidth()) seen.push_back(shownWidth());
        // Braced: the assertion macros hide an if of their own.
        if (frame == 11) {
            EXPECT_EQ(shownWidth(), 3) << "0.183 s: still the first frame";
        }
        // Frame 12 is left unchecked: it falls on the 0.2 s boundary, where summed float time may
        // lie on either side.
        if (frame == 13) {
            EXPECT_EQ(shownWidth(), 4) << "0.217 s: the second";
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(animate->getCurrentFrameIndex(), 2);
}

TEST_F(FrameAnimation, LoopsRepeatAndTheOriginalFrameCanComeBack) {
    std::vector<SpriteFrame*> frames;
    for (const auto& f : files) frames.push_back(SpriteFrame::create(f));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    // Three frames of 0.1 s, played twice, make 0.6 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(start);
    std::vector<int> seen;
    animate->step(0);
    for (int i = 0; i < 6; ++i) {
        // Read before stepping, so the six readings belong to 0, 0.1 and so on up to 0.5 s; the
        // sixth step reaches the end.
        seen.push_back(shownWidth());
        animate->step(0.1f);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 3, 4, 5}));
    // Driven by hand, the action has no manager to stop it, so the test makes the call after which
    // the start picture is expected.
    animate->stop();
    EXPECT_EQ(shownWidth(), 9) << "the start picture is back";
}

TEST_F(FrameAnimation, RunsForeverInsideRepeatForever) {
    Animation* animation = Animation::create();
    for (const auto& f : files) animation->addSpriteFrameWithFile(f);
    animation->setDelayPerUnit(0.2f);
    RepeatForever* forever = RepeatForever::create(Animate::create(animation));
    forever->startWithTarget(start);
    forever->step(0);
    std::vector<int> seen;
    // A pass takes 0.6 s, so the readings at 0.6 and 1.2 s must already show the first picture of
    // the next pass, not the last one held for another step.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(shownWidth());
        forever->step(0.2f);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 3, 4, 5, 3}));
    EXPECT_FALSE(forever->isDone());
}

TEST_F(FrameAnimation, MissingFramesAreSkippedAndNullAnimationGivesNull) {
    testing_support::LogCapture logs;
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("no_such_frame.png");
    animation->addSpriteFrameWithFile(files[0]);
    // The missing file costs one log line and adds no frame, so only the real picture is counted.
    EXPECT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

} // namespace
} // namespace engine
