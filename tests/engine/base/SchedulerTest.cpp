/*
 * Checks on which frame scheduled callbacks run and in what order. Tests that go through a scene
 * or node step the frame loop at 1/60 s a frame and record frame numbers, names or counts. The
 * priority test instead calls the scheduler's update directly.
 */
#include "engine/base/Scheduler.h"

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <vector>

namespace {

using namespace engine;

class SchedulerTest : public testsupport::EngineTest {};

TEST_F(SchedulerTest, OneShotTimerFiresOnceOnTheFrameItIsDue) {
    Scene* scene = runScene();
    int calls = 0;
    uint64_t firedAt = 0;
    const uint64_t start = Director::getInstance()->getTotalFrames();
    scene->scheduleOnce(
        [&](float) {
            ++calls;
            firedAt = Director::getInstance()->getTotalFrames() - start;
        },
        2.5f, "endLoading");
    // 2.5 s x 60 = 150 frames, so this stops one frame short. Rounding in the summed time must not
    // move the call to a neighbouring frame.
    runFrames(149);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedAt, 150u); // 150 frames of 1/60 s
    runFrames(300);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("endLoading"));
}

TEST_F(SchedulerTest, RepeatCountIntervalAndDelay) {
    Scene* scene = runScene();
    std::vector<uint64_t> frames;
    const uint64_t start = Director::getInstance()->getTotalFrames();
    // First after 0.5 s, then every 0.25 s; 2 repeats = 3 calls.
    scene->schedule([&](float) { frames.push_back(Director::getInstance()->getTotalFrames() - start); }, 0.25f, 2, 0.5f,
                    "beat");
    // 0.5 s is 30 frames and 0.25 s is 15, hence calls at 30, 45 and 60. The remaining 120 frames
    // show that no fourth call comes.
    runFor(3.0);
    EXPECT_EQ(frames, (std::vector<uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheWalk) {
    Scene* scene = runScene();
    std::vector<std::string> calls;
    // Scheduled first, so it runs before b and changes the list while it is being walked. What it
    // removes is skipped at once; what it adds waits for the next frame.
    scene->schedule(
        [&](float) {
            calls.push_back("a");
            scene->unschedule("a");
            scene->unschedule("b"); // b is later in this very frame: it must not run
            scene->schedule([&](float) { calls.push_back("c"); }, "c");
        },
        "a");
    scene->schedule([&](float) { calls.push_back("b"); }, "b");
    runFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndNodesOffStageWait) {
    Scene* scene = runScene();
    Node* node = Node::create();
    // Without a parent the node has only the pool's reference, which goes as frames run. This one
    // holds it until the scene takes over.
    node->retain();
    int updates = 0;
    node->schedule([&](float) { ++updates; }, "count");
    runFrames(2);
    EXPECT_EQ(updates, 0) << "a node not on stage does not run its schedules";
    scene->addChild(node);
    node->release();
    runFrames(2);
    EXPECT_EQ(updates, 2);
    node->pause();
    runFrames(2);
    EXPECT_EQ(updates, 2);
    node->resume();
    runFrames(1);
    EXPECT_EQ(updates, 3);
    // The scene held the last reference, so the node must not be touched after this.
    node->removeFromParentAndCleanup(true);
    runFrames(1);
    EXPECT_EQ(updates, 3);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunInPriorityOrder) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<int> order;
    int a, b, c;
    // The three are added as 5, -1, 0 to show that the lower number runs first, whatever the order
    // of adding.
    scheduler->scheduleUpdate(&a, 5, false, [&](float) { order.push_back(5); });
    scheduler->scheduleUpdate(&b, -1, false, [&](float) { order.push_back(-1); });
    scheduler->scheduleUpdate(&c, 0, false, [&](float) { order.push_back(0); });
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 5}));
    // The targets and the captured list are locals of this test, so their callbacks have to be
    // gone before it returns.
    scheduler->unscheduleAllForTarget(&a);
    scheduler->unscheduleAllForTarget(&b);
    scheduler->unscheduleAllForTarget(&c);
}

} // namespace
