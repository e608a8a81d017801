/*
 * Runs the title screen and the question that guards leaving the game. init() lays out the
 * buttons, and onEnter() starts the music, hides the banner and may show the loading advert. Play
 * clears the controller's firstTimeHome flag, so the advert appears on later visits but not on the
 * first. The exit question is tracked by a file-wide pointer that blocks a second question until
 * it is answered or the layer exits.
 */
#include "game/scenes/HomeScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/scenes/RoleSelectScene.h"
#include "framework/bridge/AdsService.h"

using kids::CFVec2;
using kids::SCREEN_SIZE;

namespace {
kids::KDDialog* s_exitDialog = nullptr;
} // namespace

kids::KDDialog* HomeScene::getExitDialog() { return s_exitDialog; }

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeScene* layer = create()) scene->addChild(layer, 0, 0);
    return scene;
}

HomeScene* HomeScene::create() {
    HomeScene* layer = new HomeScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HomeScene::init() {
    if (!initWithBackground("bg_home.jpg")) return false;
    // Two of the five picture slots are filled, and two positions are given to match. The second
    // button mirrors the music switch: on a screen 640 wide it sits at x = 542.5, the switch at
    // 97.5, both at the same height.
    initButtons({"home_btn_play.png", "home_btn_more.png", "", "", ""},
                {CFVec2(319, 322, false, true), CFVec2(SCREEN_SIZE.width - 97.5f, 97.5f, false, false)});
    initSoundMuteButton("home_btn_music_on.png", "home_btn_music_off.png", CFVec2(97.5f, 97.5f, false, false));
    return true;
}

void HomeScene::onEnter() {
    kids::KDAudioPlayer::getInstance()->playBackGroundMusic(kMusic);
    engine::log("HomeScene: music %s", kMusic);
    kids::AdsService::get().setVisible(kids::AdKind::Banner, false);
    // firstTimeHome turns false when Play is pressed, so this branch is skipped until the player
    // has left this screen that way once.
    if (!GameController::getInstance()->firstTimeHome) AdsLoadingLayer::showLoading(true, nullptr, 0);
    HomeLayerBase::onEnter();
}

void HomeScene::onExit() {
    // The parent check keeps a leaving instance from clearing a dialog that belongs to another
    // home layer.
    if (s_exitDialog && s_exitDialog->getParent() == this) s_exitDialog = nullptr;
    HomeLayerBase::onExit();
}

void HomeScene::onBottonClicked(engine::Ref* sender) {
    HomeLayerBase::onBottonClicked(sender);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case TAG_HOME_BUTTON_1: {
        GameController* controller = GameController::getInstance();
        controller->firstTimeHome = false;
        kids::KDAudioPlayer::getInstance()->playEffect("button_play.mp3");
        engine::Scene* scene = RoleSelectScene::createScene();
        // The emptiness check guards the [0] access, since a scene may come back without its
        // layer. The play flag is set before the scene is entered; without a matching layer the
        // scene is entered unflagged.
        if (!scene->getChildren().empty()) {
            if (auto* layer = dynamic_cast<RoleSelectScene*>(scene->getChildren()[0])) layer->setPlay(true);
        }
        controller->enterScene(scene);
        break;
    }
    case TAG_HOME_BUTTON_2:
    case TAG_HOME_BUTTON_MUSIC: kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3"); break;
    default: break;
    }
}

bool HomeScene::onKeyReleased() {
    if (s_exitDialog) return false;
    s_exitDialog = showQuestion(salon::textkey::kExitGame, kExitText);
    if (s_exitDialog) {
        s_exitDialog->setTag(0);
        s_exitDialog->setDelegate(this);
        // A second back press leaves the exit question open (this layer's own rule).
        s_exitDialog->setBackKeyForOwner(true);
    }
    return false;
}

void HomeScene::onNegativeClicked(kids::KDDialog*) { s_exitDialog = nullptr; }

void HomeScene::onPositiveClicked(kids::KDDialog*) {
    // The pointer is cleared and the session ended before the director is told to stop, while the
    // services are still up.
    s_exitDialog = nullptr;
    kids::CFSystemFunction system;
    system.endSession();
    engine::Director::getInstance()->end();
}
