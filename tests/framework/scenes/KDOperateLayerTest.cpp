/*
 * Runs a layer through a sequence of step layers and checks which step is current, which is
 * pending and which are still in the array. A step is queued with setNextStep or by the running
 * step's OperateEnd, and next then makes it current; next with nothing queued reports that all is
 * complete. The subclass records the two completion callbacks so that the tests can read them.
 */
#include "framework/scenes/KDOperateLayer.h"
#include "framework/scenes/KDStepLayer.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class Steps : public kids::KDOperateLayer {
public:
    static Steps* create() {
        auto* layer = new Steps();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void completeAllStep() override { ++allDone; }
    void completeOneStep(int index, int tag) override { done.emplace_back(index, tag); }
    int allDone = 0;
    std::vector<std::pair<int, int>> done;
};

class KDOperateLayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        steps = Steps::create();
        // Holds a reference of the fixture's own, because create hands back an autoreleased layer;
        // TearDown gives it up before the engine is torn down.
        steps->retain();
        for (int i = 0; i < 3; ++i) {
            layers[i] = kids::KDStepLayer::create(steps);
            // Tags 100, 101 and 102 differ from the indices 0, 1 and 2, so a report that mixes up
            // index and tag shows.
            layers[i]->setTag(100 + i);
        }
    }
    void TearDown() override {
        steps->release();
        EngineTest::TearDown();
    }
    bool isChild(kids::KDStepLayer* s) const { return s->getParent() == steps; }
    Steps* steps = nullptr;
    kids::KDStepLayer* layers[3] = {};
};

} // namespace

TEST_F(KDOperateLayerTest, StepsFollowInOrderAndTheLastCompletesAll) {
    steps->doFirstStep(layers[0]);
    steps->setNextStep(layers[1]);
    steps->setNextStep(layers[2]); // the pending slot takes the latest
    EXPECT_EQ(steps->getCurrentStep(), layers[0]);
    EXPECT_EQ(steps->getCurrentStepIndex(), 0);

    steps->next(false);
    EXPECT_EQ(steps->getCurrentStep(), layers[2]);
    // The index goes from 0 straight to 2: layers[1] was replaced as the pending step but kept its
    // place in the array, which is why three steps are counted at the end.
    EXPECT_EQ(steps->getCurrentStepIndex(), 2);
    EXPECT_FALSE(isChild(layers[0]));
    EXPECT_TRUE(isChild(layers[2]));

    // Nothing is pending now, so this call reports completion and leaves the last step current.
    steps->next(false);
    EXPECT_EQ(steps->allDone, 1);
    EXPECT_EQ(steps->getCurrentStep(), layers[2]);
    EXPECT_EQ(steps->getSteps().size(), 3u);
}

TEST_F(KDOperateLayerTest, StepEndReportsItselfAndPicksTheFollowingStep) {
    steps->doFirstStep(layers[0]);
    layers[0]->OperateEnd(layers[1]);
    ASSERT_EQ(steps->done.size(), 1u);
    EXPECT_EQ(steps->done[0], std::make_pair(0, 100));
    EXPECT_EQ(steps->getPendingStep(), layers[1]);
    steps->next(true); // the finished step leaves the array too
    EXPECT_EQ(steps->getCurrentStep(), layers[1]);
    EXPECT_EQ(steps->getSteps().size(), 1u);
    // Passing true removed layers[0] from the array, so layers[1] moves from index 1 down to 0.
    EXPECT_EQ(steps->getCurrentStepIndex(), 0);
}

TEST_F(KDOperateLayerTest, PreLayerStepsBackAndIgnoresTheFirstStep) {
    steps->doFirstStep(layers[0]);
    steps->preLayer();
    EXPECT_EQ(steps->getCurrentStep(), layers[0]);
    EXPECT_EQ(steps->getCurrentStepIndex(), 0);

    steps->setNextStep(layers[1]);
    steps->next(false);
    steps->preLayer();
    EXPECT_EQ(steps->getCurrentStep(), layers[0]);
    EXPECT_TRUE(isChild(layers[0]));
    EXPECT_FALSE(isChild(layers[1]));
    // Stepping back also drops the step that was left, so the array is down from two entries to
    // one.
    EXPECT_EQ(steps->getSteps().size(), 1u);
}

TEST_F(KDOperateLayerTest, NullStepsAreIgnored) {
    steps->doFirstStep(nullptr);
    steps->setNextStep(nullptr);
    EXPECT_EQ(steps->getCurrentStep(), nullptr);
    EXPECT_EQ(steps->getCurrentStepIndex(), -1);
    steps->next(false); // nothing at all: everything is complete
    EXPECT_EQ(steps->allDone, 1);
}
