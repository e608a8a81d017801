/*
 * Checks the engine's actions by attaching them to nodes in a running scene and stepping the frame
 * loop by counted frames of 1/60 s. The fixture supplies a fresh scene and one node for each test.
 * Tests then read position, scale, opacity or lists filled by callbacks. Actions move on only as
 * frames run, so each expectation depends on the exact number of frames stepped before it.
 */
#include "engine/actions/Actions.h"

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

class ActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    // Borrowed pointer: the scene's reference keeps the node alive once the pool drains, so it
    // must not be used after a test removes the node.
    Node* node = nullptr;
};

TEST_F(ActionTest, MoveToEndsExactlyOnItsTargetAfterItsDuration) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(0.2f, Vec2(110, 220)));
    // Half of the 12 frames, so half of the way: 10 + 100 / 2 = 60 and 20 + 200 / 2 = 120.
    runFrames(6);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 120.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(6); // 12 frames = 0.2 s
    // Compared exactly, not nearly: the last step has to land on the target itself, whatever
    // rounding the summed frame times carry.
    EXPECT_EQ(node->getPosition(), Vec2(110, 220));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCallsBackAfterItsDelayAndInOrder) {
    std::vector<std::string> calls;
    node->runAction(Sequence::create({ScaleTo::create(0.1f, 2.0f), CallFunc::create([&] { calls.push_back("scaled"); }),
                                      DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back("late"); })}));
    runFrames(5);
    EXPECT_TRUE(calls.empty());
    runFrames(1); // 0.1 s
    EXPECT_EQ(calls, std::vector<std::string>{"scaled"});
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    // 6 + 29 = 35 frames are 0.583 s. The delay began at 0.1 s and ends at 0.6 s, on frame 36.
    runFrames(29);
    EXPECT_EQ(calls.size(), 1u);
    runFrames(1); // 0.6 s
    EXPECT_EQ(calls, (std::vector<std::string>{"scaled", "late"}));
}

TEST_F(ActionTest, RepeatForeverRunsUntilStoppedAndRepeatRunsNTimes) {
    int laps = 0;
    Action* forever =
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++laps; })}));
    forever->setTag(7);
    node->runAction(forever);
    int threeTimes = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++threeTimes; })}), 3));

    // 60 frames: a lap of 0.1 s takes 6 of them, giving 10 laps. The three repeats of 0.05 s are
    // over by frame 9, so only the tagged action is left to stop.
    runFor(1.0);
    EXPECT_EQ(laps, 10);
    EXPECT_EQ(threeTimes, 3);
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    runFor(1.0);
    EXPECT_EQ(laps, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AHugeRepeatCountKeepsFrameExactTiming) {
    int laps = 0;
    // The whole repeat lasts about 429 million seconds, where neighbouring floats lie 32 s apart.
    // Progress kept as a float share of that total would lose single frames, yet a lap must still
    // end every 12 frames.
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++laps; })}), 2147483647u));
    runFor(1.0);
    EXPECT_EQ(laps, 5);
    runFor(1.0);
    EXPECT_EQ(laps, 10);
}

TEST_F(ActionTest, CleanedUpNodesStopTheirActionsButADetachedOneOnlyWaits) {
    Node* kept = Node::create();
    scene->addChild(kept);
    kept->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    runFor(0.5);

    // This reference keeps the node alive while it has no parent. It is given back only after the
    // scene holds the node again.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    node->removeFromParentAndCleanup(true);
    node = nullptr;
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);

    // Off stage the kept node's action waits, and goes on where it stopped once back.
    const float x = kept->getPositionX();
    runFor(0.5);
    EXPECT_EQ(kept->getPositionX(), x);
    scene->addChild(kept);
    kept->release();
    runFor(0.5);
    EXPECT_NEAR(kept->getPositionX(), 100.0f, 0.01f);
}

TEST_F(ActionTest, ACallbackThatRemovesItsNodeEndsTheSequenceSafely) {
    bool after = false;
    // The callback runs inside the sequence's own step, so the node and its actions go away while
    // that step is still on the call stack. The step must then stop short of the third action.
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([this] { node->removeFromParent(); }),
                                      CallFunc::create([&] { after = true; })}));
    runFor(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, JumpFadeAndPerAxisScaleLandOnTheirEnds) {
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(0.5f, Vec2(60, 0), 40.0f, 2));
    node->runAction(FadeOut::create(0.5f));
    node->runAction(ScaleTo::create(0.5f, 2.0f, 0.5f));
    // Two hops in 30 frames take 15 each. At 8/15 of a parabolic hop the height is 40 x 4 x 8/15 x
    // 7/15 = 39.8.
    runFrames(8); // near the top of the first hop
    EXPECT_NEAR(node->getPositionY(), 40.0f, 0.5f);
    runFrames(22);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
}

// Records each tweened value, so a test can count the calls as well as look at the last one.
class Zoomable : public Node, public ActionTweenDelegate {
public:
    static Zoomable* create() {
        auto* z = new Zoomable();
        z->init();
        z->autorelease();
        return z;
    }
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        lastKey = key;
    }
    std::vector<float> values;
    std::string lastKey;
};

TEST_F(ActionTest, TweenHandsEveryValueToItsKey) {
    Zoomable* z = Zoomable::create();
    scene->addChild(z);
    z->runAction(ActionTween::create(0.15f, "zoomScale", 1.0f, 2.0f));
    // Nine frames give nine values. The first comes after one frame of progress, about 1.11, so
    // the start value itself is not handed over.
    runFor(0.15);
    ASSERT_EQ(z->values.size(), 9u);
    EXPECT_EQ(z->lastKey, "zoomScale");
    EXPECT_FLOAT_EQ(z->values.back(), 2.0f);
    EXPECT_GT(z->values.front(), 1.0f);
}

} // namespace
