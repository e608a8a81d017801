#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/RoleSelectScene.h"

#include "engine/core/UserDefault.h"
#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/widgets/KDRectMenu.h"
#include "game/app/GameFixture.h"
#include "game/layers/ButtonsLayer.h"

#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Helpers that find buttons and models by tag. The casts give nullptr when the child is missing or
// of another type, so a test that uses the result needs the tag to exist.
class FrontEndScenesTest : public testsupport::GameFixture {
protected:
    HomeScene* showHome() {
        runScene(HomeScene::createScene());
        return runningLayer<HomeScene>();
    }
    engine::MenuItemSprite* homeButton(HomeScene* home, int tag) {
        return dynamic_cast<engine::MenuItemSprite*>(home->getMenu()->getChildByTag(tag));
    }
    engine::MenuItemSprite* model(RoleSelectScene* select, int tag) {
        return dynamic_cast<engine::MenuItemSprite*>(select->getModelMenu()->getChildByTag(tag));
    }
    void tapDialogButton(kids::KDDialog* dialog, int tag) { tap(centreOf(dialog->getMenu()->getChildByTag(tag))); }
};

} // namespace

// --- loading ---

TEST_F(FrontEndScenesTest, LoadingPictureFillsATallScreenThenHomeFollows) {
    // The screen size is set before the scene is created, because the layout is worked out from
    // it.
    setScreen(720, 1280);
    runScene(LoadingScene::createScene());
    LoadingScene* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(loading->getChildren().front());
    ASSERT_NE(picture, nullptr);
    // The width is fitted to 640 units, so the scale is 640 / 720 and the height becomes 1280 x
    // 640 / 720 = 1137.78. The picture is centred, which puts its y at half of that, 568.89.
    EXPECT_NEAR(picture->getContentSize().width * picture->getScaleX(), 640.0f, 1e-3);
    EXPECT_NEAR(picture->getContentSize().height * picture->getScaleY(), 1137.78f, 1e-2);
    EXPECT_NEAR(picture->getPositionY(), 568.89f, 1e-2);

    pressBack(); // not a game layer: the back key does nothing here
    EXPECT_FALSE(logContains("LayerBase::onKeyReleased"));
    // Brackets the delay: still loading after 2.4 s, home after 2.55 s.
    runFor(2.4);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    runFor(0.15);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

// --- home ---

TEST_F(FrontEndScenesTest, HomeButtonsOnATallScreen) {
    setScreen(1200, 1920);
    HomeScene* home = showHome();
    ASSERT_NE(home, nullptr);
    struct Case {
        int tag;
        engine::Vec2 position;
    };
    // The second button and the music button mirror each other across the 640 wide layout: 640 -
    // 97.5 = 542.5, both at the same height.
    for (const Case& c : {Case{TAG_HOME_BUTTON_1, {319, 354}}, Case{TAG_HOME_BUTTON_2, {542.5f, 97.5f}},
                          Case{TAG_HOME_BUTTON_MUSIC, {97.5f, 97.5f}}}) {
        ASSERT_NE(homeButton(home, c.tag), nullptr) << c.tag;
        EXPECT_EQ(homeButton(home, c.tag)->getPosition(), c.position) << c.tag;
    }
    EXPECT_EQ(home->getMenu()->getChildrenCount(), 3u);
    EXPECT_EQ(home->getParent()->getChildByTag(0), home);
}

TEST_F(FrontEndScenesTest, HomeStartsTheThemeAndShowsTheStoredSoundSwitch) {
    // Stores "off" first, so the off picture below can only come from the setting that was read
    // back and not from a default of "on".
    kids::KDGameControllerBase::getInstance()->setSoundState(false);
    // As after a restart: the settings are read again from their file.
    engine::UserDefault::setFilePath(tempDir() + "settings.txt");
    HomeScene* home = showHome();
    EXPECT_EQ(sound().getMusicFile(), "main.mp3");
    EXPECT_TRUE(sound().isMusicLooping());
    EXPECT_EQ(ads.count("visible 2720 off"), 1);
    EXPECT_TRUE(shows(homeButton(home, TAG_HOME_BUTTON_MUSIC), "home_btn_music_off.png"));
    // The tap flips the switch from off to on, and the picture has to follow at once, without the
    // scene being opened again.
    tap(centreOf(homeButton(home, TAG_HOME_BUTTON_MUSIC)));
    EXPECT_TRUE(kids::KDGameControllerBase::getInstance()->getSoundState());
    EXPECT_TRUE(shows(homeButton(home, TAG_HOME_BUTTON_MUSIC), "home_btn_music_on.png"));
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_common1.mp3");
}

TEST_F(FrontEndScenesTest, PlayOpensModelSelectAndTheReturnHomeAsksForAnAd) {
    HomeScene* home = showHome();
    runFrames(2);
    EXPECT_EQ(ads.count("show 2723"), 0); // the first visit shows nothing

    tap(centreOf(homeButton(home, TAG_HOME_BUTTON_1)));
    EXPECT_FALSE(GameController::getInstance()->firstTimeHome);
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_play.mp3");
    runFrames(1);
    RoleSelectScene* select = runningLayer<RoleSelectScene>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isPlay());
    runFrames(2);
    // Arriving from Play asks for the ad. The count adds up over the test, so the return to home
    // further down makes it 2.
    EXPECT_EQ(ads.count("show 2723"), 1);
    ads.notifyLoadFailed(kids::AdKind::CrossPromotion); // the overlay goes

    runFor(0.5);
    tap(centreOf(select->getButtonMenu()->getChildByTag(TAG_BUTTONS_PREVIOUS)));
    runFrames(1);
    home = runningLayer<HomeScene>();
    ASSERT_NE(home, nullptr);
    runFrames(2);
    EXPECT_EQ(ads.count("show 2723"), 2);

    runFor(0.5);
    tap(centreOf(homeButton(home, TAG_HOME_BUTTON_1)));
    EXPECT_FALSE(GameController::getInstance()->firstTimeHome);
}

TEST_F(FrontEndScenesTest, ExitDialogOpensOnceNoClosesYesEndsTheGame) {
    HomeScene* home = showHome();
    pressBack();
    kids::KDDialog* dialog = home->getExitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), 0);
    EXPECT_EQ(dialog->getMessageLabel()->getString(), " Are you sure you want to exit the game?");
    runFor(0.3);
    // On home a second back press leaves the open dialog alone: same object, and still one among
    // the children. On model select the second press closes it instead.
    pressBack();
    EXPECT_EQ(home->getExitDialog(), dialog);
    size_t dialogs = 0;
    for (engine::Node* child : home->getChildren()) dialogs += dynamic_cast<kids::KDDialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1u);

    tapDialogButton(dialog, kids::KDDialog::kNegativeTag);
    // The scene's pointer is cleared once the dialog has closed, which is what allows the next
    // back press to open a new one.
    runFor(0.45);
    EXPECT_EQ(home->getExitDialog(), nullptr);
    pressBack();
    kids::KDDialog* second = home->getExitDialog();
    ASSERT_NE(second, nullptr);
    runFor(0.3);
    tapDialogButton(second, kids::KDDialog::kPositiveTag);
    runFor(0.45);
    EXPECT_TRUE(logContains("virtual void CFSystemFunction::endSession()"));
    // Ending the session takes effect with the next frame, so the director is asked after it.
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

// --- model select ---

TEST_F(FrontEndScenesTest, ModelsAreStackedWithModelOneInFront) {
    runScene(RoleSelectScene::createScene());
    RoleSelectScene* select = runningLayer<RoleSelectScene>();
    ASSERT_NE(select, nullptr);
    std::vector<int> order;
    for (engine::Node* child : select->getModelMenu()->getChildren()) order.push_back(child->getTag());
    // Children are listed from back to front, so 4352 at the end is drawn over the others.
    EXPECT_EQ(order, (std::vector<int>{4354, 4353, 4355, 4352}));
    EXPECT_EQ(select->getModelMenu()->getLocalZOrder(), 100);
    EXPECT_EQ(select->getButtonMenu()->getLocalZOrder(), 200);
    EXPECT_EQ(model(select, 4353)->getPosition(), engine::Vec2(474, 312));
    EXPECT_FALSE(select->isPlay());
    runFrames(2);
    EXPECT_EQ(ads.count("show 2723"), 0); // not from Play: no ad
}

TEST_F(FrontEndScenesTest, ATappedModelOpensTheSpaWithHerIdFromTheTag) {
    struct Case {
        engine::Vec2 at;
        int id;
    };
    // Plain 120 x 300 pictures; each point lies on one model only.
    const Case cases[] = {{{500, 312}, 1}, {{150, 303}, 3}, {{278, 520}, 2}, {{353, 120}, 0}};
    // The id is the tag less 4352. The model tagged 4353 stands at x 474 and is 120 wide, covering
    // 414 to 534, so the tap at x 500 hits it and gives id 1.
    for (const Case& c : cases) {
        int spas = 0;
        GameController::getInstance()->setSceneFactory(GameController::SceneId::Spa, [&spas] {
            ++spas;
            return engine::Scene::create();
        });
        runScene(RoleSelectScene::createScene());
        RoleSelectScene* select = runningLayer<RoleSelectScene>();
        tap(c.at);
        // The first tap has already started a selection, so this one must change neither the id
        // nor the number of spas built. In the first case it falls on the same model again.
        tap({500, 312}); // a second, quick tap on another model does not count
        EXPECT_TRUE(select->isSelecting());
        EXPECT_EQ(sound().getPlayingEffects().back().filename, "bigstars.mp3");
        EXPECT_TRUE(logContains("_onRoleSelected init -----------1"));
        // The spa is built after a short delay: not yet at 0.05 s, but exactly once by 0.15 s.
        runFor(0.05);
        EXPECT_EQ(spas, 0);
        runFor(0.1);
        EXPECT_EQ(spas, 1) << c.at.x;
        EXPECT_EQ(GameController::getInstance()->getCurrentRoleID(), c.id) << c.at.x;
        runFrames(1);
        EXPECT_EQ(runningLayer<RoleSelectScene>(), nullptr);
    }
}

TEST_F(FrontEndScenesTest, WithoutASpaTheModelSelectStays) {
    runScene(RoleSelectScene::createScene());
    tap({500, 312});
    runFor(0.2);
    EXPECT_TRUE(logContains("GameController: the spa scene could not be built; staying here"));
    EXPECT_NE(runningLayer<RoleSelectScene>(), nullptr);
    // The role is stored even though the scene change failed, so the id alone does not prove that
    // the spa opened.
    EXPECT_EQ(GameController::getInstance()->getCurrentRoleID(), 1);
}

TEST_F(FrontEndScenesTest, BackOnModelSelectAsksToReturnToTheMainMenu) {
    runScene(RoleSelectScene::createScene());
    pressBack();
    kids::KDDialog* dialog = backKeyDialog();
    ASSERT_NE(dialog, nullptr);
    runFor(0.3);
    // With the dialog open, a second back press closes it and stays on model select; it does not
    // count as a Yes.
    pressBack();
    runFor(0.45);
    EXPECT_EQ(backKeyDialog(), nullptr);
    EXPECT_NE(runningLayer<RoleSelectScene>(), nullptr);

    pressBack();
    runFor(0.3);
    // The dialog is fetched anew, because the first one has closed and its pointer must not be
    // used again.
    tapDialogButton(backKeyDialog(), kids::KDDialog::kPositiveTag);
    runFor(0.45);
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

// A language's dialog texts come from the table in its folder; a key it lacks stays English.
TEST_F(FrontEndScenesTest, ExitDialogSpeaksTheTableLanguageAndFallsBackPerKey) {
    std::filesystem::create_directories(resourceDir() + "res-normal-fr/ui/public");
    // The stream is a temporary that closes at the end of this statement, so the table is
    // completely written before a scene reads it. It has no "no" row on purpose, which gives the
    // fallback something to do.
    std::ofstream(resourceDir() + "res-normal-fr/ui/public/dialog_texts.csv")
        << "key,text\nexit_game,\"Tu veux vraiment quitter le jeu ?\"\nyes,\"OUI\"\n";
    // The French folder comes first, so its table is found before the default one.
    engine::FileUtils::getInstance()->setSearchPaths({"res-normal-fr/ui/public", "res-normal/ui/public"});
    HomeScene* home = showHome();
    pressBack();
    kids::KDDialog* dialog = home->getExitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Tu veux vraiment quitter le jeu ?");
    EXPECT_EQ(dialog->getPositiveLabel()->getString(), "OUI");
    EXPECT_EQ(dialog->getNegativeLabel()->getString(), "NO");
    runFor(0.3);
    tapDialogButton(dialog, kids::KDDialog::kNegativeTag);
    runFor(0.45);
    pressBack(); // a second question finds the same gap and says nothing more
    ASSERT_NE(home->getExitDialog(), nullptr);
    const auto& log = logLines();
    // `find(...) == 0` counts lines that start with the message. Two dialogs have met the missing
    // key by now, yet it may be reported only once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("KDTextTable: no text \"no\"") == 0; }),
              1);
}
