#include "framework/widgets/KDGridView.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/support/TestPictures.h"
#include "framework/widgets/KDSimpleAdapter.h"
#include "framework/widgets/KDTypeAdapter.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;
using kids::KDGridView;
using kids::KDScrollView;

namespace {

// One report from the click callback, stored so that tests can check how many came and for which
// cell.
struct Tap {
    int gridTag;
    int index;
};

/// The selection popup's grid: 600 x 500 centred on (320, 480), so it spans x 20..620 and
/// y 230..730; four columns of 120-unit icons.
class KDGridViewTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        testsupport::makePicture(tempDir(), "icon.png", 120, 120);
        grid = KDGridView::create(Size(600, 500));
        ASSERT_NE(grid, nullptr);
        grid->setPosition(Vec2(320, 480));
        grid->setTag(42);
        // These values go in before fill() sets the adapter, because the layout is worked out from
        // them at that moment.
        grid->leftMargin = 30;
        grid->topMargin = 15;
        grid->columnSpacing = 15;
        grid->rowSpacing = 20;
        grid->columnCount = 4;
        grid->rowCount = 3;
        grid->setItemClickCall([this](int tag, engine::MenuItem*, int index) { taps.push_back({tag, index}); });
        scene->addChild(grid);
    }

    void fill(int count) {
        engine::Vector<engine::Sprite*> icons;
        for (int i = 0; i < count; ++i) icons.pushBack(engine::Sprite::create("icon.png"));
        grid->setAdapter(kids::KDTypeAdapter::create(icons, "blush"));
    }

    // Runs from getMinOffsetY(), where the first row is at the top, up to 0, where the end of the
    // content is in view.
    float offsetY() const { return grid->getScrollView()->getContentOffset().y; }
    engine::MenuItem* cell(int i) const {
        // Child order matches adapter order only because fill() supplies nothing but sprites; an
        // object that is not a sprite gets no child. The index must be below the number of
        // children.
        return static_cast<engine::MenuItem*>(grid->getCellMenu()->getChildren().at(static_cast<size_t>(i)));
    }

    /// Finger down at `from`, through the given heights above it, then up.
    void dragUp(const Vec2& from, std::initializer_list<float> rises) {
        touchDown(from);
        Vec2 p = from;
        // Each rise is measured from the starting point, not from the previous move: {5, 13, 43}
        // ends 43 above the start.
        for (float r : rises) {
            p = from + Vec2(0, r);
            touchMove(p);
        }
        touchUp(p);
    }

    engine::Scene* scene = nullptr;
    KDGridView* grid = nullptr;
    std::vector<Tap> taps;
};

TEST_F(KDGridViewTest, PopupLayoutShowsTheFirstRowAtTheTop) {
    fill(16);
    EXPECT_FLOAT_EQ(grid->getContainer()->getContentSize().height, 555.0f);
    EXPECT_FLOAT_EQ(grid->getMinOffsetY(), -55.0f);
    EXPECT_FLOAT_EQ(grid->getAdjustStep(), 140.0f);
    EXPECT_TRUE(grid->isScrollable());
    EXPECT_FLOAT_EQ(offsetY(), -55.0f);
    ASSERT_EQ(grid->getCellMenu()->getChildrenCount(), 16u);
    struct Case {
        int index;
        Vec2 topLeft; // in the container
    };
    for (const Case& c :
         {Case{0, {30, 540}}, Case{1, {165, 540}}, Case{3, {435, 540}}, Case{4, {30, 400}}, Case{15, {435, 120}}}) {
        EXPECT_EQ(cell(c.index)->getPosition(), c.topLeft) << "cell " << c.index;
        EXPECT_EQ(cell(c.index)->getAnchorPoint(), Vec2(0, 1));
    }
    EXPECT_TRUE(logContains("x:30.000000,y:540.000000"));
}

TEST_F(KDGridViewTest, FingerTravelOfNineTapsElevenDoesNotAndSnaps) {
    fill(16);
    // Cell 0 spans world x 50..170, y 595..715.
    dragUp(Vec2(110, 650), {5, 9});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].gridTag, 42);
    EXPECT_EQ(taps[0].index, 0);
    EXPECT_TRUE(logContains("excute menu click!"));
    EXPECT_FALSE(grid->isLocked());

    taps.clear();
    // The move that crosses the tap limit starts the drag but does not scroll, so the content is
    // still at -55 and the snap has no distance to cover.
    dragUp(Vec2(250, 650), {5, 11}); // cell 1
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(grid->isLocked()) << "a drag release snaps";
    EXPECT_FALSE(cell(1)->isSelected()) << "no pressed look is left behind";
    runFor(0.1);
    EXPECT_FALSE(grid->isLocked());
    EXPECT_FLOAT_EQ(offsetY(), -55.0f);
}

TEST_F(KDGridViewTest, SnapReturnsToTheRowAndIgnoresTouchesMeanwhile) {
    fill(16);
    // Scrolling counts from the move to 13, where the drag began: 43 - 13 = 30, which takes the
    // offset from -55 to -25.
    dragUp(Vec2(110, 650), {5, 13, 43}); // the content rises 30
    ASSERT_TRUE(grid->isLocked());
    EXPECT_FLOAT_EQ(offsetY(), -25.0f);
    runFor(0.1);
    tap(Vec2(110, 650)); // taken, but nothing happens while the snap runs
    EXPECT_TRUE(taps.empty());
    // 30 / 140 is about 0.21 s, so the earlier wait of 0.1 s ends in mid-snap and this one runs
    // past its end.
    runFor(0.2); // the snap lasts 30 / 140 s
    EXPECT_FALSE(grid->isLocked());
    EXPECT_FLOAT_EQ(offsetY(), -55.0f);
    tap(Vec2(110, 650));
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(KDGridViewTest, ReleaseOutsideTheBoundsLeavesItToTheScrollViewsReturn) {
    fill(16);
    // The drag scrolls on from 13 to 133, enough to carry the offset from -55 past its upper bound
    // of 0. The grid then stays unlocked, since a snap would compete with the scroll view's own
    // return.
    dragUp(Vec2(110, 650), {5, 13, 53, 93, 133});
    EXPECT_GT(offsetY(), 0.0f);
    EXPECT_FALSE(grid->isLocked());
    runFor(2.0);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f);
}

TEST_F(KDGridViewTest, ContentThatFitsNeverSnaps) {
    fill(4);
    EXPECT_FALSE(grid->isScrollable());
    // One row needs 15 + 120 = 135, so the content is raised by 500 - 135 = 365 to keep it at the
    // top of the view rather than at the bottom.
    EXPECT_FLOAT_EQ(offsetY(), 365.0f);
    EXPECT_EQ(cell(0)->convertToWorldSpace(Vec2(0, 120)), Vec2(50, 715)) << "first row at the top";
    // Starts on empty space inside the grid, below the single row that spans y 595 to 715.
    dragUp(Vec2(500, 500), {5, 13, 43});
    EXPECT_FALSE(grid->isLocked());
    runFor(2.0);
    EXPECT_FLOAT_EQ(offsetY(), 365.0f);
}

TEST_F(KDGridViewTest, EmptyAdapterLeavesTheGridEmptyAndStill) {
    fill(0);
    EXPECT_EQ(grid->getCellMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(grid->getScrollView()->getContentOffset(), Vec2(0, 0));
    // This point would be on cell 0 if the grid had one.
    tap(Vec2(110, 650));
    EXPECT_TRUE(taps.empty());
}

TEST_F(KDGridViewTest, TouchesOutsideTheGridAreNotTaken) {
    fill(16);
    auto* below = engine::EventListenerTouchOneByOne::create();
    int seenBelow = 0;
    // Counts the touch and returns true, which claims it. The listener stands behind the grid, so
    // it sees just the touches that the grid lets through.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++seenBelow > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    tap(Vec2(10, 650));  // left of the grid
    tap(Vec2(110, 650)); // on cell 0: swallowed by the grid
    EXPECT_EQ(seenBelow, 1);
    EXPECT_EQ(taps.size(), 1u);
}

/// The dress-up bottom menu: one row of clothing-kind buttons scrolled sideways.
class KDGridViewHorizontalTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        testsupport::makePicture(tempDir(), "kind.png", 100, 100);
        grid = KDGridView::create(Size(640, 200));
        grid->setPosition(Vec2(320, 100));
        grid->setDirection(KDScrollView::Direction::HORIZONTAL);
        grid->leftMargin = 20;
        grid->rightMargin = 20;
        grid->columnSpacing = 70;
        grid->rowCount = 1;
        engine::Vector<engine::Ref*> kinds;
        for (int i = 0; i < 9; ++i) kinds.pushBack(engine::Sprite::create("kind.png"));
        kinds.pushBack(engine::Node::create()); // not a sprite: its place stays empty
        // No column count is set, so the ten objects in the single row decide it. The adapter
        // comes after the direction and margins, which the layout depends on.
        grid->setAdapter(kids::KDSimpleAdapter::create(kinds));
        scene->addChild(grid);
    }
    float offsetX() const { return grid->getScrollView()->getContentOffset().x; }

    engine::Scene* scene = nullptr;
    KDGridView* grid = nullptr;
};

TEST_F(KDGridViewHorizontalTest, LayoutAndStepping) {
    // Ten places: 20 + 10 x 100 + 9 x 70 + 20.
    EXPECT_FLOAT_EQ(grid->getContainer()->getContentSize().width, 1670.0f);
    // 640 - 1670 = -1030, and one step is a 100 wide button plus the 70 gap.
    EXPECT_FLOAT_EQ(grid->getMinOffsetX(), -1030.0f);
    EXPECT_FLOAT_EQ(grid->getAdjustStep(), 170.0f);
    // The plain node gets no child but still takes up a place, so there are nine children while
    // the width and the logged column count allow for ten.
    ASSERT_EQ(grid->getCellMenu()->getChildrenCount(), 9u);
    // Third place: 20 + 2 * 170 = 360. With no top margin set, the top edge is at the full height
    // of 200.
    EXPECT_EQ(grid->getCellMenu()->getChildren()[2]->getPosition(), Vec2(360, 200));
    EXPECT_TRUE(logContains("col:10"));

    grid->movePreStep(); // already at the start
    EXPECT_FALSE(grid->isLocked());
    grid->moveNextStep();
    grid->moveNextStep(); // ignored while the first runs
    EXPECT_TRUE(grid->isLocked());
    runFor(0.55);
    EXPECT_FALSE(grid->isLocked());
    // A single step: had the second call been queued or added on, the offset would be -340.
    EXPECT_FLOAT_EQ(offsetX(), -170.0f);

    grid->getScrollView()->setContentOffset(Vec2(-1030, 0));
    EXPECT_TRUE(grid->isNearToRightBottomSide());
    // At the far end there is nothing left to show, so no move starts and the grid stays unlocked.
    grid->moveNextStep();
    EXPECT_FALSE(grid->isLocked());
}

TEST_F(KDGridViewHorizontalTest, SettingTheStepByHand) {
    grid->setAdjustStep(50);
    // Refreshing lays the grid out again, which must not overwrite a step set by hand. Setting -1
    // gives the choice back to the layout, and the next refresh works out 100 + 70 = 170.
    grid->refresh();
    EXPECT_FLOAT_EQ(grid->getAdjustStep(), 50.0f);
    grid->setAdjustStep(-1);
    grid->refresh();
    EXPECT_FLOAT_EQ(grid->getAdjustStep(), 170.0f);
}

} // namespace

namespace {

/// Counts the cells it makes, and makes over the ones the grid hands back.
class CountingAdapter : public kids::KDAdapter {
public:
    static CountingAdapter* create(int count) { return engine::create<CountingAdapter>(count); }
    bool init(int count) {
        m_count = count;
        return true;
    }
    int getCount() override { return m_count; }
    bool isEmpty() override { return m_count == 0; }
    float getItemWidth() override { return 120; }
    float getItemHeight() override { return 120; }
    engine::MenuItem* getView(int, engine::MenuItem* reuse, engine::Node*) override {
        if (reuse) {
            ++reused;
            return reuse;
        }
        ++made;
        return engine::MenuItemSprite::create(engine::Sprite::create("icon.png"), nullptr);
    }
    int made = 0;
    int reused = 0;

private:
    int m_count = 0;
};

// Rows of 140 units (120 and 20 of spacing) in a window of 500: parts of four rows show at the
// top, of five at most anywhere else; one row more is held each side.
TEST_F(KDGridViewTest, InViewModeHoldsCellsForTheRowsInViewOnlyAndRecyclesThemAsItScrolls) {
    grid->setLinesBeyondWindow(1);
    CountingAdapter* adapter = CountingAdapter::create(4000);
    grid->setAdapter(adapter);
    // Rows 0..3 show, row 4 is the one beyond (there is none above the first).
    const int held = static_cast<int>(grid->getCellMenu()->getChildren().size());
    EXPECT_EQ(held, 5 * 4);
    EXPECT_EQ(adapter->made, held);
    ASSERT_NE(grid->getCellAt(0), nullptr);
    EXPECT_EQ(grid->getCellAt(20), nullptr);

    // Scrolled to the far end, step by step as a finger would: no new cells, the old ones reused.
    const float lowest = grid->getMinOffsetY();
    for (float y = lowest; y <= 0.0f; y += 37.0f) {
        grid->getScrollView()->setContentOffset(Vec2(0, lowest - y), false);
        EXPECT_LE(static_cast<int>(grid->getCellMenu()->getChildren().size()), 7 * 4) << y;
    }
    grid->getScrollView()->setContentOffset(Vec2(0, 0), false);
    EXPECT_LE(adapter->made, 7 * 4) << "cells for a window's worth, not for 4,000";
    EXPECT_GT(adapter->reused, 3900);
    EXPECT_EQ(grid->getCellAt(0), nullptr);
    engine::MenuItem* lastCell = grid->getCellAt(3999);
    ASSERT_NE(lastCell, nullptr);
    // A recycled cell sits in its new place and reports its new index.
    const float containerHeight = grid->getContainer()->getContentSize().height;
    EXPECT_FLOAT_EQ(lastCell->getPositionX(), 3 * 120 + 30 + 3 * 15);
    EXPECT_FLOAT_EQ(lastCell->getPositionY(), containerHeight - 15 - 999 * 140);
    const Vec2 middle = lastCell->convertToWorldSpace(Vec2(60, 60));
    tap(middle);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 3999);

    // Without the mode, every cell at once, none reused (the popups and the dress-up strip).
    grid->setLinesBeyondWindow(-1);
    CountingAdapter* every = CountingAdapter::create(40);
    grid->setAdapter(every);
    EXPECT_EQ(every->made, 40);
    EXPECT_EQ(every->reused, 0);
    EXPECT_NE(grid->getCellAt(39), nullptr);
}

} // namespace
