/*
 * Checks a scroll view in two settings: on a running scene with simulated touches, and drawn into
 * an off-screen frame whose pixels are read back. The touch tests follow a drag through its
 * stages: a threshold that swallows the first step, moves that are damped outside the bounds,
 * coasting after the release, and settling back inside. A counting delegate records the reports
 * made on the way and can veto the settling. The drawing tests check that nested windows clip to
 * their overlap and leave the scissor test off.
 */
#include "framework/widgets/KDScrollView.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Touch.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Size;
using engine::Vec2;
using kids::KDScrollView;
using Direction = KDScrollView::Direction;

namespace {

// Counts the reports and decides what follows a coast: returning false lets the view settle back
// inside its bounds, returning true leaves the content where it stopped.
class CountingDelegate : public kids::KDScrollViewDelegate {
public:
    void KDScrollViewDidScroll(KDScrollView*) override { ++scrolls; }
    void KDScrollViewDidZoom(KDScrollView*) override { ++zooms; }
    bool scrollViewAccelerateDidEnded(KDScrollView*) override {
        ++coastEnds;
        return keepWhereCoastingStops;
    }
    int scrolls = 0, zooms = 0, coastEnds = 0;
    bool keepWhereCoastingStops = false;
};

/// A 200 x 200 window at (100, 100) over 600 x 600 of content, on stage with its own listener.
class KDScrollViewTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        view = KDScrollView::create(Size(200, 200), nullptr);
        ASSERT_NE(view, nullptr);
        view->setPosition(Vec2(100, 100));
        // The size goes through the view, which also works out the insets that let the content be
        // pulled past its edges; setting it on the container directly leaves them at zero.
        view->setContentSize(Size(600, 600));
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    /// Down at (200, 200), then the finger moves through the given x offsets.
    void dragX(std::initializer_list<float> xs, bool lift = true) {
        // The offsets are distances from the starting point, not from the previous move: {-8, -18}
        // is a move of 8 and then one of 10.
        touchDown(Vec2(200, 200));
        float x = 200;
        for (float dx : xs) {
            x = 200 + dx;
            touchMove(Vec2(x, 200));
        }
        if (lift) touchUp(Vec2(x, 200));
    }

    engine::Scene* scene = nullptr;
    KDScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(KDScrollViewTest, CreationDefaults) {
    EXPECT_EQ(view->getDirection(), Direction::BOTH);
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isClippingToBounds());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->getContentSize(), Size(600, 600));
    // The window is 200 wide, so a fifth of it, 40, may be pulled open on the near side. On the
    // far side the limit is 200 - 600 - 40 = -440.
    EXPECT_EQ(view->getMaxInset(), Vec2(40, 40));
    EXPECT_EQ(view->getMinInset(), Vec2(-440, -440));
    KDScrollView* plain = KDScrollView::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getViewSize(), Size(200, 200));
    EXPECT_NE(plain->getContainer(), nullptr);
}

TEST_F(KDScrollViewTest, DragUnderTheThresholdMovesNothingAndNeverCoasts) {
    view->setDirection(Direction::HORIZONTAL);
    // Six units in all stay below the threshold of seven, so the touch remains a tap.
    dragX({-3, -6});
    // Time enough for a coast to run and report its end, had the release started one.
    runFor(1.0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(delegate.coastEnds, 0);
}

TEST_F(KDScrollViewTest, TheStepCrossingTheThresholdMovesNothingLaterStepsMoveFully) {
    view->setDirection(Direction::HORIZONTAL);
    dragX({-8}, false); // 8 > 7 units (7/160 inch at 160 dpi, one pixel per unit)
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(view->isTouchMoved());
    touchMove(Vec2(182, 200));
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, 0));
    touchMove(Vec2(172, 200));
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0));
}

TEST_F(KDScrollViewTest, OutsideItsBoundsTheContentMovesAtThirtyFivePercent) {
    view->setDirection(Direction::HORIZONTAL);
    // Crossing the threshold at 8 moves nothing, and the step to 18 begins at offset 0, which
    // still counts as inside, so it moves the full 10.
    dragX({8, 18}, false);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 10.0f) << "still inside when the step began";
    touchMove(Vec2(228, 200));
    // This step begins outside at 10, so its 10 units count as 3.5.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 13.5f);
}

TEST_F(KDScrollViewTest, CoastingDecaysByFivePercentAFrameUntilAStepIsOneUnit) {
    view->setDirection(Direction::HORIZONTAL);
    // The last step of 10 units is the speed the coast starts from; the drag itself accounts for
    // 20 units, as the first step is swallowed.
    dragX({-8, -18, -28});
    ASSERT_FLOAT_EQ(view->getContentOffset().x, -20.0f);
    runFor(2.0);
    // 45 more steps of 10 x 0.95^k before a step falls to one unit: 200 x (1 - 0.95^45) = 180.1.
    EXPECT_NEAR(view->getContentOffset().x, -200.1f, 0.1f);
    // The content stops at about -200, well inside -400 to 0, so nothing has to be settled
    // afterwards.
    EXPECT_EQ(delegate.coastEnds, 1);
    EXPECT_EQ(view->getContentOffset().y, 0.0f);
}

TEST_F(KDScrollViewTest, WithZeroInsetsCoastingEndsOnItsFirstFrameThenSettles) {
    view->getContainer()->setContentSize(Size(600, 600)); // insets stay (0, 0)
    KDScrollView* fresh = KDScrollView::create(Size(200, 200), nullptr);
    fresh->setPosition(Vec2(100, 100));
    // Sized through the container so that the insets stay zero and being at all outside the bounds
    // already ends the coast.
    fresh->getContainer()->setContentSize(Size(600, 600));
    fresh->setDirection(Direction::HORIZONTAL);
    fresh->setDelegate(&delegate);
    // Both views have the same window, so the old one has to leave the stage or it would compete
    // for the touches.
    view->removeFromParent();
    scene->addChild(fresh);
    // The checks below read through this pointer, which must not go on naming the removed view.
    view = fresh;

    dragX({8, 18, 28}); // past the left bound: 10, then 3.5 more
    ASSERT_FLOAT_EQ(view->getContentOffset().x, 13.5f);
    runFrames(1);
    // The last move was damped to 3.5 units, and the coast repeats it once: 13.5 + 3.5 = 17.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 17.0f) << "one more step of the last move";
    EXPECT_EQ(delegate.coastEnds, 1);
    // The delegate returned false, so the view brings the content back to the bound at 0.
    runFor(0.3);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0.0f) << "settled back inside";
}

TEST_F(KDScrollViewTest, DelegateCanKeepTheContentWhereCoastingLeftIt) {
    delegate.keepWhereCoastingStops = true;
    view->setDirection(Direction::HORIZONTAL);
    // Offset after the drag: 0, then 10, then three damped steps of 3.5, which makes 20.5.
    dragX({8, 18, 28, 38, 48}); // far past the left bound
    runFor(2.0);
    const float stopped = view->getContentOffset().x;
    // A view that settled would be back at 0 by now, so a positive offset shows that the
    // delegate's answer was kept.
    EXPECT_GT(stopped, 0.0f);
    runFor(1.0);
    EXPECT_EQ(view->getContentOffset().x, stopped);
    EXPECT_EQ(delegate.coastEnds, 1);
}

TEST_F(KDScrollViewTest, HorizontalViewNeverChangesY) {
    view->setDirection(Direction::HORIZONTAL);
    // 50 lies beyond the inset of 40, so a view that also settled on y would pull it back.
    view->setContentOffset(Vec2(0, 50)); // out of bounds on y
    touchDown(Vec2(200, 200));
    // Almost diagonal on purpose: 9 units up for 10 to the left, so a drag that leaked into y
    // would show.
    for (int i = 1; i <= 5; ++i) touchMove(Vec2(200 - 10.0f * i, 200 + 9.0f * i));
    touchUp(Vec2(150, 245));
    runFor(2.0);
    EXPECT_EQ(view->getContentOffset().y, 50.0f);
    // The content did travel along x, so the unchanged y is not merely the result of an ignored
    // drag.
    EXPECT_LT(view->getContentOffset().x, -40.0f);
}

TEST_F(KDScrollViewTest, AThirdTouchIsTrackedAFourthIsNot) {
    // The four fingers go down at x 150 to 180, all inside the window, so the fourth is refused
    // for its number and not its place.
    for (int id = 0; id < 4; ++id) touchDown(Vec2(150 + 10.0f * id, 150), id);
    EXPECT_EQ(view->getTrackedTouchCount(), 3u);
    // The refused finger is lifted too; its end must not upset the count, which has to come back
    // to zero.
    for (int id = 0; id < 4; ++id) touchUp(Vec2(150 + 10.0f * id, 150), id);
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(KDScrollViewTest, PinchingWithScaleBoundsOfOneChangesNothing) {
    touchDown(Vec2(180, 200), 0);
    touchDown(Vec2(220, 200), 1);
    // The fingers go from 40 to 120 units apart, which would triple the scale if the bounds
    // allowed it.
    touchMove(Vec2(140, 200), 0);
    touchMove(Vec2(260, 200), 1);
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(KDScrollViewTest, TouchesOutsideTheWindowOrNeverAcceptedChangeNothing) {
    touchDown(Vec2(50, 50)); // outside the window
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    touchUp(Vec2(50, 50));

    view->setDirection(Direction::HORIZONTAL);
    dragX({-8, -18}, false);
    // Built by hand and given straight to the handlers, so the view meets a touch that it has not
    // accepted in onTouchBegan.
    auto* stranger = new engine::Touch();
    stranger->setTouchInfo(7, Vec2(150, 150));
    view->onTouchCancelled(stranger, nullptr);
    view->onTouchMoved(stranger, nullptr);
    // Created with new, so the test holds the reference and has to give it up itself.
    stranger->release();
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getTrackedTouchCount(), 1u);
    touchMove(Vec2(172, 200));
    // The drag had reached -10; ten more units show that the stranger's cancel did not end it or
    // change its last point.
    EXPECT_EQ(view->getContentOffset().x, -20.0f);
}

TEST_F(KDScrollViewTest, AnimatedOffsetArrivesInAFifteenthOfASecondReportingEachFrame) {
    view->setContentOffset(Vec2(-100, -50), true);
    // The call merely starts the animation; the offset changes once frames run.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    runFor(0.2);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -50));
    EXPECT_GE(delegate.scrolls, 9);
    // Taken after the animation has ended, so any later report would come from a per-frame
    // callback that was left running.
    const int after = delegate.scrolls;
    runFor(0.2);
    EXPECT_EQ(delegate.scrolls, after) << "the per-frame reports stop with the animation";
}

TEST_F(KDScrollViewTest, AddedChildrenGoIntoTheContainer) {
    engine::Node* child = engine::Node::create();
    view->addChild(child, 3, 77);
    EXPECT_EQ(child->getParent(), view->getContainer());
    EXPECT_EQ(child->getTag(), 77);
    child->setContentSize(Size(10, 10));
    child->setPosition(Vec2(250, 0));
    // The child covers x 250 to 260 while the window shows 0 to 200; after the offset of -100 it
    // lies at 150 to 160.
    EXPECT_FALSE(view->isNodeVisible(child));
    view->setContentOffset(Vec2(-100, 0));
    EXPECT_TRUE(view->isNodeVisible(child));
}

// --- clipping, drawn for real ---

class KDScrollViewClipping : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        // The GL context must exist before the renderer and the frame are made.
        testsupport::glContext();
        renderer = std::make_unique<engine::Renderer>();
        frame = std::make_unique<engine::FrameTarget>(kSize, kSize);
        // Maps 0..64 to -1..1 on both axes, since 2/64 * 64 - 1 = 1, so one unit is one pixel and
        // positions can be checked as pixel indices.
        renderer->setProjection(engine::AffineTransform(2.0f / kSize, 0, 0, 2.0f / kSize, -1, -1));
    }
    void TearDown() override {
        // Nodes and images waiting in the pool go first, while the renderer and the frame still
        // exist.
        engine::AutoreleasePool::getInstance().clear();
        frame.reset();
        renderer.reset();
    }
    /// Draws the node and reports whether the scissor test was left on.
    engine::Image* draw(engine::Node* node, bool* scissorLeftOn) {
        frame->bind();
        renderer->clear(engine::Color4F(0, 0, 0, 1));
        node->visit(*renderer, engine::AffineTransform::identity());
        // Queued behind the node's own commands, so it sees the scissor state that they leave;
        // render() has to run before the flag means anything.
        renderer->addCallback([&] { *scissorLeftOn = renderer->isScissorEnabled(); });
        renderer->render();
        // The caller owns the image and releases it.
        return frame->readPixels();
    }
    static bool white(engine::Image* image, int x, int y) {
        // Image rows run from the top and scene y from the bottom, so y 0 is read from row 63. Red
        // alone is enough, as the pictures are black and white.
        return image->getPixel(x, image->getHeight() - 1 - y).r == 255;
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameTarget> frame;
};

TEST_F(KDScrollViewClipping, NestedViewsDrawOnlyInsideBothWindows) {
    KDScrollView* outer = KDScrollView::create(Size(30, 30), nullptr); // x, y 10..39
    outer->setPosition(Vec2(10, 10));
    KDScrollView* inner = KDScrollView::create(Size(40, 64), nullptr); // x 20..59, y 0..63
    // Relative to the outer view, so the inner window starts at (20, 0) on the frame.
    inner->setPosition(Vec2(10, -10));
    outer->addChild(inner);
    engine::LayerColor* fill = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 64, 64);
    // Undoes the inner view's shift, so the fill covers the whole frame and a black pixel can come
    // from clipping alone.
    fill->setPosition(Vec2(-20, 0));
    inner->addChild(fill);

    // Starts as true, so the check below also fails if the callback never ran.
    bool scissorLeftOn = true;
    engine::Image* image = draw(outer, &scissorLeftOn);
    // The overlap of the windows is x 20..39 and y 10..39; its two opposite corners are tested,
    // then pixels just past its edges.
    EXPECT_TRUE(white(image, 20, 10));
    EXPECT_TRUE(white(image, 39, 39));
    EXPECT_FALSE(white(image, 19, 20)) << "inner window's left edge";
    EXPECT_FALSE(white(image, 40, 20)) << "outer window's right edge";
    EXPECT_FALSE(white(image, 25, 9)) << "outer window's bottom edge";
    EXPECT_FALSE(scissorLeftOn);
    image->release();

    // The inner window now starts at (50, 50), while the outer one ends before 40. The overlap is
    // empty, which must draw nothing rather than lift the clipping.
    inner->setPosition(Vec2(40, 40)); // wholly outside the outer window
    image = draw(outer, &scissorLeftOn);
    bool any = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) any = any || white(image, x, y);
    EXPECT_FALSE(any);
    image->release();
}

TEST_F(KDScrollViewClipping, ClippingOffDrawsEverything) {
    KDScrollView* view = KDScrollView::create(Size(10, 10), nullptr);
    view->setClippingToBounds(false);
    view->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 64, 64));
    bool scissorLeftOn = true;
    engine::Image* image = draw(view, &scissorLeftOn);
    // Far outside the 10 x 10 window, so it is white only if no clipping took place.
    EXPECT_TRUE(white(image, 50, 50));
    image->release();
}

} // namespace
