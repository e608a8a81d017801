// The make-up scene over the generated content: how it is built around the model the
// spa hands on, what a pick does, the pages and scene changes of its buttons, reset.
#include "game/scenes/MakeUpSceneTestFixture.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/layers/ButtonsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the make-up scene on a model registered with the controller and drives it with taps and
// frames, the way a player would. The two neighbouring scenes are replaced by factories that count
// their calls and return a blank scene, so a test can tell which way the make-up scene was left
// without building the spa or the dress-up screen. The counters add up within one test, even when
// it opens the make-up scene twice.
class MakeUpSceneTest : public testsupport::MakeUpSceneFixture {
protected:
    void SetUp() override {
        MakeUpSceneFixture::SetUp();
        GameController* controller = GameController::getInstance();
        // The factory captures this, so it must not outlast the test object; TearDown takes it out
        // again.
        controller->setSceneFactory(GameController::SceneId::Spa, [this] {
            ++spaScenes;
            return engine::Scene::create();
        });
        controller->setSceneFactory(GameController::SceneId::DressUp, [this] {
            ++dressUpScenes;
            return engine::Scene::create();
        });
    }
    void TearDown() override {
        GameController* controller = GameController::getInstance();
        // Null puts the station's own scene back. It also drops the lambdas that point into this
        // test object, which a later test would otherwise call after its destruction.
        controller->setSceneFactory(GameController::SceneId::Spa, nullptr);
        controller->setSceneFactory(GameController::SceneId::DressUp, nullptr);
        MakeUpSceneFixture::TearDown();
    }

    /// Taps a button where it is on screen, unfolding the column first for reset.
    void press(int tag) {
        ButtonsLayer* buttons = makeUp()->getButtonsLayer();
        if (tag == TAG_BUTTONS_RESET && buttons->isFolded()) {
            tap(centreOf(buttons->getButton(TAG_BUTTONS_LIST)));
            // The unfolding has to finish first, because the tap below aims at the place the reset
            // button has at that moment.
            runFor(0.5);
        }
        engine::MenuItemSprite* button = buttons->getButton(tag);
        // A fatal assertion returns from this helper alone. The calling test records the failure
        // and goes on with its next line.
        ASSERT_NE(button, nullptr) << tag;
        tap(centreOf(button));
        runFor(0.5); // the page move and the top menu's lock
    }
    void tapDialogButton(kids::KDDialog* dialog, int tag) { tap(centreOf(dialog->getMenu()->getChildByTag(tag))); }

    // Googletest builds a new fixture object for each test, so both counters start from zero.
    int spaScenes = 0;
    int dressUpScenes = 0;
};

// The order counts: the shelf test compares it with the order of getBrushTools. The lenses, kind
// "eye", are not in the list because they go in without a brush.
const char* const kBrushKinds[] = {"eyeliner", "eyebrow", "eyeshadow", "eyelash", "blush", "lip"};

} // namespace

TEST_F(MakeUpSceneTest, TheSpaModelIsTakenOverInItsMakeUpForm) {
    // The steps of openMakeUp are written out here because the spa stage has to be retained
    // between making the model and changing the scene.
    spaModel = makeModel();
    // The spa scene goes away with the scene change; its stage is looked at afterwards.
    engine::Layer* spaStage = stage;
    // This reference keeps the stage valid after its scene is gone; the release at the end of the
    // test balances it.
    spaStage->retain();
    runScene(MakeUpScene::createScene());
    MakeUpScene* scene = makeUp();
    ASSERT_NE(scene, nullptr);
    ModelRole* model = scene->getModel();
    // Pointer equality shows that the scene adopts the very model it was handed and does not build
    // a copy.
    EXPECT_EQ(model, spaModel);
    EXPECT_EQ(GameController::getInstance()->getModelRole(), spaModel);
    EXPECT_EQ(model->getParent(), scene);
    EXPECT_EQ(model->getLocalZOrder(), 1);
    EXPECT_EQ(model->getPosition(), engine::Vec2(0, 0));
    for (const char* kind : kBrushKinds) EXPECT_NE(layerOf(kind), nullptr) << kind;
    EXPECT_EQ(model->getChildByName("render_dirty"), nullptr);
    // An empty stage shows that the model was moved over and that nothing else was left behind on
    // it.
    EXPECT_EQ(spaStage->getChildrenCount(), 0u);
    spaStage->release();
}

TEST_F(MakeUpSceneTest, WithoutAModelTheSceneMakesAndRegistersOne) {
    // With no model registered, the scene has to take the path on which it creates its own.
    GameController::getInstance()->setModel(nullptr);
    runScene(MakeUpScene::createScene());
    ASSERT_NE(makeUp(), nullptr);
    ModelRole* model = makeUp()->getModel();
    ASSERT_NE(model, nullptr);
    // Registration matters beyond this check: layerOf finds the model through the controller, not
    // through the scene.
    EXPECT_EQ(GameController::getInstance()->getModelRole(), model);
    EXPECT_NE(layerOf("blush"), nullptr);
    EXPECT_EQ(makeUp()->getBrushTools().size(), 6u);
}

TEST_F(MakeUpSceneTest, ProductsLieOnTwoShelfPagesAndTheBrushesWaitHidden) {
    MakeUpScene* scene = openMakeUp();
    ASSERT_NE(scene, nullptr);
    // The expected value is 1 although pages 0 and 1 can both be reached, as the paging test
    // shows. Read it as the highest page index, not as the number of pages.
    EXPECT_EQ(shelf()->getPageCount(), 1);
    EXPECT_EQ(shelf()->getLocalZOrder(), 10);
    EXPECT_EQ(shelf()->getPosition(), engine::Vec2(0, 60));
    struct Product {
        const char* kind;
        engine::Vec2 position;
        int tag;
    };
    // Positions are in the shelf's content, which is wider than the screen. On a screen 640 units
    // wide, eyelash at x = 530 lies on page 0, while blush at 740, lip at 940 and eye at 1140 lie
    // on page 1; pick() uses the same comparison to choose the page. The tags run from 80 to 86 in
    // shelf order.
    for (const Product& p :
         {Product{"eyeliner", {100, 180}, 80}, Product{"eyebrow", {240, 180}, 81}, Product{"eyeshadow", {380, 180}, 82},
          Product{"eyelash", {530, 215}, 83}, Product{"blush", {740, 150}, 84}, Product{"lip", {940, 180}, 85},
          Product{"eye", {1140, 130}, 86}}) {
        kids::KDSprite* icon = product(p.kind);
        ASSERT_NE(icon, nullptr) << p.kind;
        EXPECT_EQ(icon->getPosition(), p.position) << p.kind;
        EXPECT_EQ(icon->getStartLocation(), p.position) << p.kind;
        EXPECT_EQ(icon->getTag(), p.tag) << p.kind;
        // A product can be tapped but not dragged: the tap opens its popup, and the icon keeps its
        // place.
        EXPECT_FALSE(icon->isMovable()) << p.kind;
        EXPECT_TRUE(icon->getTouchable()) << p.kind;
    }

    std::vector<std::string> order;
    for (kids::KDTargetRectSprite* tool : scene->getBrushTools()) {
        order.push_back(tool->getName());
        EXPECT_FALSE(tool->isVisible());
        // Hidden and untouchable go together; visibleBrushes() counts a brush when both flags are
        // on.
        EXPECT_FALSE(tool->getTouchable());
        EXPECT_EQ(tool->getParent(), scene);
        // The layers stack as model 1, shelf 10, brushes 20, so a brush is drawn over both the
        // shelf and the face.
        EXPECT_EQ(tool->getLocalZOrder(), 20);
        EXPECT_EQ(tool->getPosition(), engine::Vec2(530, 400));
        EXPECT_EQ(tool->getTouchEndHandleType(), kids::KDSpriteTouchEndHandleTypeBack);
        ASSERT_EQ(tool->getTargetRects().size(), 1u) << tool->getName();
    }
    EXPECT_EQ(order, std::vector<std::string>(std::begin(kBrushKinds), std::end(kBrushKinds)));
    EXPECT_EQ(brush("eyeliner")->getCollisionRect(), engine::Rect(0, 35, 135, 30));
    EXPECT_EQ(brush("lip")->getCollisionRect(), engine::Rect(-50, 60, 100, 50));
    // A brush carries the tag of its product: blush is 84 on the shelf as well.
    EXPECT_EQ(brush("blush")->getTag(), 84);
}

TEST_F(MakeUpSceneTest, PickingBlushShowsOnlyTheBlushBrushAndLaysItsPattern) {
    openMakeUp();
    // Cells count from 0 and pictures from 1, so cell 0 gives blush_1 and cell 4, further down,
    // gives lip_5.
    pick("blush", 0);
    EXPECT_TRUE(logContains("make up : blush_1"));
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"blush"});
    EXPECT_EQ(makeUp()->getSelectLayer(), nullptr);
    // The getter could be null while the popup was still attached, so the children are searched as
    // well.
    for (engine::Node* child : makeUp()->getChildren()) EXPECT_EQ(dynamic_cast<SelectLayerBase*>(child), nullptr);
    bool voice = false;
    // rfind with position 0 matches at the very start of the string, which makes it a prefix test.
    // The rest of the clip's name is left open.
    for (const std::string& call : sound().getCalls()) voice |= call.rfind("playEffect model_voice_", 0) == 0;
    EXPECT_TRUE(voice);
    kids::KDScribbleNode* blush = layerOf("blush");
    ASSERT_NE(blush, nullptr);
    EXPECT_NE(blush->getTargetSprite("blush_1.png"), nullptr);

    pick("lip", 4);
    EXPECT_TRUE(logContains("make up : lip_5"));
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"lip"});
}

TEST_F(MakeUpSceneTest, ASecondBlushColourWipesThePaintedBlush) {
    openMakeUp();
    pick("blush", 0);
    kids::KDScribbleNode* blush = layerOf("blush");
    // The point is taken from an opaque part of the pattern, so that colour can be expected there
    // after the stroke.
    const engine::Vec2 cheek = patternPoint(blush, "blush_1.png");
    // The finger holds the brush at its centre, but the tip does the painting. dragTipAlong
    // subtracts this offset from each point, so the tip and not the finger passes over the cheek.
    const engine::Vec2 tip = makeUp()->getBluserHelper().tipOffset();
    dragTipAlong(brush("blush"), tip, {cheek + engine::Vec2(-20, 0), cheek, cheek + engine::Vec2(20, 0)});
    // Without proof that paint was there, the zero count after the second pick would say nothing.
    EXPECT_GT(alphaAt(blush, cheek), 0);
    EXPECT_GT(colouredPixels(blush), 0);

    runFor(0.3); // the brush glides home
    pick("blush", 3);
    EXPECT_TRUE(logContains("make up : blush_4"));
    // Picking another colour empties the layer before the new pattern is used, so the two blushes
    // do not mix.
    EXPECT_EQ(colouredPixels(blush), 0);
    EXPECT_NE(blush->getTargetSprite("blush_4.png"), nullptr);
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"blush"});
}

TEST_F(MakeUpSceneTest, LensesGoInAtOnceAndHideEveryBrush) {
    openMakeUp();
    // A brush has to be out first, or there would be nothing for the lenses to hide.
    pick("eyeliner", 2);
    ASSERT_EQ(visibleBrushes(), std::vector<std::string>{"eyeliner"});
    // The eyeliner pick has already written a "make up : " line, which would make the check below
    // fail.
    clearLog();
    pick("eye", 4);
    EXPECT_TRUE(visibleBrushes().empty());
    EXPECT_FALSE(logContains("make up : "));
    ModelRole* model = makeUp()->getModel();
    // Comparing textures by pointer relies on the cache handing out the same texture for the same
    // file name.
    engine::Texture2D* lens = engine::TextureCache::getInstance().addImage("eye_5.png");
    int lenses = 0;
    for (engine::Node* child : model->getChildren()) {
        if (child->getName() != "eye") continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), lens);
        ++lenses;
    }
    // The count keeps the loop honest: with no child named "eye" it would pass without checking a
    // thing.
    EXPECT_EQ(lenses, 2);
}

TEST_F(MakeUpSceneTest, ASidewaysDragOnThePopupPanelLeavesTheShelfAlone) {
    openMakeUp();
    // The product is tapped directly, since pick() would go on to choose a cell and close the
    // popup.
    tap(worldOf(product("eyeshadow")));
    SelectlayerMakeUp* popup = makeUp()->getSelectLayer();
    ASSERT_NE(popup, nullptr);
    kids::KDScrollLayer* shelf = makeUp()->getToolShelf();
    const float offsetBefore = shelf->getScrollView()->getContentOffset().x;
    // Just below the grid, on the panel, where the shelf lies underneath.
    const engine::Node* panel = popup->getChildByName(SelectLayerBase::kPanelName);
    const float panelBottom = panel->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const engine::Vec2 from(500, panelBottom + 12);
    touchDown(from);
    // Six moves of 60 units carry the finger 360 units to the left, from x = 500 to 140. That is
    // more than half of a 640 unit page.
    for (int i = 1; i <= 6; ++i) touchMove(from - engine::Vec2(60.0f * i, 0));
    touchUp(from - engine::Vec2(360, 0));
    // A page turn set off by the drag would have time to show in the offset and the page index.
    runFor(1.0);
    EXPECT_EQ(shelf->getScrollView()->getContentOffset().x, offsetBefore);
    EXPECT_EQ(shelf->getCurrentPageIndex(), 0);
    EXPECT_EQ(makeUp()->getSelectLayer(), popup);
}

TEST_F(MakeUpSceneTest, OnePopupAtATimeAndClosingItKeepsTheShownBrush) {
    openMakeUp();
    pick("eyebrow", 1);
    ASSERT_EQ(visibleBrushes(), std::vector<std::string>{"eyebrow"});

    tap(worldOf(product("eyeshadow")));
    SelectlayerMakeUp* popup = makeUp()->getSelectLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getShownType(), "eyeshadow");
    EXPECT_EQ(popup->getLocalZOrder(), 400);
    // The handler is called directly because the open popup lies over the shelf and a tap would
    // land on the popup.
    makeUp()->onItemClicked(product("eyeliner")); // a second product while the popup is open
    EXPECT_EQ(makeUp()->getSelectLayer(), popup);
    int popups = 0;
    for (engine::Node* child : makeUp()->getChildren()) popups += dynamic_cast<SelectLayerBase*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);

    tap(centreOf(popup->getCloseButton()));
    runFrames(1);
    EXPECT_EQ(makeUp()->getSelectLayer(), nullptr);
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"eyebrow"});
    EXPECT_FALSE(logContains("make up : eyeshadow"));

    tap(worldOf(product("eyeshadow")));
    EXPECT_NE(makeUp()->getSelectLayer(), nullptr); // closed, so a product opens one again
}

TEST_F(MakeUpSceneTest, NextAndPreviousTurnTheShelfThenLeave) {
    openMakeUp();
    press(TAG_BUTTONS_NEXT);
    EXPECT_EQ(shelf()->getCurrentPageIndex(), 1);
    EXPECT_EQ(dressUpScenes, 0);
    press(TAG_BUTTONS_PREVIOUS);
    EXPECT_EQ(shelf()->getCurrentPageIndex(), 0);
    EXPECT_EQ(spaScenes, 0);
    // The shelf is back on page 0, so the first press turns to page 1 and the second, with no page
    // left, leaves for the dress-up scene.
    press(TAG_BUTTONS_NEXT);
    press(TAG_BUTTONS_NEXT);
    EXPECT_EQ(dressUpScenes, 1);
    EXPECT_EQ(spaScenes, 0);

    // The scene is opened afresh and starts on page 0, where previous has no page to turn to and
    // leaves for the spa at once. The counters carry over, so dressUpScenes is still 1 at the end.
    openMakeUp();
    press(TAG_BUTTONS_PREVIOUS);
    EXPECT_EQ(spaScenes, 1);
    EXPECT_EQ(kids::KDDialog::m_pDialogBg9, nullptr); // no question asked
    EXPECT_EQ(dressUpScenes, 1);
}

TEST_F(MakeUpSceneTest, ABrushStaysOnItsPageAndComesBackInItsPlace) {
    openMakeUp();
    pick("eyeshadow", 2);
    kids::KDTargetRectSprite* brush = makeUp()->getBrushTool("eyeshadow");
    ASSERT_NE(brush, nullptr);
    const engine::Vec2 place = brush->getPosition();
    brush->setPosition(place + engine::Vec2(-200, 90)); // left on the face, as a drag interrupted would
    press(TAG_BUTTONS_NEXT);
    EXPECT_EQ(shelf()->getCurrentPageIndex(), 1);
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{});
    EXPECT_FALSE(brush->getTouchable());
    // The brush is put back while it is hidden, so it does not reappear where the interrupted drag
    // left it.
    EXPECT_EQ(brush->getPosition(), place);
    press(TAG_BUTTONS_PREVIOUS);
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"eyeshadow"});
    EXPECT_TRUE(brush->getTouchable());
    EXPECT_EQ(brush->getPosition(), place);
}

TEST_F(MakeUpSceneTest, NoOnTheResetDialogOnlyClosesIt) {
    // The pointer is kept to show later that answering No leaves the same scene running.
    MakeUpScene* scene = openMakeUp();
    pick("lip", 0);
    press(TAG_BUTTONS_RESET);
    kids::KDDialog* dialog = makeUp()->getResetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Are you sure you want to reset and start over?");
    EXPECT_EQ(dialog->getLocalZOrder(), 9909);
    tapDialogButton(dialog, kids::KDDialog::kNegativeTag);
    runFor(0.5);
    EXPECT_EQ(makeUp()->getResetDialog(), nullptr);
    EXPECT_EQ(makeUp(), scene);
    EXPECT_EQ(visibleBrushes(), std::vector<std::string>{"lip"});
    EXPECT_NE(layerOf("lip")->getTargetSprite("lip_1.png"), nullptr);
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_common1.mp3");
}

TEST_F(MakeUpSceneTest, YesOnTheResetDialogClearsTheMakeUpAndReloadsTheScene) {
    MakeUpScene* scene = openMakeUp();
    pick("eye", 0);
    pick("lip", 0);
    press(TAG_BUTTONS_RESET);
    kids::KDDialog* dialog = makeUp()->getResetDialog();
    ASSERT_NE(dialog, nullptr);
    tapDialogButton(dialog, kids::KDDialog::kPositiveTag);
    runFor(0.5);
    MakeUpScene* fresh = makeUp();
    ASSERT_NE(fresh, nullptr);
    // The old pointer is compared but not followed, since its scene may be gone by now.
    EXPECT_NE(fresh, scene);
    EXPECT_EQ(fresh->getModel(), spaModel); // the same girl, made up afresh
    // The layer itself is still on the model; what has to be gone is the lip pattern laid on it.
    EXPECT_EQ(layerOf("lip")->getTargetSprite("lip_1.png"), nullptr);
    EXPECT_TRUE(visibleBrushes().empty());
    engine::Texture2D* lens = engine::TextureCache::getInstance().addImage("eye_1.png");
    for (engine::Node* child : spaModel->getChildren()) {
        if (child->getName() == "eye") {
            // The eyes may carry some other texture after a reset, but not the lens that was
            // picked.
            EXPECT_NE(dynamic_cast<engine::Sprite*>(child)->getTexture(), lens);
        }
    }
    EXPECT_EQ(makeUp()->getResetDialog(), nullptr);
}

TEST_F(MakeUpSceneTest, YesOnTheBackKeyDialogGoesHome) {
    openMakeUp();
    pressBack();
    kids::KDDialog* dialog = backKeyDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog needs a moment to pop in before its buttons can be hit where they are.
    runFor(0.3);
    tapDialogButton(dialog, kids::KDDialog::kPositiveTag);
    runFor(0.5);
    EXPECT_TRUE(logContains("*************GameController::enterHomeScene()**************"));
    EXPECT_EQ(makeUp(), nullptr);
}

TEST_F(MakeUpSceneTest, OnATallScreenTheDeskShelfBrushesAndPopupFollowTheDesignOffset) {
    // The screen is set before the scene is built, because the scene places its parts by the
    // offset. The scale is 720 / 640 = 1.125, the height 1280 / 1.125 = 1137.8, and the offset
    // (1137.8 - 960) / 2 = 88.9.
    setScreen(720, 1280); // 640 x 1137.8 design units: everything centred moves up by 88.9
    const float offset = kids::DESIGN_OFFSET.y;
    // With an offset near zero the checks below would hold even for a scene that ignored it.
    ASSERT_GT(offset, 80.0f);
    MakeUpScene* scene = openMakeUp();
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(shelf()->getPositionY(), 60.0f + offset);
    EXPECT_FLOAT_EQ(brush("lip")->getPositionY(), 400.0f + offset);
    const engine::Node* desk = nullptr;
    for (const engine::Node* child : scene->getChildren())
        if (child->getLocalZOrder() == MakeUpScene::kDeskZOrder) desk = child;
    ASSERT_NE(desk, nullptr);
    // The desk goes down by a fifth of the offset before it moves up with the rest: -70 - 17.8 +
    // 88.9 is about 1.1.
    EXPECT_NEAR(desk->getPositionY(), -70.0f - 0.2f * offset + offset, 1e-3);

    tap(worldOf(product("eyeliner")));
    SelectlayerMakeUp* popup = scene->getSelectLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_NEAR(popup->getGridView()->getPositionY(), kids::SCREEN_SIZE.height * 0.5f, 1e-3);
    // Picking a cell shows that touches still land on the right place at this screen size: cell 1
    // gives eyeliner_2.
    tap(cellCentre(popup, 1));
    EXPECT_TRUE(logContains("make up : eyeliner_2"));
}
