/*
 * Tests the basics of the scene tree: child order and lookup, coordinate conversion, enter and
 * exit order, cleanup, colour cascading and object ownership. Tests that need a live tree start a
 * scene with runScene and advance it with runFrames, which also drains the autorelease pool.
 * Objects that must outlive a removal or a drain are therefore retained first and released
 * afterwards. The expected coordinates follow from applying the child's anchor, scale and rotation
 * first and the parent's transform last.
 */
#include "engine/scene/Node.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

// Scaling and rotation leave small rounding errors, so points are compared within 0.001.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class NodeTest : public testsupport::EngineTest {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndFoundByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, 0, "bee");
    parent->addChild(c, 1);
    // b has the lowest z; a and c share z 1 and keep the order in which they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(10), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    a->setLocalZOrder(1); // same z again: it becomes the latest arrival
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
    parent->reorderChild(b, 2);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, a, b}));
    parent->removeChildByTag(10);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, b}));
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, TransformsAndPointConversions) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    scene->addChild(parent);

    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre (its anchor) sits at its position in the parent.
    expectNear(child->convertToWorldSpace(Vec2(20, 10)), Vec2(120, 70), "anchor to world");
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 70), "AR origin to world");
    // In the parent, (80, 50) is ((80 - 100) / 2, 0) = (-10, 0), the child's lower left corner.
    // The AR form then subtracts the anchor point (20, 10).
    expectNear(child->convertToNodeSpace(Vec2(80, 50)), Vec2(0, 0), "world to node");
    expectNear(child->convertToNodeSpaceAR(Vec2(80, 50)), Vec2(-20, -10), "world to node AR");
    const Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale of 2 does not enlarge it.
    EXPECT_EQ(box, Rect(-10, 0, 40, 20));

    // Clockwise rotation by 90 degrees around the anchor.
    child->setRotation(90.0f);
    // The offset (10, 0) turns to (0, -10), giving (10, 0) in the parent and (120, 50) in the
    // world.
    expectNear(child->convertToWorldSpaceAR(Vec2(10, 0)), Vec2(120, 50), "rotated");

    // Ignoring the anchor for position: the position places the bottom-left corner.
    child->setRotation(0.0f);
    child->ignoreAnchorPointForPosition(true);
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 70), "corner at position");

    // Per-axis scale.
    child->ignoreAnchorPointForPosition(false);
    child->setScale(1.0f, -1.0f);
    // The flip turns the offset 5 into -5, so y is 10 - 5 = 5 in the parent and 50 + 2 * 5 = 60 in
    // the world.
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 5)), Vec2(120, 60), "flipped y");
}

// One log is shared by all probes and outlives each test, so it has to be cleared before a
// sequence is checked.
std::vector<std::string>& stageLog() {
    static std::vector<std::string> log;
    return log;
}

// Writes its log entry before calling the base method. The log thus shows when each node's own
// override runs compared with those of its children.
class Probe : public Node {
public:
    static Probe* create(const std::string& name) {
        auto* p = new Probe();
        p->m_probe = name;
        p->init();
        p->autorelease();
        return p;
    }
    void onEnter() override {
        stageLog().push_back(m_probe + ".registers");
        Node::onEnter();
    }
    void onExit() override {
        stageLog().push_back(m_probe + ".leaves");
        Node::onExit();
    }

private:
    std::string m_probe;
};

TEST_F(NodeTest, AParentRegistersBeforeItsChildrenEnter) {
    stageLog().clear();
    Scene* scene = runScene();
    Probe* layer = Probe::create("layer");
    // Adding children to a layer that is not running logs nothing; all three enter when the layer
    // joins the running scene.
    layer->addChild(Probe::create("buttons"));
    layer->addChild(Probe::create("popup"), 5);
    scene->addChild(layer);
    EXPECT_EQ(stageLog(), (std::vector<std::string>{"layer.registers", "buttons.registers", "popup.registers"}));
    // Neither child was given a tag, so both match kInvalidTag and the lookup returns one of them.
    EXPECT_TRUE(layer->getChildByTag(Node::kInvalidTag)->isRunning());

    stageLog().clear();
    layer->removeFromParent();
    EXPECT_EQ(stageLog(), (std::vector<std::string>{"layer.leaves", "buttons.leaves", "popup.leaves"}));
}

TEST_F(NodeTest, CleanupStopsActionsAndSchedulesDownTheTree) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
    runFrames(1);
    EXPECT_EQ(ticks, 1);

    // Keeps the parent alive between leaving the scene and being added again, after which the
    // scene holds it.
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Adding the tree back must not revive the schedule: three more frames leave the count at 1.
    scene->addChild(parent);
    parent->release();
    runFrames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    // Without cascading, the child shows its own opacity whatever the parent has.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // The values multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied on its own: red 128 * 255/255 = 128, green 255 * 0 = 0, blue 255
    // * 128/255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later picks up the cascade";
}

TEST_F(NodeTest, UserObjectIsRetainedAndUserDataIsAnInt) {
    Node* holder = Node::create();
    // The drain below would otherwise destroy the holder, and its user object with it.
    holder->retain();
    Node* object = Node::create();
    holder->setUserObject(object);
    holder->setUserData(1);
    runFrames(1); // drains the pool: only the holder keeps the object now
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(holder->getUserObject(), object);
    EXPECT_EQ(holder->getUserData(), 1);
    holder->release();
}

} // namespace
