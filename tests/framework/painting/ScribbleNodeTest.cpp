/*
 * Checks the node that joins a canvas, a painter and a store of named target sprites, and the
 * variant of it that paints from touches. The fixture writes one small brush and one target
 * picture, and each test creates its own node, gives it brush and target, and then looks at the
 * painter's state or counts canvas pixels. Brush and target have to be chosen before painting,
 * because a stamp copies target pixels through the brush shape. The touch tests go through the
 * shared event dispatcher, so listeners left behind by one test would be seen by the next.
 */
#include "framework/painting/ScribbleNode.h"
#include "framework/painting/ScribbleTouchNode.h"

#include "PaintingTestSupport.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Vec2;
using kids::Scribble;
using kids::ScribbleNode;
using kids::ScribbleTouchNode;
using namespace painting_test;

namespace {

constexpr int kSize = 40;

class ScribbleNodeTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // At 2 x 2 one stamp marks exactly 4 pixels, which keeps the pixel counts below easy to
        // work out. The target is as large as the canvas, so once centred it lies under every
        // canvas pixel.
        brush = writeSolidPicture("node_brush_2.png", 2, 2, Color4B(255, 255, 255, 255));
        target = writeSolidPicture("node_target.png", kSize, kSize, Color4B(0, 90, 180, 255));
    }
    std::string brush;
    std::string target;
};

// Goes through the dispatcher instead of calling the node, so that listener order and the claiming
// of touches are tested too. One touch object has to serve a whole gesture, since its id and
// position carry over from one event to the next.
void sendTouch(engine::EventTouch::EventCode code, engine::Touch& touch) {
    engine::EventTouch event;
    event.setEventCode(code);
    event.setTouches({&touch});
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(&event);
}

TEST_F(ScribbleNodeTest, TargetsAreKeptByNameAndMovedByUseTarget) {
    ScribbleNode* node = ScribbleNode::create(engine::Size(kSize, kSize));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->addTarget(target));
    engine::Sprite* stored = node->getTargetSprite(target);
    EXPECT_EQ(stored->getPosition(), Vec2(kSize / 2.0f, kSize / 2.0f));
    // Adding a known name still returns true, but the new position (3, 3) is dropped: the sprite
    // stays at (20, 20).
    EXPECT_TRUE(node->addTarget(target, Vec2(3, 3)));
    EXPECT_EQ(node->getTargetSprite(target), stored) << "an existing entry is left unchanged";
    EXPECT_EQ(stored->getPosition(), Vec2(kSize / 2.0f, kSize / 2.0f));

    // Unlike addTarget, useTarget does move a sprite that is already stored, and makes it the
    // painter's current target.
    EXPECT_TRUE(node->useTarget(target, Vec2(7, 9)));
    EXPECT_EQ(stored->getPosition(), Vec2(7, 9));
    EXPECT_EQ(node->getScribble()->getTarget(), stored);

    const std::string other = writeSolidPicture("node_other_target.png", 4, 4, Color4B(1, 1, 1, 255));
    engine::Sprite* outside = engine::Sprite::create(other);
    EXPECT_TRUE(node->useTarget(outside, Vec2(1, 2)));
    EXPECT_EQ(outside->getPosition(), Vec2(1, 2));
    EXPECT_EQ(node->getScribble()->getTarget(), outside);
    EXPECT_EQ(node->getTargetSprite(other), nullptr) << "outside sprites are not stored";

    LogLines log;
    // A picture that cannot be loaded must not disturb the current target, so the sprite chosen
    // before stays in use.
    EXPECT_FALSE(node->useTarget(pictureFolder() + "/missing.png"));
    EXPECT_EQ(node->getScribble()->getTarget(), outside);
}

TEST_F(ScribbleNodeTest, BrushChoiceAndCanvasReset) {
    ScribbleNode* node = ScribbleNode::create(engine::Size(kSize, kSize));
    LogLines log;
    EXPECT_FALSE(node->useBrush("", Scribble::BrushErase));
    EXPECT_FALSE(node->useBrush(pictureFolder() + "/missing_brush.png", Scribble::BrushErase));
    // Both failed calls asked for BrushErase, yet the type is still BrushPaint: the type changes
    // only when the brush picture was found.
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::BrushPaint);
    EXPECT_TRUE(node->useBrush(brush, Scribble::BrushErase));
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::BrushErase);
    // The warning comes with each of the three calls, failed ones included, while just one of the
    // two failures raises the assert.
    EXPECT_EQ(log.count("Warning: Dot use this function frequently"), 3u);
    EXPECT_EQ(log.asserts(), std::vector<std::string>{"brush is null"});

    // Spoils the pixels, the opacity and the tint, so that a reset which forgets one of them fails
    // below.
    node->getCanvas()->clear(1, 1, 1, 1);
    node->getCanvas()->getSprite()->setOpacity(30);
    node->getCanvas()->getSprite()->setColor(engine::Color3B(1, 2, 3));
    EXPECT_TRUE(node->resetCanvas());
    EXPECT_EQ(node->getCanvas()->getSprite()->getOpacity(), 255);
    EXPECT_EQ(node->getCanvas()->getSprite()->getColor(), engine::Color3B::white());
    EXPECT_EQ(Canvas(node->getCanvas()).countVisible(), 0);
}

TEST_F(ScribbleNodeTest, PaintsWorldPointsIntoTheCanvasCentredOnTheNode) {
    ScribbleNode* node = ScribbleNode::create(engine::Size(kSize, kSize));
    node->setPosition(100, 100); // canvas spans world 80..120
    ASSERT_TRUE(node->useBrush(brush, Scribble::BrushPaint));
    ASSERT_TRUE(node->useTarget(target));
    // World (85, 110) less the canvas corner (80, 80) is canvas point (5, 30). The 2 x 2 brush
    // around it covers x 4..5 and y 29..30, hence 4 visible pixels.
    node->paint(Vec2(85, 110));
    const Canvas pixels(node->getCanvas());
    EXPECT_EQ(str(pixels.at(5, 30)), str(Color4B(0, 90, 180, 255)));
    EXPECT_EQ(pixels.countVisible(), 4);
}

TEST_F(ScribbleNodeTest, TouchNodePaintsAlongTheFingerWhileEnabled) {
    ScribbleTouchNode* node = ScribbleTouchNode::create(engine::Size(kSize, kSize));
    ASSERT_NE(node, nullptr);
    node->setPosition(kSize / 2.0f, kSize / 2.0f); // world = canvas coordinates
    ASSERT_TRUE(node->useBrush(brush, Scribble::BrushPaint));
    ASSERT_TRUE(node->useTarget(target));
    EXPECT_TRUE(node->isEnabled());

    // A listener behind the node tells whether the touch was claimed.
    auto* behind = engine::EventListenerTouchOneByOne::create();
    int reachedBehind = 0;
    // Counts the touch and then returns true through the comma operator. Only a touch that the
    // node has not claimed gets this far.
    behind->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++reachedBehind, true; };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(behind, 5);

    struct Case {
        bool enabled, onBegan, onMoved;
        int visible; // after a touch down at (10, 10), a move to (16, 10) and up there
        int behind;
    };
    // A 2 x 2 brush: the began stamp 4 pixels, the moved stroke stamps x 16..11 (not 10) = 7 x 2
    // columns overlapping the began one, the ended stamp sits on the last move stamp.
    const Case cases[] = {
        {true, true, true, 2 * 8, 0},
        {true, false, true, 2 * 7, 0},
        {true, true, false, 4 + 4, 0},
        {false, true, true, 0, 1},
    };
    // All cases share one node, so canvas, counter and the three switches are set afresh each
    // time.
    for (const Case& c : cases) {
        node->getCanvas()->clear(0, 0, 0, 0);
        reachedBehind = 0;
        node->setEnabled(c.enabled);
        node->setPaintOnTouchBegan(c.onBegan);
        node->setPaintOnTouchMoved(c.onMoved);
        engine::Touch touch;
        touch.setTouchInfo(1, Vec2(10, 10));
        sendTouch(engine::EventTouch::EventCode::Began, touch);
        touch.moveTo(Vec2(16, 10));
        sendTouch(engine::EventTouch::EventCode::Moved, touch);
        sendTouch(engine::EventTouch::EventCode::Ended, touch);
        // In the first case the began stamp covers x 9..10 and the stroke x 10..16, which makes 8
        // columns of 2 pixels. With moves off, the stamps at x 9..10 and x 15..16 do not touch,
        // which makes 4 + 4.
        EXPECT_EQ(Canvas(node->getCanvas()).countVisible(), c.visible)
            << "enabled " << c.enabled << " began " << c.onBegan << " moved " << c.onMoved;
        EXPECT_EQ(reachedBehind, c.behind);
    }
    // The callback holds a reference to a local counter, so it must leave the shared dispatcher
    // before the test returns.
    dispatcher->removeEventListener(behind);
}

TEST_F(ScribbleNodeTest, TouchNodeWithdrawsItsListenerWhenDestroyed) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const size_t before = dispatcher->getListenerCount();
    ScribbleTouchNode* node = ScribbleTouchNode::create(engine::Size(kSize, kSize));
    // The extra reference keeps the node alive while the pool is cleared, so the release that
    // follows is the one that destroys it and the count can be checked right after.
    node->retain();
    EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
    engine::AutoreleasePool::getInstance().clear();
    node->release();
    EXPECT_EQ(dispatcher->getListenerCount(), before);
}

} // namespace
