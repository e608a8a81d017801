/*
 * Sends simulated touches and keys through the director's dispatcher and checks which listeners
 * hear them and in what order. Touch listeners made by the fixture's recorder append a name and
 * phase to one shared list, so a single comparison covers order, claiming and swallowing together.
 * Listeners are tied either to a node, whose place in the drawing order decides their turn, or to
 * a fixed number. Other tests cover listeners that come and go, even in the middle of a dispatch,
 * the positions a touch carries, and the codes that key listeners receive.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

class TouchDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    /// A listener that records "<name>.<phase>" and claims when `claims` says so.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name and the answer are captured by value because the listener outlives this call;
        // `this` is needed to reach the shared list.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ".began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ".cancelled"); };
        return l;
    }

    Node* addNode(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    // Grows over the whole test, so a test that taps twice clears it in between.
    std::vector<std::string> heard;
};

TEST_F(TouchDispatchTest, OnlyClaimedTouchesGetTheirLaterPhasesAndSwallowingStopsTheRest) {
    Node* below = addNode(scene, 0);
    Node* middle = addNode(scene, 1);
    Node* top = addNode(scene, 2);
    // Registered from the bottom up, the reverse of the order expected, so registration order
    // can't pass for scene order.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("below", true, false), below);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("middle", true, true), middle);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("top", false, false), top);

    touchDown(Vec2(10, 10));
    touchMove(Vec2(20, 10));
    touchUp(Vec2(20, 10));
    // The top listener is asked first but declines, so it hears no later phase. The middle one
    // claims and swallows, so the one below is never asked, though it would have claimed too.
    EXPECT_EQ(heard, (std::vector<std::string>{"top.began", "middle.began", "middle.moved", "middle.ended"}));
}

TEST_F(TouchDispatchTest, TheNodeDrawnOnTopIsAskedFirst) {
    // Drawing order: a child at z -1 comes before its parent, siblings by z then arrival.
    Layer* back = Layer::create();
    // Everything is drawn in the order underParent, back, early, deep, late; touches are offered
    // in exactly the reverse.
    scene->addChild(back, 0);
    Node* underParent = addNode(back, -1);
    Node* early = addNode(scene, 5);
    Node* late = addNode(scene, 5);
    Node* deep = addNode(early, 0);
    // Only the first pair spells out its type; the list takes its element type from it, and the
    // bare braces follow.
    for (auto [name, node] : {std::pair<const char*, Node*>{"back", back},
                              {"underParent", underParent},
                              {"early", early},
                              {"late", late},
                              {"deep", deep}}) {
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, false, false), node);
    }
    tap(Vec2(1, 1));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"late.began", "deep.began", "early.began", "back.began", "underParent.began"}));

    heard.clear();
    // At z 6 against 5, early and its child now lie over late. Deep is drawn after its parent, so
    // it is asked first, and no listener had to be registered again.
    early->setLocalZOrder(6); // now drawn after late
    tap(Vec2(1, 1));
    EXPECT_EQ(heard.front(), "deep.began");
}

TEST_F(TouchDispatchTest, FixedPrioritiesWrapTheSceneGraph) {
    Node* node = addNode(scene, 0);
    // Added out of order on purpose. Lower numbers go first, with the scene graph between the
    // negative and the positive ones: -5, graph, 1, 2.
    dispatcher()->addEventListenerWithFixedPriority(recorder("plus2", false, false), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("graph", false, false), node);
    dispatcher()->addEventListenerWithFixedPriority(recorder("minus5", false, false), -5);
    dispatcher()->addEventListenerWithFixedPriority(recorder("plus1", false, false), 1);
    tap(Vec2(1, 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"minus5.began", "graph.began", "plus1.began", "plus2.began"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOffStageOrPausedGetNothing) {
    Node* offStage = Node::create();
    // No parent holds this node, so the test keeps its own reference until the end.
    offStage->retain();
    Node* paused = addNode(scene, 0);
    // Both listeners would claim, so a touch that reached either one would show up in the list.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("offStage", true, false), offStage);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("paused", true, false), paused);
    paused->pause();
    tap(Vec2(1, 1));
    EXPECT_TRUE(heard.empty());
    offStage->release();
}

TEST_F(TouchDispatchTest, ListenersRemovedOrAddedDuringADispatchAreSafe) {
    // The node at z 2 is asked before the one at z 1, so the second listener is still waiting its
    // turn when the first one removes it.
    Node* a = addNode(scene, 2);
    Node* b = addNode(scene, 1);
    auto* second = recorder("second", true, false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("first.began");
        dispatcher()->removeEventListener(second);
        // Fixed priority 1 comes after the scene graph, so this listener would still have its turn
        // in the running dispatch if new ones joined at once. It must wait for the next touch.
        dispatcher()->addEventListenerWithFixedPriority(recorder("added", true, false), 1);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, a);
    dispatcher()->addEventListenerWithSceneGraphPriority(second, b);
    tap(Vec2(1, 1));
    EXPECT_EQ(heard, std::vector<std::string>{"first.began"});
    heard.clear();
    tap(Vec2(1, 1));
    // One "added" is heard, the one from the first tap; the handler adds another during this tap,
    // and that one waits again. It claims, so it also hears the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"first.began", "added.began", "added.ended"}));
}

TEST_F(TouchDispatchTest, DestroyingANodeRemovesItsListener) {
    Node* n = addNode(scene, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("n", true, false), n);
    // Compared as a difference, so listeners registered elsewhere don't matter.
    const size_t before = dispatcher()->getListenerCount();
    n->removeFromParent();
    runFrames(1); // the pool still held it until the frame ended
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
}

TEST_F(TouchDispatchTest, TouchCarriesPreviousStartAndDeltaInWorldUnits) {
    Node* n = addNode(scene, 0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return true; };
    // On the first move the previous position is still the start, and the delta is (130 - 100, 240
    // - 200) = (30, 40).
    l->onTouchMoved = [&](Touch* t, Event*) {
        EXPECT_EQ(t->getStartLocation(), Vec2(100, 200));
        EXPECT_EQ(t->getPreviousLocation(), Vec2(100, 200));
        EXPECT_EQ(t->getLocation(), Vec2(130, 240));
        EXPECT_EQ(t->getDelta(), Vec2(30, 40));
        heard.push_back("moved");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    touchDown(Vec2(100, 200));
    touchMove(Vec2(130, 240));
    touchUp(Vec2(130, 240));
    // Proves that the move handler ran, once; otherwise the checks inside it would be skipped
    // without a failure.
    EXPECT_EQ(heard, std::vector<std::string>{"moved"});
}

class KeyDispatchTest : public testsupport::EngineTest {};

TEST_F(KeyDispatchTest, TheBackKeyReachesReleaseListenersAndOtherKeysAreTheirOwn) {
    Scene* scene = runScene();
    std::vector<int> released;
    int pressed = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode, Event*) { ++pressed; };
    // Kept as plain integers, so that they can be compared with the bare number below.
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    // One call gives both the press and the release, while the other key needs two; hence two
    // presses and two releases in all.
    pressBack();
    pressKey(KeyCode::Other);
    releaseKey(KeyCode::Other);
    EXPECT_EQ(pressed, 2);
    // The back key must arrive as 6. It is written as a number and not by its enum name, so that
    // renumbering the enum fails here.
    EXPECT_EQ(released, (std::vector<int>{6, static_cast<int>(KeyCode::Other)}));
}

} // namespace
