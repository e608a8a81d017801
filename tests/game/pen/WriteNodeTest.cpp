/*
 * Draws with each kind of pen on a small canvas and reads the pixels back to check where the
 * stamps landed. A stroke collects on the stroke canvas, with the outline canvas below it for
 * outlined pens, and ending the touch merges them into the picture canvas; the eraser works on the
 * picture canvas directly. The brush has to be set before the touch begins, because the stamps
 * come from the current brush sprite. The brushes are solid squares written by the fixture, so the
 * expected columns can be worked out by hand. The last test sends real touch events through the
 * dispatcher instead of calling the node.
 */
#include "game/pen/WriteNode.h"
#include "game/pen/WriteTouchNode.h"

#include "../../framework/painting/PaintingTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <set>

using engine::Color4B;
using engine::Vec2;
using namespace painting_test;

namespace {

// Side of the square canvases in pixels. The points used in the tests lie inside 0 to 63 so that
// no stamp is cut off.
constexpr int kSize = 64;
const Color4B kRed(255, 0, 0, 255);
const Color4B kNothing(0, 0, 0, 0);

class WriteNodeTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The number in each file name is the side of the picture in pixels. An even-sided brush
        // of width w centred on x covers x - w/2 to x + w/2 - 1.
        pen = writeSolidPicture("pen_2.png", 2, 2, Color4B(255, 255, 255, 255));
        penBlock = writeSolidPicture("pen_4.png", 4, 4, Color4B(255, 255, 255, 255));
        outline = writeSolidPicture("outline_8.png", 8, 8, Color4B(255, 255, 255, 255));
        eraser = writeSolidPicture("eraser_6.png", 6, 6, Color4B(255, 255, 255, 255));
        magic = writeSolidPicture("magic_8.png", 8, 8, Color4B(255, 255, 0, 255));
        LogLines quiet; // the default brush pictures are not in the test's search paths
        node = WriteNode::create(engine::Size(kSize, kSize));
        ASSERT_NE(node, nullptr);
        // The node has no parent in most tests, so the fixture keeps its own reference until
        // TearDown.
        node->retain();
    }
    void TearDown() override {
        // Released before the base fixture is torn down, while everything the node was created
        // with is still there.
        node->release();
        GLTest::TearDown();
    }

    /// Columns with any visible pixel.
    static std::set<int> columns(engine::RenderTexture* canvas) {
        // Takes one copy of the canvas and scans that. Rows are folded together, so a column
        // counts as soon as one pixel in it has alpha above 0.
        const Canvas pixels(canvas);
        std::set<int> result;
        for (int x = 0; x < pixels.width(); ++x)
            for (int y = 0; y < pixels.height(); ++y)
                if (pixels.at(x, y).a != 0) result.insert(x);
        return result;
    }

    WriteNode* node = nullptr;
    std::string pen, penBlock, outline, eraser, magic;
};

TEST_F(WriteNodeTest, ThreeCanvasesStackUnderTheNodeAndSkipTheBackgroundSave) {
    EXPECT_EQ(node->getPenType(), PenOutlinedAlt);
    EXPECT_FALSE(node->getDrawing());
    EXPECT_EQ(node->getPenColor(), Color4B(0, 0, 255, 255));
    EXPECT_EQ(node->getOutlineColor(), Color4B(0, 0, 255, 5));
    struct Case {
        engine::RenderTexture* canvas;
        int z;
    };
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const Case& c :
         {Case{node->getPictureCanvas(), -10}, Case{node->getOutlineCanvas(), -9}, Case{node->getStrokeCanvas(), -7}}) {
        ASSERT_NE(c.canvas, nullptr);
        EXPECT_EQ(c.canvas->getParent(), node);
        // The order from bottom to top is picture at -10, outline at -9, stroke at -7, so a stroke
        // in progress covers both its outline and the finished drawing.
        EXPECT_EQ(c.canvas->getLocalZOrder(), c.z);
        EXPECT_EQ(c.canvas->getPosition(), Vec2(kSize / 2.0f, kSize / 2.0f));
        EXPECT_EQ(c.canvas->getPixelsWide(), kSize);
        EXPECT_FALSE(center->isObserving(c.canvas, "event_come_to_background"));
        EXPECT_FALSE(center->isObserving(c.canvas, "event_come_to_foreground"));
    }
}

TEST_F(WriteNodeTest, PenTypesMakeTheirBrushes) {
    // The flags tell which brush sprites must exist after the change. One node goes through the
    // whole list, so a sprite left over from the type before fails too.
    struct Case {
        PenType type;
        bool pen, outline, eraser;
    };
    for (const Case& c :
         {Case{PenNone, false, false, false}, Case{PenSolid, true, false, false}, Case{PenOutlined, true, true, false},
          Case{PenOutlinedAlt, true, true, false}, Case{PenSpaced, true, false, false},
          Case{PenRainbow, true, false, false}, Case{PenMagic, true, false, false}, Case{PenEraser, false, false, true},
          Case{static_cast<PenType>(42), false, false, false}}) {
        // The outline picture is passed for every type, which shows that the type and not the
        // argument decides whether an outline brush is made.
        node->setPenType(c.type, c.type == PenEraser ? eraser : pen, outline);
        EXPECT_EQ(node->getPenType(), c.type);
        EXPECT_EQ(node->getPenSprite() != nullptr, c.pen) << c.type;
        EXPECT_EQ(node->getOutlineSprite() != nullptr, c.outline) << c.type;
        EXPECT_EQ(node->getEraserSprite() != nullptr, c.eraser) << c.type;
    }
    node->setPenType(PenEraser, eraser);
    // With these factors the result is destination times (1 - source alpha): an opaque eraser
    // pixel leaves 0 and a transparent one leaves the picture as it was.
    EXPECT_EQ(node->getEraserSprite()->getBlendFunc(),
              engine::BlendFunc(engine::blend::kZero, engine::blend::kOneMinusSrcAlpha));
}

TEST_F(WriteNodeTest, MovesOfOneUnitOrLessDrawNothing) {
    node->setPenType(PenSolid, pen);
    node->touchBegan(Vec2(10, 10));
    const std::set<int> began = columns(node->getStrokeCanvas());
    // The brush is 2 wide and centred on 10, so it covers columns 9 and 10.
    EXPECT_EQ(began, (std::set<int>{9, 10}));
    struct Case {
        Vec2 to;
        bool draws;
    };
    Vec2 from(10, 10);
    // The steps are 1, about 0.71 and about 1.58 units long; only the last is above 1.
    for (const Case& c : {Case{Vec2(11, 10), false}, Case{Vec2(11.5f, 10.5f), false}, Case{Vec2(13, 10), true}}) {
        const size_t before = columns(node->getStrokeCanvas()).size();
        node->touchMoved(c.to, from);
        EXPECT_EQ(columns(node->getStrokeCanvas()).size() > before, c.draws) << c.to.x << "," << c.to.y;
        // The start point moves on even when nothing was drawn, so short moves are judged one by
        // one and do not add up.
        from = c.to;
    }
}

TEST_F(WriteNodeTest, StrokeStampsFromTheCurrentPointBackTowardsThePrevious) {
    struct Case {
        PenType type;
        float scale;
        std::set<int> columns;
    };
    // The solid pen stamps at every unit, giving 9 to 20 without gaps. In the spaced case each
    // stamp covers its own column and the one before: 20 gives 19 and 20, 15 gives 14 and 15, 10
    // gives 9 and 10.
    const Case cases[] = {
        {PenSolid, 1.0f, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {PenSpaced, 1.0f, {9, 10, 14, 15, 19, 20}}, // steps of 5: 20, 15 and the began stamp at 10
    };
    for (const Case& c : cases) {
        node->getStrokeCanvas()->clear(0, 0, 0, 0);
        node->setPenType(c.type, pen);
        node->getPenSprite()->setScale(c.scale);
        node->touchBegan(Vec2(10, 10));
        node->touchMoved(Vec2(20, 10), Vec2(10, 10));
        EXPECT_EQ(columns(node->getStrokeCanvas()), c.columns) << c.type;
        node->touchEnded(Vec2(20, 10));
    }
}

TEST_F(WriteNodeTest, SpacedPenAtATinyScaleStillAdvances) {
    node->setPenType(PenSpaced, pen);
    node->getPenSprite()->setScale(0.1f); // 5 x 0.1 truncates to a step of 0
    node->touchBegan(Vec2(10, 10));
    node->touchMoved(Vec2(30, 10), Vec2(10, 10)); // returns: the step counts as 1
    // A step of 0 is treated as 1, so a distance of 5 gives 5 points; one of the two ends is left
    // out, or there would be 6.
    EXPECT_EQ(node->interpolate(Vec2(0, 0), Vec2(5, 0), 0).size(), 5u);
}

TEST_F(WriteNodeTest, OutlineLiesUnderTheStrokeAfterTheMerge) {
    node->setPenType(PenOutlined, penBlock, outline);
    node->setPenColor(kRed);
    node->touchBegan(Vec2(32, 32));
    EXPECT_TRUE(node->getDrawing());
    EXPECT_EQ(Canvas(node->getPictureCanvas()).countVisible(), 0) << "nothing merged while the finger is down";
    node->touchEnded(Vec2(32, 32));
    EXPECT_FALSE(node->getDrawing());

    const Canvas picture(node->getPictureCanvas());
    // The 4 x 4 pen covers 30..33, the 8 x 8 outline 28..35; the outline is blue at opacity 5.
    EXPECT_EQ(str(picture.at(31, 32)), str(kRed));
    // The canvas holds premultiplied colour: blue 255 at opacity 5 is stored as 255 x 5 / 255 = 5,
    // with alpha 5.
    EXPECT_EQ(str(picture.at(29, 32)), str(Color4B(0, 0, 5, 5)));
    EXPECT_EQ(str(picture.at(27, 32)), str(kNothing));
    // 8 x 8 = 64: the 16 pixels of the pen lie wholly inside the outline and add nothing.
    EXPECT_EQ(picture.countVisible(), 64);
    EXPECT_EQ(Canvas(node->getStrokeCanvas()).countVisible(), 0);
    EXPECT_EQ(Canvas(node->getOutlineCanvas()).countVisible(), 0);
    // A canvas sprite left away from its origin by the merge would show the next stroke displaced.
    EXPECT_EQ(node->getStrokeCanvas()->getSprite()->getPosition(), Vec2::zero());
    EXPECT_EQ(node->getOutlineCanvas()->getSprite()->getPosition(), Vec2::zero());
}

TEST_F(WriteNodeTest, OnlyCanvasesHoldingSomethingAreDrawn) {
    // Queued quads when the node is visited onto a frame of its size: one per canvas drawn.
    auto drawnCanvases = [&] {
        engine::Renderer* renderer = engine::Renderer::getCurrent();
        // Empties the queue first, so that the count below holds only what this visit adds.
        renderer->render();
        const engine::AffineTransform kept = renderer->getProjection();
        // Maps 0 to 64 onto -1 to 1: 2 / 64 = 0.03125, so 32 becomes 32 x 0.03125 - 1 = 0, the
        // middle.
        renderer->setProjection(engine::AffineTransform(2.0f / kSize, 0, 0, 2.0f / kSize, -1, -1));
        node->visit(*renderer, engine::AffineTransform::identity());
        // Has to be read before the next render, which empties the queue.
        const size_t n = renderer->getQueuedCommandCount();
        renderer->render();
        renderer->setProjection(kept);
        return n;
    };
    EXPECT_EQ(drawnCanvases(), 0u) << "a fresh node";
    node->setPenType(PenOutlined, penBlock, outline);
    node->touchBegan(Vec2(32, 32));
    EXPECT_EQ(drawnCanvases(), 2u) << "the outline and the stroke while the finger is down";
    node->touchEnded(Vec2(32, 32));
    EXPECT_EQ(drawnCanvases(), 1u) << "the picture once merged";
    node->reset();
    EXPECT_EQ(drawnCanvases(), 0u) << "reset";
}

TEST_F(WriteNodeTest, ResetDuringAStrokeKeepsTheStrokeInProgress) {
    node->setPenType(PenSolid, pen);
    node->touchBegan(Vec2(10, 10));
    node->touchEnded(Vec2(10, 10));
    node->touchBegan(Vec2(40, 40));
    // The reset falls between began and ended: it clears the finished dot at (10, 10) but must
    // leave the stroke canvas alone, so that ending the touch still merges the dot at (40, 40).
    node->reset();
    node->touchEnded(Vec2(40, 40));
    const Canvas picture(node->getPictureCanvas());
    EXPECT_EQ(picture.at(10, 10).a, 0) << "the earlier drawing is gone";
    EXPECT_NE(picture.at(40, 40).a, 0) << "the stroke in progress merged";
}

TEST_F(WriteNodeTest, EraserOnlyTouchesThePictureCanvas) {
    node->setPenType(PenSolid, pen);
    node->touchBegan(Vec2(10, 30));
    node->touchMoved(Vec2(50, 30), Vec2(10, 30));
    node->touchEnded(Vec2(50, 30));
    // A second stroke stays in progress while the pen turns into the eraser.
    node->touchBegan(Vec2(10, 50));
    node->touchMoved(Vec2(50, 50), Vec2(10, 50));
    // Baseline for the stroke in progress, taken before the eraser passes over it.
    const int strokeBefore = Canvas(node->getStrokeCanvas()).countVisible();

    node->setPenType(PenEraser, eraser);
    // The first pass crosses the finished line at y 30, the second the unfinished stroke at y 50.
    // The 6-wide eraser centred on 30 reaches column 32 at most, so column 40 must stay.
    node->touchMoved(Vec2(30, 30), Vec2(20, 30));
    node->touchMoved(Vec2(30, 50), Vec2(20, 50));

    const Canvas picture(node->getPictureCanvas());
    EXPECT_EQ(picture.at(25, 30).a, 0) << "erased";
    EXPECT_NE(picture.at(40, 30).a, 0) << "beyond the eraser";
    EXPECT_EQ(Canvas(node->getStrokeCanvas()).countVisible(), strokeBefore);
    EXPECT_EQ(Canvas(node->getOutlineCanvas()).countVisible(), 0);
}

TEST_F(WriteNodeTest, MagicPenStampsAtLeastFiftyUnitsApart) {
    node->setPenType(PenMagic, magic);
    // A fixed seed makes the random stamp scale repeatable for a given C library.
    std::srand(3);
    node->touchBegan(Vec2(5, 20));
    node->touchMoved(Vec2(45, 20), Vec2(5, 20));  // 40 from the last stamp: nothing
    // The distance counts from the last stamp at 5, not from the previous point at 45: 55 - 5 = 50
    // is just enough, while the move itself is only 10 long.
    node->touchMoved(Vec2(55, 20), Vec2(45, 20)); // 50: a stamp at a random scale
    // The random scale applies to the stamp alone; the brush must be back at full size afterwards.
    EXPECT_EQ(node->getPenSprite()->getScale(), 1.0f);
    const Canvas stroke(node->getStrokeCanvas());
    EXPECT_NE(stroke.at(5, 20).a, 0);
    EXPECT_EQ(stroke.at(45, 20).a, 0);
    EXPECT_NE(stroke.at(55, 20).a, 0);
    // At full size the stamp covers columns 51 to 58, so 60 stays empty whatever scale was drawn.
    EXPECT_EQ(stroke.at(60, 20).a, 0) << "at most full size: 8 wide around 55";
}

TEST_F(WriteNodeTest, RainbowPenTakesARandomColourPerStampingCall) {
    node->setPenType(PenRainbow, pen);
    std::srand(11);
    node->touchBegan(Vec2(10, 10));
    const engine::Color3B first = node->getPenSprite()->getColor();
    EXPECT_LT(first.b, 255) << "random channels stay below 255, unlike the pen colour's blue";
    node->touchMoved(Vec2(20, 10), Vec2(10, 10));
    // The move must pick a new colour for its stamps and not keep the one from the beginning of
    // the touch.
    EXPECT_NE(node->getPenSprite()->getColor(), first);
}

TEST_F(WriteNodeTest, StampsWaitForTheMoveOrTheFrameToExecute) {
    node->setPenType(PenSolid, pen);
    engine::Renderer& r = currentRenderer();
    // Starts from an empty queue, so the commands counted next belong to the touch.
    r.render();
    // Beginning a touch only queues its stamp. The node's update carries it out for a finger that
    // does not move, while a move carries out its own stamps before it returns.
    node->touchBegan(Vec2(10, 10));
    EXPECT_GT(r.getQueuedCommandCount(), 0u);
    node->update(1.0f / 60.0f);
    EXPECT_EQ(r.getQueuedCommandCount(), 0u);
    node->touchMoved(Vec2(30, 10), Vec2(10, 10));
    EXPECT_EQ(r.getQueuedCommandCount(), 0u);
}

TEST_F(WriteNodeTest, TouchPointsAreTakenInTheNodesCoordinates) {
    node->setPosition(100, 50);
    node->setPenType(PenSolid, pen);
    // The node sits at (100, 50), so the point (110, 60) must land at (10, 10) on the canvas.
    node->touchBegan(Vec2(110, 60));
    EXPECT_NE(Canvas(node->getStrokeCanvas()).at(10, 10).a, 0);
}

// Event and touch are borrowed from the stack, which is enough because dispatching finishes before
// this returns.
void sendTouch(engine::EventTouch::EventCode code, engine::Touch& touch) {
    engine::EventTouch event;
    event.setEventCode(code);
    event.setTouches({&touch});
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(&event);
}

TEST_F(WriteNodeTest, TouchNodeClaimsEveryTouchAndDrawsWithThePenUntilLiftedOrCancelled) {
    engine::Scene* scene = engine::Scene::create();
    WriteTouchNode* touchNode = nullptr;
    {
        LogLines quiet;
        touchNode = WriteTouchNode::create(engine::Size(kSize, kSize));
    }
    ASSERT_NE(touchNode, nullptr);
    scene->addChild(touchNode);
    scene->onEnter();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->setSceneForOrdering(scene);
    auto* behind = engine::EventListenerTouchOneByOne::create();
    int reachedBehind = 0;
    // Counts the touches that get past the node and would claim them. The count must stay 0, even
    // with PenNone, where the node draws nothing.
    behind->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++reachedBehind, true; };
    dispatcher->addEventListenerWithFixedPriority(behind, 5);

    using Code = engine::EventTouch::EventCode;
    struct Case {
        PenType type;
        Code last; // how the touch ends
        // Columns in the merged picture: the 2-wide pen drawn from 10 to 30 covers 9 to 30, which
        // is 22. A cancelled touch must merge just like an ended one.
        int pictureColumns;
    };
    for (const Case& c :
         {Case{PenNone, Code::Ended, 0}, Case{PenSolid, Code::Ended, 22}, Case{PenSolid, Code::Cancelled, 22}}) {
        // Clears the picture of the case before, so that each count stands for its own stroke.
        touchNode->reset();
        touchNode->setPenType(c.type, pen);
        engine::Touch touch;
        touch.setTouchInfo(1, Vec2(10, 10));
        sendTouch(engine::EventTouch::EventCode::Began, touch);
        touch.moveTo(Vec2(30, 10));
        sendTouch(engine::EventTouch::EventCode::Moved, touch);
        sendTouch(c.last, touch);
        EXPECT_EQ(static_cast<int>(columns(touchNode->getPictureCanvas()).size()), c.pictureColumns) << c.type;
        EXPECT_EQ(reachedBehind, 0) << c.type;
        EXPECT_FALSE(touchNode->getDrawing());
    }
    // The listener's callback refers to a local counter and the dispatcher outlives this test, so
    // it has to be removed before returning. The ordering scene is unset below for the same
    // reason.
    dispatcher->removeEventListener(behind);
    scene->onExit();
    dispatcher->setSceneForOrdering(nullptr);
}

} // namespace
