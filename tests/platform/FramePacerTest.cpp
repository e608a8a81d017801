/*
 * Feeds a frame pacer made-up clock readings, so no test waits in real time. Each
 * secondsUntilFrame call takes the current time, the seconds until something moves and the frame
 * interval, and gives the wait; beginFrame and catchUp give the seconds the game has to play. The
 * pacer carries its last frame time and its sleep from one call to the next, so the order of calls
 * in each test matters.
 */
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;
constexpr double kInterval = 1.0 / 60.0;
// Nothing to wait for: something is already moving.
constexpr double kMoving = 0.0;

TEST(FramePacer, WhileSomethingMovesAFrameComesEveryIntervalAndAStallIsNotOneHugeStep) {
    FramePacer pacer;
    EXPECT_EQ(pacer.secondsUntilFrame(10.0, kMoving, kInterval), 0.0) << "the first frame at once";
    EXPECT_EQ(pacer.beginFrame(10.0), 0.0) << "and it moves no time";
    // The wait counts from the frame at 10.0, so 5 ms of the interval's 16.7 ms are already spent.
    EXPECT_NEAR(pacer.secondsUntilFrame(10.005, kMoving, kInterval), kInterval - 0.005, 1e-9);
    EXPECT_EQ(pacer.secondsUntilFrame(10.02, kMoving, kInterval), 0.0);
    EXPECT_NEAR(pacer.beginFrame(10.02), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(13.0), FramePacer::kLongestStep) << "a debugger stopped it for 3 s";
}

TEST(FramePacer, WhileNothingMovesItSleepsUntilTheNextTimerAndThatFrameCoversTheSleep) {
    FramePacer pacer;
    pacer.beginFrame(0.0);
    EXPECT_NEAR(pacer.secondsUntilFrame(0.001, 5.0, kInterval), 4.999, 1e-9);
    EXPECT_TRUE(pacer.isAsleep());
    EXPECT_EQ(pacer.secondsUntilFrame(5.0, 5.0, kInterval), 0.0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(5.0), 5.0) << "the timer's whole delay, not a stall's longest step";
    EXPECT_FALSE(pacer.isAsleep());

    // Still for less than a frame is moving.
    EXPECT_NEAR(pacer.secondsUntilFrame(5.0, kInterval / 2, kInterval), kInterval, 1e-9);
    EXPECT_FALSE(pacer.isAsleep());
}

TEST(FramePacer, OnlyInputEndsASleepWithNothingDueAndTheGameCatchesUpBeforeHearingIt) {
    FramePacer pacer;
    pacer.beginFrame(1.0);
    EXPECT_EQ(pacer.secondsUntilFrame(1.1, FramePacer::kNever, kInterval), FramePacer::kNever);
    // A touch 9 s later: the 9 s pass first (a held button is timed from the touch), then the
    // touch, then a frame one interval on.
    EXPECT_DOUBLE_EQ(pacer.catchUp(10.0), 9.0);
    EXPECT_EQ(pacer.catchUp(10.0), 0.0) << "caught up once";
    pacer.wake();
    EXPECT_NEAR(pacer.secondsUntilFrame(10.0, FramePacer::kNever, kInterval), kInterval, 1e-9);
    // Only the time since the catch-up at 10.0 is left to play; the 9 s must not be counted twice.
    EXPECT_NEAR(pacer.beginFrame(10.0 + kInterval), kInterval, 1e-9);
    EXPECT_EQ(pacer.secondsUntilFrame(10.1, FramePacer::kNever, kInterval), FramePacer::kNever)
        << "the input changed nothing that moves: asleep again";
}

TEST(FramePacer, AwakeThereIsNothingToCatchUpAndARestartBeginsAgainAtOnce) {
    FramePacer pacer;
    EXPECT_EQ(pacer.catchUp(1.0), 0.0) << "before the first frame";
    pacer.beginFrame(1.0);
    // Called for its effect: the pacer has now chosen to stay awake, so the catch-up below gives
    // nothing.
    pacer.secondsUntilFrame(1.001, kMoving, kInterval);
    EXPECT_EQ(pacer.catchUp(1.002), 0.0);
    pacer.restart();
    EXPECT_EQ(pacer.secondsUntilFrame(50.0, FramePacer::kNever, kInterval), 0.0);
    EXPECT_EQ(pacer.beginFrame(50.0), 0.0) << "the time away is no step";
}

} // namespace
