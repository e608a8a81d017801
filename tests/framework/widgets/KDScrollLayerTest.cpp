/*
 * Drives a paged shelf with simulated touches and checks where it comes to rest, when it reports a
 * page, what its dots show and which touches reach a tool lying on it. The fixture sizes and fills
 * the shelf before adding it to the running scene. Tests then swipe or ask for a page move and let
 * time run, because coasting and snapping play out over frames: isAdjusting() is read during the
 * movement, the final offset after it. The tool's delegate records its calls in order, so a whole
 * touch can be compared as one list.
 */
#include "framework/widgets/KDScrollLayer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/sprites/KDSprite.h"
#include "framework/support/RecordingSpriteDelegate.h"
#include "framework/support/TestPictures.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Size;
using engine::Vec2;
using kids::KDScrollLayer;
using kids::KDScrollView;
using testsupport::RecordingSpriteDelegate;
using Calls = std::vector<std::string>;

namespace {

constexpr float kPage = 640.0f;

/// A shelf one screen wide and 200 high at (0, 100), three pages long, with one tool in the
/// middle of page 0 (world (320, 200)).
class KDScrollLayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        testsupport::makePicture(tempDir(), "tool.png", 80, 80);
        testsupport::makePicture(tempDir(), "dot.png", 10, 10);
        testsupport::makePicture(tempDir(), "dot_on.png", 16, 16);
        shelf = KDScrollLayer::create(Size(kPage, 200));
        ASSERT_NE(shelf, nullptr);
        shelf->setPosition(Vec2(0, 100));
        shelf->setDirection(KDScrollView::Direction::HORIZONTAL);
        shelf->setContainerSize(Size(kPage * 3, 200));
        tool = kids::KDSprite::create("tool.png");
        tool->setPosition(Vec2(320, 100));
        tool->setTouchable(true);
        tool->setKDSpriteDelegate(&toolDelegate);
        shelf->addContent(tool);
        scene->addChild(shelf, 10);
    }

    // Zero on page 0 and more negative further along the shelf: page 2 lies at -2 * 640 = -1280.
    float offset() const { return shelf->getScrollView()->getContentOffset().x; }

    /// Finger from `from` in `steps` equal moves of `step`, then lifted.
    void swipe(const Vec2& from, const Vec2& step, int steps, bool lift = true) {
        Vec2 p = from;
        touchDown(p);
        for (int i = 0; i < steps; ++i) {
            p += step;
            touchMove(p);
        }
        // With `lift` false the finger stays down, so no release starts coasting or a snap and the
        // offset can be read as the drag left it.
        if (lift) touchUp(p);
    }

    engine::Scene* scene = nullptr;
    KDScrollLayer* shelf = nullptr;
    kids::KDSprite* tool = nullptr;
    RecordingSpriteDelegate toolDelegate;
};

TEST_F(KDScrollLayerTest, PageGeometry) {
    // The page count is the highest page index, not the number of pages: a container of 1920 over
    // pages of 640 gives 2.
    EXPECT_EQ(shelf->getPageCount(), 2);
    EXPECT_EQ(shelf->getCurrentPageIndex(), 0);
    EXPECT_EQ(shelf->getDrift(), kPage);
    shelf->setContentOffset(Vec2(-kPage * 2, 0));
    EXPECT_EQ(shelf->getCurrentPageIndex(), 2);
    // Scrolling both ways leaves no single axis to count pages along, so the index becomes -1.
    shelf->setDirection(KDScrollView::Direction::BOTH);
    EXPECT_EQ(shelf->getCurrentPageIndex(), -1);
}

TEST_F(KDScrollLayerTest, ReleaseSnapsToTheNearestPageBoundaryInTheSwipesDirection) {
    struct Case {
        float pages;
        int landsOn;
    };
    for (const Case& c : {Case{0.4f, 0}, Case{0.6f, 1}, Case{1.6f, 2}}) {
        // The previous case leaves the shelf on the page it landed on, so every case starts again
        // from page 0.
        shelf->setContentOffset(Vec2(0, 0));
        // Equal steps: the step that crosses the drag threshold moves nothing, and coasting
        // adds one last step, so the content travels exactly as far as the finger.
        const int steps = static_cast<int>(std::lround(c.pages * kPage / 32.0f));
        // The cases take 8, 12 and 32 steps, that is 256, 384 and 1024 units. 256 is less than
        // half a page and returns to 0; 384 goes on to page 1 and 1024 to page 2.
        swipe(Vec2(600, 150), Vec2(-32, 0), steps);
        runFor(0.05);
        EXPECT_TRUE(shelf->isAdjusting());
        runFor(0.5);
        EXPECT_FALSE(shelf->isAdjusting());
        EXPECT_EQ(shelf->getCurrentPageIndex(), c.landsOn) << c.pages << " pages";
        EXPECT_FLOAT_EQ(offset(), -kPage * c.landsOn) << c.pages << " pages";
    }
    EXPECT_TRUE(logContains("_doAdjust  contentoffset = "));
}

TEST_F(KDScrollLayerTest, APageChangeIsToldOnceTheShelfSettlesAndASnapBackTellsNothing) {
    std::vector<int> told;
    shelf->setPageChangedCallback([&told](int page) { told.push_back(page); });
    // 8 steps make 256 of 640 units, so the shelf returns to page 0 and the page has not changed.
    swipe(Vec2(600, 150), Vec2(-32, 0), static_cast<int>(std::lround(0.4f * kPage / 32.0f)));
    runFor(0.55);
    EXPECT_EQ(told, std::vector<int>{});
    swipe(Vec2(600, 150), Vec2(-32, 0), static_cast<int>(std::lround(0.6f * kPage / 32.0f)));
    runFor(0.05);
    EXPECT_EQ(told, std::vector<int>{}); // not while it moves
    runFor(0.5);
    EXPECT_EQ(told, std::vector<int>{1});
    // Moves made by call are reported like swipes. The waits matter: a page move asked for while
    // another runs is ignored.
    shelf->moveToNextPage();
    runFor(0.45);
    shelf->moveToPreviousPage();
    runFor(0.45);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 1}));
}

TEST_F(KDScrollLayerTest, VerticalDragFromAToolNeverMovesTheShelf) {
    swipe(Vec2(320, 200), Vec2(3, 20), 5);
    runFor(0.5);
    EXPECT_EQ(offset(), 0.0f);
    // The first move only decides that the touch is the tool's; the tool follows from there on.
    EXPECT_EQ(toolDelegate.calls, (Calls{"began", "moved", "moved", "moved", "moved", "ended", "clicked"}));
    // Five moves of (3, 20), less the first, add (12, 80) to the start at (320, 100).
    EXPECT_EQ(tool->getPosition(), Vec2(332, 180));
}

TEST_F(KDScrollLayerTest, HorizontalDragFromAToolScrollsTheShelfAndCancelsTheToolOnce) {
    swipe(Vec2(320, 200), Vec2(-20, 2), 8);
    // Eight moves of -20 make -160; the bound of -100 leaves room for the move that is spent on
    // deciding who owns the touch.
    EXPECT_LT(offset(), -100.0f);
    EXPECT_EQ(toolDelegate.calls, (Calls{"began", "cancel"}));
    // The tool's position is relative to the scrolled content, so it stays the same although the
    // tool has moved on the screen.
    EXPECT_EQ(tool->getPosition(), Vec2(320, 100));
}

TEST_F(KDScrollLayerTest, TouchesPassThroughWhileASnapRuns) {
    swipe(Vec2(600, 150), Vec2(-32, 0), 8); // snaps back to page 0
    runFrames(1);                           // coasting ends, the snap starts
    ASSERT_TRUE(shelf->isAdjusting());
    runFor(0.3);
    touchDown(Vec2(500, 150));
    EXPECT_EQ(shelf->getScrollView()->getTrackedTouchCount(), 0u) << "the shelf refused it";
    touchUp(Vec2(500, 150));
    // A tool under the finger hears the touch through its own listener instead.
    const Vec2 toolNow = tool->convertToWorldSpace(Vec2(40, 40));
    ASSERT_NEAR(toolNow.x, 320.0f, 1.0f);
    touchDown(toolNow);
    touchUp(toolNow);
    EXPECT_EQ(toolDelegate.calls, (Calls{"began", "ended", "clicked"}));
    runFor(0.05);
    EXPECT_TRUE(shelf->isAdjusting()) << "0.35 s after the snap began";
    runFor(0.1);
    EXPECT_FALSE(shelf->isAdjusting());
    // The same touch that was refused during the snap is tracked again once the snap is over.
    touchDown(Vec2(500, 150));
    EXPECT_EQ(shelf->getScrollView()->getTrackedTouchCount(), 1u);
    touchUp(Vec2(500, 150));
}

TEST_F(KDScrollLayerTest, ATapNeitherMovesNorSnaps) {
    tap(Vec2(500, 150));
    runFor(0.1);
    EXPECT_FALSE(shelf->isAdjusting());
    EXPECT_EQ(offset(), 0.0f);
    EXPECT_FALSE(logContains("_doAdjust"));
}

TEST_F(KDScrollLayerTest, PageMovesStopAtTheEndsAndUpdateTheDots) {
    shelf->setPageCountFlagTexture("dot.png", "dot_on.png");
    // The two pictures differ in width, 10 and 16, so the width of a dot tells whether it is the
    // lit one.
    auto dotWidth = [&](int page) {
        return shelf->getPageFlagLayer()->getChildByTag(KDScrollLayer::kFlagTagBase + page)->getContentSize().width;
    };
    ASSERT_EQ(dotWidth(0), 16.0f);
    shelf->moveToPreviousPage();
    EXPECT_FALSE(shelf->isAdjusting());

    shelf->moveToNextPage();
    shelf->moveToNextPage(); // ignored: the first move still runs
    runFor(0.45);
    EXPECT_EQ(shelf->getCurrentPageIndex(), 1);
    EXPECT_EQ(dotWidth(0), 10.0f);
    EXPECT_EQ(dotWidth(1), 16.0f);

    shelf->moveToNextPage();
    runFor(0.45);
    EXPECT_EQ(shelf->getCurrentPageIndex(), 2);
    shelf->moveToNextPage();
    // On the last page the call must not start a move at all; checking the offset alone would miss
    // a move that ends where it began.
    EXPECT_FALSE(shelf->isAdjusting());
    runFor(0.45);
    EXPECT_FLOAT_EQ(offset(), -kPage * 2);
    EXPECT_EQ(dotWidth(2), 16.0f);
}

TEST_F(KDScrollLayerTest, PageDotsAreCentredOnTheScreen) {
    struct Case {
        int pages;
        std::vector<float> xs;
    };
    // Dots stand 50 apart around x = 320. Six of them start at 320 - 2.5 * 50 = 195 and end at
    // 445.
    for (const Case& c : {Case{2, {295, 345}}, Case{6, {195, 245, 295, 345, 395, 445}}}) {
        // The dots are made from the page count, so the container gets its new size first.
        shelf->setContainerSize(Size(kPage * c.pages, 200));
        shelf->setPageCountFlagTexture("dot.png", "dot_on.png");
        engine::Layer* dots = shelf->getPageFlagLayer();
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->getPosition(), Vec2(0, 35));
        ASSERT_EQ(dots->getChildrenCount(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            engine::Node* dot = dots->getChildByTag(KDScrollLayer::kFlagTagBase + static_cast<int>(i));
            ASSERT_NE(dot, nullptr);
            EXPECT_FLOAT_EQ(dot->getPositionX(), c.xs[i]) << c.pages << " pages, dot " << i;
        }
    }
}

TEST_F(KDScrollLayerTest, EmptyDotPictureMakesNoDots) {
    shelf->setPageCountFlagTexture("", "dot_on.png");
    EXPECT_EQ(shelf->getPageFlagLayer(), nullptr);
    // A page move has to work without a flag layer to update.
    shelf->moveToNextPage();
    runFor(0.45);
    EXPECT_EQ(shelf->getCurrentPageIndex(), 1);
}

TEST_F(KDScrollLayerTest, ACancelledTouchReachesTheToolThatClaimedIt) {
    touchDown(Vec2(320, 200));
    touchCancel(Vec2(320, 200));
    EXPECT_EQ(toolDelegate.calls, (Calls{"began", "cancel"}));
}

TEST_F(KDScrollLayerTest, ATouchWhoseEndWasIgnoredIsClosedByTheNextOne) {
    touchDown(Vec2(320, 200));
    // Starting a move while the finger is down makes the shelf ignore the release, so its record
    // of this touch stays open.
    shelf->moveToNextPage();
    touchUp(Vec2(320, 200)); // ignored while adjusting
    runFor(0.45);
    EXPECT_EQ(toolDelegate.calls, (Calls{"began"}));

    swipe(Vec2(600, 150), Vec2(-32, 0), 4, false);
    EXPECT_EQ(toolDelegate.calls, (Calls{"began", "cancel"}));
    // A leftover record would make this 2, and the single finger would count as half of a pinch.
    EXPECT_EQ(shelf->getScrollView()->getTrackedTouchCount(), 1u);
    // The first of the four moves only crosses the drag threshold; the other three scroll 3 * 32 =
    // 96 from page 1.
    EXPECT_FLOAT_EQ(offset(), -kPage - 96.0f) << "scrolls again instead of pinching";
}

} // namespace
