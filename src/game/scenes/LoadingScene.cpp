/*
 * Covers the start of the game with one picture and two one-shot timers set in init: the album
 * read-ahead at 0.5 s, then the change to the home scene at 2.5 s.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/CFSystemFunction.h"
#include "game/album/AlbumLayer.h"
#include "game/app/GameController.h"

engine::Scene* LoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

LoadingScene* LoadingScene::create() { return engine::create<LoadingScene>(); }

engine::Sprite* LoadingScene::createFullScreenPicture() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    if (!picture) {
        picture = engine::Sprite::create();
        picture->setContentSize(win);
    }
    const engine::Size own = picture->getContentSize();
    // Guards the divisions below against a picture without size. Each axis is scaled by itself: a
    // 640 x 1136 picture in a 1280 x 1136 window gets 2 and 1, so it fills the window but loses
    // its proportions. The empty replacement sprite already has the window's size and gets 1 and
    // 1.
    if (own.width > 0 && own.height > 0) {
        picture->setScale(win.width / own.width, win.height / own.height);
    }
    picture->setPosition(win.width * 0.5f, win.height * 0.5f);
    return picture;
}

bool LoadingScene::init() {
    if (!engine::Layer::init()) return false;
    addChild(createFullScreenPicture());
    scheduleOnce(schedule_selector(LoadingScene::endLoading), kLoadingSeconds);
    scheduleOnce(
        [](float) {
            kids::CFSystemFunction system;
            AlbumLayer::readAhead(system);
        },
        kAlbumReadAheadSeconds, "album-read-ahead");
    return true;
}

void LoadingScene::endLoading(float) { GameController::getInstance()->enterSceneById(GameController::SceneId::Home); }
