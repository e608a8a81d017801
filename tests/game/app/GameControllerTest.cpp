/*
 * Checks that the controller moves the director between scenes, or leaves it where it was when a
 * scene cannot be had. A scene test starts from runScene(), asks for a change and runs at least
 * one frame before it looks at the running scene. The controller is a singleton, so a factory set
 * by one test stays in it until the fixture's next SetUp puts back one that returns null.
 */
#include "game/app/GameController.h"

#include "framework/bridge/ScreenGate.h"
#include "game/app/GameFixture.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/RoleSelectScene.h"

#include <gtest/gtest.h>

namespace {
using GameControllerTest = testsupport::GameFixture;
} // namespace

TEST_F(GameControllerTest, EnterHomeSceneIsReachableFromTheFramework) {
    GameController* controller = GameController::getInstance();
    runScene();
    // Cleared first, so that only the getInstance() call below can have set it again.
    kids::KDGameControllerBase::m_fEnterHomeScene = nullptr;
    GameController::getInstance(); // every call points the framework at this controller again
    ASSERT_TRUE(static_cast<bool>(kids::KDGameControllerBase::m_fEnterHomeScene));
    kids::KDGameControllerBase::m_fEnterHomeScene();
    EXPECT_TRUE(logContains("*************GameController::enterHomeScene()**************"));
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    EXPECT_EQ(controller->getCurrentRoleID(), -1);
    EXPECT_EQ(controller->getModelRole(), nullptr);
}

TEST_F(GameControllerTest, AStationThatCannotBeBuiltLogsAndTheSceneStays) {
    GameController* controller = GameController::getInstance();
    engine::Scene* here = runScene();
    // The fixture's factories return null for these three, which is what makes each request fail.
    for (auto id : {GameController::SceneId::Spa, GameController::SceneId::MakeUp, GameController::SceneId::DressUp}) {
        EXPECT_FALSE(controller->enterSceneById(id));
    }
    EXPECT_TRUE(logContains("GameController: the spa scene could not be built; staying here"));
    EXPECT_FALSE(controller->pushShareScene(nullptr));
    // A change wrongly queued by the calls above would take effect in this frame.
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), here);
}

TEST_F(GameControllerTest, RegisteredStationsAreEnteredAndTheShareScenePushedAndPopped) {
    GameController* controller = GameController::getInstance();
    engine::Scene* spa = nullptr;
    // The factory writes to a local, so the scene it makes can be compared by pointer below.
    controller->setSceneFactory(GameController::SceneId::Spa, [&spa] { return spa = engine::Scene::create(); });
    runScene();
    EXPECT_TRUE(controller->enterSceneById(GameController::SceneId::Spa));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), spa);

    engine::Scene* share = nullptr;
    EXPECT_TRUE(controller->pushShareScene(share = engine::Scene::create()));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), share);
    controller->popShareScene();
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), spa);
}

// A host still fetching a screen's content holds the change: nothing is built until the gate
// lets it start, and then the named screen is entered.
TEST_F(GameControllerTest, AHeldScreenIsBuiltAndEnteredOnlyWhenTheGateLetsItStart) {
    struct HoldingGate : kids::ScreenGate {
        void whenReady(const std::string& screen, const std::function<void()>& start) override {
            screens.push_back(screen);
            // Copied, because the caller's function may be gone by the time the test calls it.
            held = start;
        }
        std::vector<std::string> screens;
        std::function<void()> held;
    } gate;
    GameController* controller = GameController::getInstance();
    int built = 0;
    engine::Scene* spa = nullptr;
    controller->setSceneFactory(GameController::SceneId::Spa, [&] {
        ++built;
        return spa = engine::Scene::create();
    });
    engine::Scene* here = runScene();
    kids::ScreenGate* previous = kids::ScreenGate::install(&gate);
    // True means the request was accepted, not that the scene is there: the gate still holds the
    // start.
    EXPECT_TRUE(controller->enterSceneById(GameController::SceneId::Spa));
    runFrames(2);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), here);
    EXPECT_EQ(gate.screens, std::vector<std::string>{"spa"});
    // The gate is a local, so it must be uninstalled before the test returns.
    kids::ScreenGate::install(previous);
    // Calling an empty std::function throws; if nothing was held, the count below fails instead.
    if (gate.held) gate.held();
    runFrames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), spa);
}

TEST_F(GameControllerTest, FoamListHoldsAReference) {
    GameController* controller = GameController::getInstance();
    engine::Node* bubble = engine::Node::create();
    controller->foamBubbles.pushBack(bubble);
    // One reference from create() and one from the list; clear() gives back only the list's.
    EXPECT_EQ(bubble->getReferenceCount(), 2u);
    controller->foamBubbles.clear();
    EXPECT_EQ(bubble->getReferenceCount(), 1u);
}
