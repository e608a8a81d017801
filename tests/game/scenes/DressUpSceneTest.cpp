// The dress-up scene over the generated content: the model taken over from the
// make-up stage, the strip of kinds, the dress versus top-and-bottom rules, the
// picture handed to the share scene, previous and reset.
#include "game/scenes/DressUpScene.h"

#include "engine/core/Director.h"
#include "engine/events/Menu.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/dialog/KDDialog.h"
#include "framework/launch/Localization.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "framework/widgets/KDGridView.h"
#include "game/app/GameFixture.h"
#include "game/app/SalonLaunchDelegate.h"
#include "game/layers/ButtonsLayer.h"
#include "game/model/ModelRole.h"
#include "game/popups/SelectLayerDressUp.h"
#include "game/scenes/ShareScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fixture that runs the scene on the generated content, with role 0 and no model registered at the
// start. Clothes are checked by comparing textures with the component table, not by asking the
// scene what it believes she wears. `pick` and `press` call the scene's handlers directly, so
// touch handling is left to the tests that use `tap`.
class DressUpSceneTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The content folder comes from SALON_RESOURCES_DIR, or else is "resources" under the
        // working directory. It is made absolute so that later lookups do not depend on that
        // directory, and it must be set before the search paths, whose folders are looked up
        // beneath it.
        std::string root = std::getenv("SALON_RESOURCES_DIR") ? std::getenv("SALON_RESOURCES_DIR") : "resources";
        root = std::filesystem::absolute(root).string() + "/";
        files->setDefaultResourceRootPath(root);
        kids::Localization::getInstance()->setSearchPaths(SalonLaunchDelegate::contentFolders());
        files->addSearchPath(SalonLaunchDelegate::kAudioFolder);
        // The component table is loaded when there is none yet. This comes after the search paths
        // because the table file is found through them.
        if (!kids::KDCSVManager4Salon::getInstance()) {
            kids::KDCSVManager4Salon::initData(SalonLaunchDelegate::kComponentTable);
        }
        // The controller is a singleton that outlives a single test, so role and model are put
        // back to a known start. Without this a model from an earlier test would be taken over by
        // the next scene.
        GameController* controller = GameController::getInstance();
        controller->setCurrentRoleID(0);
        controller->setModel(nullptr);
        // Cleared last, so the tests do not see lines logged by the set-up.
        clearLog();
    }

    void TearDown() override {
        GameController* controller = GameController::getInstance();
        controller->setModel(nullptr);
        // A test's stand-in may hold a local of that test; the next set-up stubs the station again.
        controller->setSceneFactory(GameController::SceneId::MakeUp, nullptr);
        GameFixture::TearDown();
    }

    /// A made-up model (blush laid in) standing in a running layer, as the make-up scene leaves her.
    ModelRole* madeUpModel() {
        // The model is put into a running layer, switched to the make-up stage, given her blush
        // and then registered. Registration with the controller is what lets the dress-up scene
        // find her; a model merely standing in the old scene would not be taken over.
        engine::Scene* scene = runScene();
        engine::Layer* makeUp = engine::Layer::create();
        scene->addChild(makeUp, 0);
        ModelRole* model = ModelRole::create();
        makeUp->addChild(model, 1);
        model->changeToMakeUpModel();
        model->makeUp("blush", "blush_1", true);
        GameController::getInstance()->setModel(model);
        return model;
    }

    DressUpScene* openDressUp() {
        runScene(DressUpScene::createScene());
        return runningLayer<DressUpScene>();
    }

    /// The item of `kind` the model wears ("" when none), found by its picture.
    static std::string worn(ModelRole* model, const std::string& kind) {
        // The model names the sprite of a worn item after its kind, so a missing child means
        // nothing of that kind is on.
        auto* sprite = dynamic_cast<engine::Sprite*>(model->getChildByName(kind));
        if (!sprite) return "";
        // Tries the numbers 1 to 20, which covers the largest kinds of the dress-up popup. A kind
        // with fewer items, such as headwear with 11, has no rows for the higher numbers and those
        // are skipped.
        for (int n = 1; n <= 20; ++n) {
            const std::string item = kind + "_" + std::to_string(n);
            const auto* rows = kids::KDCSVManager4Salon::getInstance()->getInfo(kind.c_str(), item.c_str());
            if (!rows || rows->empty()) continue;
            engine::Texture2D* texture =
                engine::TextureCache::getInstance().getTextureForKey(rows->front().texture.fileName);
            // The first table row's picture stands for the item. A picture that is not in the
            // cache gives no texture and cannot be the one worn, so it is passed over.
            if (texture && sprite->getTexture() == texture) return item;
        }
        // Something is worn but matches no item. The separate answer keeps a wrong picture from
        // being mistaken for an empty place.
        return "?";
    }

    /// Picks (kind, index) as the popup does: opens the kind's popup, then reports the cell.
    void pick(DressUpScene* scene, const std::string& kind, int index) {
        // Finds the position of `kind` in the scene's own name table, since the click handler
        // takes an index. An unknown kind stops at kKindCount and fails the assertion below. A
        // failed ASSERT leaves this helper only; the calling test carries on.
        int kindIndex = 0;
        while (kindIndex < DressUpScene::kKindCount && kind != DressUpScene::typeName[kindIndex]) ++kindIndex;
        ASSERT_LT(kindIndex, DressUpScene::kKindCount) << kind;
        scene->_onKindClicked(0, nullptr, kindIndex);
        ASSERT_NE(scene->getSelectLayer(), nullptr);
        // Reports a zero-based cell, so index 2 of "top" puts on top_3. The popup has to be open
        // first, as it would be when a player picks.
        scene->_onItemPicked(kind, index);
        runFrames(1);
    }

    // Hands the real button with this tag to the scene's handler, without a touch.
    void press(DressUpScene* scene, int tag) { scene->_onButtonsClicked(scene->getButtonsLayer()->getButton(tag)); }
};

} // namespace

TEST_F(DressUpSceneTest, TakesTheModelOverFromTheMakeUpStage) {
    ModelRole* model = madeUpModel();
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getModel(), model);
    EXPECT_EQ(model->getParent(), scene);
    EXPECT_EQ(model->getLocalZOrder(), DressUpScene::kModelZOrder);
    // A model taken over is moved down by 70. The next test shows that a model the scene makes
    // itself stays at (0, 0).
    EXPECT_EQ(model->getPosition(), engine::Vec2(0, -70));
    EXPECT_NE(model->getChildByName("render_face"), nullptr);
    EXPECT_EQ(worn(model, "shoes"), "shoes_2");

    engine::Node* background = scene->getChildByName("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(scene->getButtonsLayer()->getLocalZOrder(), ButtonsLayer::kZOrder);
    EXPECT_EQ(ads.count("visible 2720 on"), 1);
}

TEST_F(DressUpSceneTest, WithoutAModelANewOneIsMadeAndRegistered) {
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getModel(), nullptr);
    EXPECT_EQ(GameController::getInstance()->getModelRole(), scene->getModel());
    EXPECT_EQ(scene->getModel()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(worn(scene->getModel(), "top"), "top_5");
    EXPECT_EQ(worn(scene->getModel(), "bottom"), "bottom_5");
}

TEST_F(DressUpSceneTest, TheStripHoldsTheNineKindsAndATapOpensThatKindsPopup) {
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    kids::KDGridView* strip = scene->getBottomMenu();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), DressUpScene::kStripZOrder);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(320, 100));
    EXPECT_EQ(strip->getDirection(), kids::KDScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(strip->getAdapter()->getCount(), DressUpScene::kKindCount);

    // The first cell, tapped where it shows on screen.
    engine::Node* first = strip->getCellMenu()->getChildren().front();
    tap(centreOf(first));
    runFrames(1);
    SelectLayerDressUp* popup = scene->getSelectLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getShownType(), "hair");
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), DressUpScene::kPopupZOrder);
    // `rfind(prefix, 0) == 0` asks whether the name starts with the prefix, so the rest of the
    // file name is left open.
    EXPECT_EQ(sound().getPlayingEffects().back().filename.rfind("select_filtericon", 0), 0u);

    // Closed without a pick: the popup removes itself and the scene forgets it.
    scene->_onItemPicked("close", -1);
    EXPECT_EQ(scene->getSelectLayer(), nullptr);

    // Goes through the whole strip. `dismiss` takes the popup off, and the "close" report makes
    // the scene drop its pointer, so the next round starts without an open popup.
    for (int i = 0; i < DressUpScene::kKindCount; ++i) {
        scene->_onKindClicked(0, nullptr, i);
        ASSERT_NE(scene->getSelectLayer(), nullptr) << i;
        EXPECT_EQ(scene->getSelectLayer()->getShownType(), DressUpScene::typeName[i]);
        scene->getSelectLayer()->dismiss();
        scene->_onItemPicked("close", -1);
    }
}

TEST_F(DressUpSceneTest, AnOpenPopupOwnsTheTouchesOnItsPanelOverTheStrip) {
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    engine::Node* first = scene->getBottomMenu()->getCellMenu()->getChildren().front();
    tap(centreOf(first));
    runFrames(1);
    SelectLayerDressUp* popup = scene->getSelectLayer();
    ASSERT_NE(popup, nullptr);
    // The panel's lowest rows lie over the strip's top: a tap there opens nothing more.
    const engine::Node* panel = popup->getChildByName(SelectLayerBase::kPanelName);
    ASSERT_NE(panel, nullptr);
    const float panelBottom = panel->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const engine::Rect stripBox = scene->getBottomMenu()->getBoundingBox();
    // Precondition for the taps below: panel and strip must overlap. If a layout change pulled
    // them apart, the taps would no longer test which of them wins.
    ASSERT_LT(panelBottom, stripBox.getMaxY());
    // One unit inside the lower and upper ends of the overlap, at the x of the first kind's cell,
    // where the strip would react if the popup let the touch through.
    for (float y : {panelBottom + 1, stripBox.getMaxY() - 1}) {
        tap(engine::Vec2(centreOf(first).x, y));
        runFrames(1);
    }
    int popups = 0;
    // Counted by base class among the scene's children, because a second popup might be added
    // without the scene's pointer showing it.
    for (engine::Node* child : scene->getChildren()) popups += dynamic_cast<SelectLayerBase*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(scene->getSelectLayer(), popup);
}

TEST_F(DressUpSceneTest, DressAndTopAndBottomExcludeEachOther) {
    struct Pick {
        const char* kind;
        int index;
    };
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        const char* top;
        const char* bottom;
        const char* dress;
    };
    // Indices count from 0 and item names from 1. In the first case index 2 puts on top_3, then
    // index 1 puts on dress_2 and takes top and bottom off, then index 4 puts on bottom_5, which
    // removes the dress and brings back the remembered top_3. A half that was never picked comes
    // back as the default, top_5 or bottom_5.
    const std::vector<Case> cases = {
        {"top 3, dress 2, bottom 5: the dress goes, top 3 comes back",
         {{"top", 2}, {"dress", 1}, {"bottom", 4}},
         "top_3",
         "bottom_5",
         ""},
        {"a dress, then top 2: the remembered (default) bottom comes back",
         {{"dress", 0}, {"top", 1}},
         "top_2",
         "bottom_5",
         ""},
        {"bottom 3, dress 4: both off", {{"bottom", 2}, {"dress", 3}}, "", "", "dress_4"},
        {"bottom 3, dress 4, top 1: bottom 3 remembered",
         {{"bottom", 2}, {"dress", 3}, {"top", 0}},
         "top_1",
         "bottom_3",
         ""},
        {"a second dress replaces the first", {{"dress", 0}, {"dress", 6}}, "", "", "dress_7"},
    };
    for (const Case& c : cases) {
        // Without a registered model the scene makes a new one in default clothes. Otherwise the
        // clothes and remembered items of the previous case would carry over.
        GameController::getInstance()->setModel(nullptr);
        DressUpScene* scene = openDressUp();
        ASSERT_NE(scene, nullptr);
        for (const Pick& p : c.picks) pick(scene, p.kind, p.index);
        ModelRole* model = scene->getModel();
        EXPECT_EQ(worn(model, "top"), c.top) << c.what;
        EXPECT_EQ(worn(model, "bottom"), c.bottom) << c.what;
        EXPECT_EQ(worn(model, "dress"), c.dress) << c.what;
        EXPECT_EQ(scene->getSelectLayer(), nullptr) << "a pick closes the popup";
        // The last child is the topmost, so finding the buttons layer there means no popup lies
        // above it.
        EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), ButtonsLayer::kZOrder) << "no popup left";
    }
}

TEST_F(DressUpSceneTest, OtherKindsAreOnlyPutOn) {
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    // Cleared so that the "not found" check below speaks for these two picks alone.
    clearLog();
    // Index 6 gives shoes_7 and index 3 gives hair_4. Neither kind takes part in the dress rule,
    // so the default top_5 and bottom_5 must stay on.
    pick(scene, "shoes", 6);
    pick(scene, "hair", 3);
    ModelRole* model = scene->getModel();
    EXPECT_EQ(worn(model, "shoes"), "shoes_7");
    EXPECT_EQ(worn(model, "hair"), "hair_4");
    EXPECT_EQ(worn(model, "top"), "top_5");
    EXPECT_EQ(worn(model, "bottom"), "bottom_5");
    EXPECT_FALSE(logContains("not found"));
    EXPECT_EQ(sound().getPlayingEffects().back().filename.rfind("model_voice_", 0), 0u);
}

TEST_F(DressUpSceneTest, PreviousClearsTheMakeUpAndOpensTheMakeUpScene) {
    ModelRole* model = madeUpModel();
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    int makeUpScenes = 0;
    // Stands in for the make-up scene and counts how often it is built. It holds a reference to a
    // local of this test, which is why TearDown removes it.
    GameController::getInstance()->setSceneFactory(GameController::SceneId::MakeUp, [&makeUpScenes] {
        ++makeUpScenes;
        return engine::Scene::create();
    });
    press(scene, TAG_BUTTONS_PREVIOUS);
    // The new scene is built during the press itself, before another frame runs. The model's
    // layers are also checked at this point, while the actual scene change needs the frame run
    // further down.
    EXPECT_EQ(makeUpScenes, 1);
    // Back in the spa stage: no snapshot, no clothes, no make-up layers; the spa's layers are back.
    for (const char* gone : {"render_face", "top", "bottom", "shoes", "blush", "lip"}) {
        EXPECT_EQ(model->getChildByName(gone), nullptr) << gone;
    }
    EXPECT_NE(model->getChildByName("render_dirty"), nullptr);
    runFrames(1);
    EXPECT_EQ(runningLayer<DressUpScene>(), nullptr);
}

TEST_F(DressUpSceneTest, TheResetDialogIsForgottenWhenTheSceneLeaves) {
    madeUpModel();
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    press(scene, TAG_BUTTONS_RESET);
    ASSERT_NE(scene->getCurrentDialog(), nullptr);
    // The scene may be freed once another one replaces it, so a plain pointer could not be asked
    // afterwards. Either outcome passes: the scene is gone, or it is still there and holds no
    // dialog.
    const engine::WeakRef<DressUpScene> watched = scene;
    runScene(); // the scene and its open dialog go
    runFrames(1);
    EXPECT_TRUE(!watched || !watched->getCurrentDialog());
}

TEST_F(DressUpSceneTest, YesOnResetTakesTheClothesOffAndKeepsMakeUpAndScene) {
    madeUpModel();
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    ModelRole* model = scene->getModel();
    // Kept to compare addresses after the reset: the made-up face must be the same node, not one
    // built again.
    engine::Node* face = model->getChildByName("render_face");
    pick(scene, "dress", 2);
    pick(scene, "necklace", 0);

    struct Case {
        int answer;
        const char* dress;
        const char* shoes;
    };
    // No comes first because it must change nothing, which leaves the same scene ready for Yes.
    // Yes takes off dress_3 and swaps shoes_2 for shoes_4.
    for (const Case& c : {Case{kids::KDDialog::kNegativeTag, "dress_3", "shoes_2"},
                          Case{kids::KDDialog::kPositiveTag, "", "shoes_4"}}) {
        press(scene, TAG_BUTTONS_RESET);
        kids::KDDialog* dialog = scene->getCurrentDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(logContains("KDDialog::show9 \"Are you sure you want to reset and start over?\""));
        // The dialog gets 0.35 s before its button is tapped and 0.5 s to finish closing. Only
        // then are the scene's dialog pointer and the clothes checked.
        runFor(0.35);
        tap(centreOf(dialog->getMenu()->getChildByTag(c.answer)));
        runFor(0.5);
        EXPECT_EQ(scene->getCurrentDialog(), nullptr);
        EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_common1.mp3");
        EXPECT_EQ(worn(model, "dress"), c.dress) << c.answer;
        EXPECT_EQ(worn(model, "shoes"), c.shoes) << c.answer;
        EXPECT_EQ(runningLayer<DressUpScene>(), scene) << "the scene is not rebuilt";
        EXPECT_EQ(model->getChildByName("render_face"), face) << "the made-up face stays";
    }
    // State after Yes: the picked necklace is gone, and the top and bottom that the dress had
    // replaced are back as the defaults.
    EXPECT_EQ(worn(model, "necklace"), "");
    EXPECT_EQ(worn(model, "top"), "top_5");
    EXPECT_EQ(worn(model, "bottom"), "bottom_5");
}

TEST_F(DressUpSceneTest, NextPushesAShareSceneWithOnlyBackgroundAndModel) {
    DressUpScene* scene = openDressUp();
    ASSERT_NE(scene, nullptr);
    // Even with a popup open the picture holds neither it, the strip nor the buttons.
    scene->_onKindClicked(0, nullptr, 2);
    ASSERT_NE(scene->getSelectLayer(), nullptr);

    engine::RenderTexture* picture = scene->capturePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 640);
    EXPECT_EQ(picture->getPixelsHigh(), 960);
    engine::Image* shot = picture->newImage();

    // What background and model alone look like.
    engine::RenderTexture* expected = engine::RenderTexture::create(640, 960);
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    // Builds the reference by drawing just two nodes, the background first so that the model lies
    // over it. The identity transform stands for a parent at the origin, so both keep the
    // positions they have in the scene.
    expected->begin(renderer);
    scene->getChildByName("background")->visit(*renderer, engine::AffineTransform::identity());
    scene->getModel()->visit(*renderer, engine::AffineTransform::identity());
    expected->end();
    engine::Image* reference = expected->newImage();

    int differing = 0;
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 640; x += 4) {
            // Every fourth pixel in both directions is compared, 160 x 240 = 38,400 samples. Alpha
            // is left out, since only the visible colours matter.
            const engine::Color4B a = shot->getPixel(x, y), b = reference->getPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // And the model is in it: her body differs from the bare background.
    engine::RenderTexture* bare = engine::RenderTexture::create(640, 960);
    bare->begin(renderer);
    scene->getChildByName("background")->visit(*renderer, engine::AffineTransform::identity());
    bare->end();
    engine::Image* background = bare->newImage();
    int model = 0;
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 640; x += 4) {
            const engine::Color4B a = shot->getPixel(x, y), b = background->getPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++model;
        }
    }
    EXPECT_GT(model, 1000);
    // `newImage` hands over images that the caller has to release, so the three are let go here
    // once the last comparison is done.
    shot->release();
    reference->release();
    background->release();

    scene->getSelectLayer()->dismiss();
    scene->_onItemPicked("close", -1);
    press(scene, TAG_BUTTONS_NEXT);
    runFrames(1);
    EXPECT_NE(runningLayer<ShareScene>(), nullptr);
    // Two scenes on the stack show that the share scene was pushed and did not replace this one.
    // That is also why `scene` can still be used after Back.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    runningLayer<ShareScene>()->_onButtonsClicked(
        runningLayer<ShareScene>()->getMainMenu()->getChildByTag(TAG_SHARE_BACK));
    runFrames(1);
    EXPECT_EQ(runningLayer<DressUpScene>(), scene) << "the dress-up scene stayed below and is back";
    // She must be a child of this scene after the return, or the scene would come back without
    // her.
    EXPECT_EQ(scene->getModel()->getParent(), scene);
}
