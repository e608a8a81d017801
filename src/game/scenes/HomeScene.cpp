/*
 * Runs the title screen: its music, its buttons and the question asked before leaving the game.
 * Play builds the role selection scene, marks its layer and hands the scene to GameController. The
 * back key opens a dialog whose answers return through the two dialog handlers. m_exitDialog ties
 * these together: while it is set, another back press opens nothing.
 */
#include "game/scenes/HomeScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/AdsService.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/app/GameController.h"
#include "game/app/ScreenPlaces.h"
#include "game/app/TextKeys.h"
#include "game/scenes/RoleSelectScene.h"

using kids::CFVec2;
using kids::SCREEN_SIZE;

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeScene* layer = create()) scene->addChild(layer, 0, 0);
    return scene;
}

HomeScene* HomeScene::create() { return engine::create<HomeScene>(); }

bool HomeScene::init() {
    if (!initWithBackground("bg_home.jpg")) return false;
    using salon::screen_places::kHomeCornerInset;
    using salon::screen_places::kPlay;
    initButtons({kPlay.picture, "home_btn_more.png", "", "", ""},
                {CFVec2(kPlay.x, kPlay.y, false, true),
                 CFVec2(SCREEN_SIZE.width - kHomeCornerInset, kHomeCornerInset, false, false)});
    // Uses the same inset as the second button, but from the left edge instead of the right, so
    // the two corners mirror each other.
    initSoundMuteButton("home_btn_music_on.png", "home_btn_music_off.png",
                        CFVec2(kHomeCornerInset, kHomeCornerInset, false, false));
    return true;
}

void HomeScene::onEnter() {
    kids::KDAudioPlayer::getInstance()->playBackGroundMusic(kMusic);
    engine::log("HomeScene: music %s", kMusic);
    kids::AdsService::get().setVisible(kids::AdKind::Banner, false);
    // Play clears firstTimeHome, so the ad layer is skipped on the first visit and shown on a
    // return after Play.
    if (!GameController::getInstance()->firstTimeHome) AdsLoadingLayer::showLoading(true, nullptr, 0);
    HomeLayerBase::onEnter();
}

void HomeScene::onExit() {
    if (m_exitDialog && m_exitDialog->getParent() == this) m_exitDialog.reset();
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
        // Created and entered in two steps so that setPlay reaches the layer before the scene
        // starts. The layer is expected as child 0; if another type is there, the scene is entered
        // without the mark. A null scene leaves the player on the home screen.
        engine::Scene* scene = controller->createScene(GameController::SceneId::RoleSelect);
        if (!scene) break;
        if (!scene->getChildren().empty()) {
            if (auto* layer = dynamic_cast<RoleSelectScene*>(scene->getChildren()[0])) layer->setPlay(true);
        }
        controller->enterScene(scene);
        break;
    }
    case TAG_HOME_BUTTON_2:
    // Only the click sound is added for these two; the base handler has already had the tap.
    case TAG_HOME_BUTTON_MUSIC: kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3"); break;
    default: break;
    }
}

bool HomeScene::onKeyReleased() {
    if (m_exitDialog) return false;
    m_exitDialog = showQuestion(salon::textkey::kExitGame, kExitText);
    if (m_exitDialog) {
        m_exitDialog->setTag(0);
        m_exitDialog->setDelegate(this);
        // A second back press leaves the exit question open (this layer's own rule).
        m_exitDialog->setBackKeyForOwner(true);
    }
    return false;
}

void HomeScene::onNegativeClicked(kids::KDDialog*) { m_exitDialog.reset(); }

void HomeScene::onPositiveClicked(kids::KDDialog*) {
    m_exitDialog.reset();
    kids::CFSystemFunction system;
    // The session is ended before the director is told to stop, while the engine is still running.
    system.endSession();
    engine::Director::getInstance()->end();
}
