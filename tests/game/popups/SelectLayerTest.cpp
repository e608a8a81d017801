// The item popups over the generated content: cells per kind, what a tap on a cell,
// on the dimmed outside and on the close button does, and a drag inside the grid.
#include "game/popups/SelectLayerDressUp.h"
#include "game/popups/SelectlayerMakeUp.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "framework/sprites/KDSprite.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDTypeAdapter.h"
#include "game/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture for the popups. A running scene holds `parent`, which has a touch-counting layer `below`
// as its first child; popups are added to `parent` later and so lie above it. A tap the popup lets
// through raises `touchesBelow`, and what the popup reports through its callback is collected in
// `picks`, so a test can tell a swallowed tap from a reported one.
class SelectLayerTest : public testsupport::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        engine::Scene* scene = runScene();
        parent = engine::Layer::create();
        scene->addChild(parent, 0);
        // Whatever the popup lets through lands here.
        below = engine::Layer::create();
        parent->addChild(below, 0);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The listener swallows and returns true, so it claims a touch that gets this far and
        // counts it once, when the touch begins.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // Shows a popup of either type and records its reports in `picks`. When `show` gives null, the
    // callback is skipped and the null is returned, so the calling test has to check the result
    // before using it.
    template <typename Popup>
    Popup* open(const std::string& kind) {
        Popup* popup = Popup::show(parent, kind);
        if (popup) {
            popup->setOnGridViewClickCallBack([this](std::string k, int i) { picks.emplace_back(k, i); });
        }
        runFrames(1);
        return popup;
    }

    // Cells are found by their order in the grid's cell menu, which the tests expect to match the
    // item index. An index past the end, or a child that is not a menu item, gives nullptr.
    static engine::MenuItem* cell(SelectLayerBase* popup, size_t index) {
        const auto& cells = popup->getGridView()->getCellMenu()->getChildren();
        return index < cells.size() ? dynamic_cast<engine::MenuItem*>(cells[index]) : nullptr;
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    // Compares addresses and does not look inside `popup`, so it can also be asked about a popup
    // that has just been removed and may no longer exist.
    bool onStage(const engine::Node* popup) const {
        for (const engine::Node* child : parent->getChildren())
            if (child == popup) return true;
        return false;
    }

    engine::Layer* parent = nullptr;
    engine::Layer* below = nullptr;
    int touchesBelow = 0;
    // Reports in the order they came: (kind, zero-based index) for a cell and ("close", -1) for
    // the close button.
    std::vector<std::pair<std::string, int>> picks;
};

} // namespace

TEST_F(SelectLayerTest, EachPopupHasItsKindsAndCounts) {
    struct Case {
        const char* kind;
        int dressUp;
        int makeUp;
    };
    // Each kind is opened in both popup types. A count of 0 means that popup has no items of the
    // kind, yet it must still be created with an empty grid; "hat" is unknown to both and is held
    // to the same rule.
    for (const Case& c :
         {Case{"bottom", 16, 0}, Case{"bracelet", 16, 0}, Case{"earring", 16, 0}, Case{"necklace", 16, 0},
          Case{"top", 16, 0}, Case{"hair", 20, 0}, Case{"dress", 20, 0}, Case{"shoes", 20, 0}, Case{"headwear", 11, 0},
          Case{"eyelash", 0, 16}, Case{"eyeliner", 0, 16}, Case{"blush", 0, 50}, Case{"eyeshadow", 0, 20},
          Case{"eye", 0, 20}, Case{"eyebrow", 0, 20}, Case{"lip", 0, 30}, Case{"hat", 0, 0}}) {
        SelectLayerDressUp* dressUp = open<SelectLayerDressUp>(c.kind);
        SelectlayerMakeUp* makeUp = open<SelectlayerMakeUp>(c.kind);
        ASSERT_NE(dressUp, nullptr);
        ASSERT_NE(makeUp, nullptr);
        EXPECT_EQ(dressUp->getTypeAdapter()->getCount(), c.dressUp) << c.kind;
        EXPECT_EQ(makeUp->getTypeAdapter()->getCount(), c.makeUp) << c.kind;
        EXPECT_EQ(dressUp->getGridView()->getCellMenu()->getChildrenCount(), static_cast<size_t>(c.dressUp));
        EXPECT_EQ(makeUp->getGridView()->getCellMenu()->getChildrenCount(), static_cast<size_t>(c.makeUp));
        EXPECT_EQ(dressUp->getLocalZOrder(), 400);
        EXPECT_EQ(makeUp->getShownType(), c.kind);
        // Both popups go before the next round, so the 17 kinds do not pile up under `parent`.
        dressUp->dismiss();
        makeUp->dismiss();
    }
    // Checked once after the loop, so it also covers the rounds that opened popups without cells.
    EXPECT_FALSE(logContains("Assert failed"));
}

TEST_F(SelectLayerTest, BlushCellsAreNumberedIconsOnTheCellBackgroundAndTapReportsTheIndex) {
    SelectlayerMakeUp* popup = open<SelectlayerMakeUp>("blush");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(logContains("+++++---+++++0 "));
    EXPECT_TRUE(logContains("+++++---+++++1"));
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::Texture2D* background = textures.addImage("icon_bg.png");
    // First, third and last of the 50 cells. Indices count from 0 but icon names from 1, so cell 0
    // shows icon_blush_1.png, cell 2 icon_blush_3.png and cell 49 icon_blush_50.png.
    for (size_t i : {size_t{0}, size_t{2}, size_t{49}}) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(cell(popup, i));
        ASSERT_NE(item, nullptr) << i;
        auto* cellPicture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        ASSERT_NE(cellPicture, nullptr);
        // Comparing pointers is enough here: the texture cache keeps one texture per file name, so
        // asking for a picture again gives the object the cell already uses.
        EXPECT_EQ(cellPicture->getTexture(), background);
        ASSERT_EQ(cellPicture->getChildrenCount(), 1u);
        auto* icon = dynamic_cast<engine::Sprite*>(cellPicture->getChildren().front());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTexture(), textures.addImage("icon_blush_" + std::to_string(i + 1) + ".png"));
        EXPECT_EQ(icon->getPosition(), engine::Vec2(60, 60));
    }

    // The report carries the cell index, not the icon number: the cell showing icon_blush_3.png
    // reports 2.
    tap(centreOf(cell(popup, 2)));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], std::make_pair(std::string("blush"), 2));
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(onStage(popup)); // a pick alone does not close the popup
}

TEST_F(SelectLayerTest, AMissingIconLeavesABlankCellThatStillGivesItsOwnItem) {
    // An unreadable icon_top_2.png found before the generated one.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string overrides = tempDir() + "broken_icons/";
    files->createDirectory(overrides);
    ASSERT_TRUE(files->writeStringToFile("not a picture", overrides + "icon_top_2.png"));
    // Passing true puts the folder ahead of the others, so the broken file is found first. The
    // purge that follows is needed because a path looked up earlier would otherwise still lead to
    // the good icon.
    files->addSearchPath(overrides, true);
    files->purgeCachedEntries();
    clearLog();

    SelectLayerDressUp* popup = open<SelectLayerDressUp>("top");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getGridView()->getCellMenu()->getChildrenCount(), 16u);
    int missingLines = 0;
    // Exactly one log line may name the broken file. The log was cleared just before the popup
    // opened, so earlier loads do not count.
    for (const std::string& line : logLines()) missingLines += line.find("icon_top_2.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(missingLines, 1);
    auto* blank = dynamic_cast<engine::MenuItemSprite*>(cell(popup, 1));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getNormalImage()->getChildrenCount(), 0u); // the cell background alone
    // Taps the blank cell and the one after it. If the missing icon had made the grid drop a cell,
    // the later one would report a shifted index.
    for (size_t i : {size_t{1}, size_t{2}}) {
        tap(centreOf(cell(popup, i)));
        ASSERT_FALSE(picks.empty());
        EXPECT_EQ(picks.back(), std::make_pair(std::string("top"), static_cast<int>(i)));
    }
    // The next test sets its own search paths; only the cached lookups must go.
    files->purgeCachedEntries();
}

// The points are chosen from the panel's size. At 628 wide, centred on 640, it covers x 6..634, so
// x = 3 is outside and x = 8 just inside; y = 100 and y = 900 lie below and above it, while y =
// 192 is 4 above its lower edge.
TEST_F(SelectLayerTest, ThePopupSwallowsEveryTouchTheGridAndCloseButtonLeave) {
    SelectLayerDressUp* popup = open<SelectLayerDressUp>("top");
    ASSERT_NE(popup, nullptr);
    // The panel (628 x 584) spans y 188..772 at the centre of the 640 x 960 screen.
    for (const engine::Vec2& outside : {engine::Vec2(320, 100), engine::Vec2(320, 900), engine::Vec2(3, 480)}) {
        tap(outside);
    }
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(picks.empty());

    // Inside the panel, between two cells: the grid takes it; at the panel's edge, below the
    // grid, the guard does.
    for (const engine::Vec2& inside : {engine::Vec2(177, 500), engine::Vec2(320, 192), engine::Vec2(8, 480)}) {
        tap(inside);
    }
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(picks.empty());

    // With the popup gone, the point that was swallowed before now reaches `below`. This shows
    // that the zero counts above came from the popup and not from a listener that never fires.
    popup->dismiss();
    tap(engine::Vec2(320, 100));
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(SelectLayerTest, TheCloseButtonReportsOnceAndRemovesThePopup) {
    SelectlayerMakeUp* makeUp = open<SelectlayerMakeUp>("lip");
    ASSERT_NE(makeUp, nullptr);
    ASSERT_NE(makeUp->getCloseButton(), nullptr);
    EXPECT_EQ(makeUp->getCloseButton()->getPosition(), engine::Vec2(600, 750));
    clearLog();
    tap(centreOf(makeUp->getCloseButton()));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], std::make_pair(std::string("close"), -1));
    EXPECT_FALSE(onStage(makeUp));
    for (const char* line :
         {"------------------0", "------------------1", "------------------4 ", "------------------5"}) {
        EXPECT_TRUE(logContains(line)) << line;
    }
    // Marker 3 is logged when no callback is set and marker 4 when there is one, so its absence
    // shows which path the button took. The next test checks the opposite case.
    EXPECT_FALSE(logContains("------------------3"));
    runFrames(1);

    // Emptied so that the second popup can be compared with the whole list; a leftover or doubled
    // "close" would fail it.
    picks.clear();
    SelectLayerDressUp* dressUp = open<SelectLayerDressUp>("shoes");
    ASSERT_NE(dressUp, nullptr);
    tap(centreOf(dressUp->getCloseButton()));
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, int>>{{"close", -1}}));
    EXPECT_FALSE(onStage(dressUp));
    runFrames(1);
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(SelectLayerTest, WithoutACallBackTheCloseButtonLeavesThePopupOpen) {
    // Calls `show` directly, because `open` would install a callback and this test needs popups
    // without one.
    SelectlayerMakeUp* makeUp = SelectlayerMakeUp::show(parent, "eye");
    SelectLayerDressUp* dressUp = SelectLayerDressUp::show(parent, "hair");
    runFrames(1);
    ASSERT_NE(makeUp, nullptr);
    ASSERT_NE(dressUp, nullptr);
    tap(centreOf(dressUp->getCloseButton())); // above the make-up popup: added later
    EXPECT_TRUE(onStage(dressUp));
    // The dress-up popup lies on top and takes the touches, so it has to go before the make-up
    // popup's own close button can be tapped.
    dressUp->dismiss();
    tap(centreOf(makeUp->getCloseButton()));
    EXPECT_TRUE(logContains("------------------3"));
    EXPECT_FALSE(logContains("------------------4"));
    EXPECT_TRUE(onStage(makeUp));
    tap(centreOf(cell(makeUp, 0))); // cells answer nobody either
    EXPECT_TRUE(onStage(makeUp));
}

TEST_F(SelectLayerTest, ADragInsideTheGridScrollsItAndPicksNothing) {
    SelectlayerMakeUp* popup = open<SelectlayerMakeUp>("blush");
    ASSERT_NE(popup, nullptr);
    const engine::Vec2 before = popup->getGridView()->getScrollView()->getContentOffset();
    const engine::Vec2 start = centreOf(cell(popup, 5));
    touchDown(start);
    // Eight moves of 15 units carry the finger 120 up from the cell's centre, and it is lifted at
    // that same end point. The touch begins on a cell, so without the grid telling a drag from a
    // tap this would count as a pick.
    for (int i = 1; i <= 8; ++i) touchMove(start + engine::Vec2(0, 15.0f * i));
    touchUp(start + engine::Vec2(0, 120));
    runFor(0.6);
    EXPECT_TRUE(picks.empty());
    EXPECT_GT(popup->getGridView()->getScrollView()->getContentOffset().y, before.y);
}

TEST_F(SelectLayerTest, TheSceneMayRemoveThePopupFromInsideItsCallBack) {
    SelectLayerDressUp* popup = SelectLayerDressUp::show(parent, "dress");
    runFrames(1);
    ASSERT_NE(popup, nullptr);
    // The callback runs while the popup is still handling the tap and takes that popup off its
    // parent. The popup must therefore survive until its own handler has returned, and code after
    // the callback cannot assume it is still on stage.
    popup->setOnGridViewClickCallBack([&](std::string kind, int index) {
        picks.emplace_back(kind, index);
        popup->removeFromParent();
    });
    tap(centreOf(cell(popup, 3)));
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, int>>{{"dress", 3}}));
    EXPECT_FALSE(onStage(popup));
    runFrames(2);
    // A tap that reaches `below` shows that the popup's touch guard went away with it, even though
    // the popup was removed by the callback rather than by `dismiss`.
    tap(engine::Vec2(320, 100));
    EXPECT_EQ(touchesBelow, 1);
}
