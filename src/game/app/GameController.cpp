/*
 * Builds the game's scenes and switches between them. A change runs from enterSceneById through
 * the ScreenGate to enterNow, which has createScene build the scene and enters it only if that
 * worked, so a failure leaves the current scene running. The share scene goes another way, pushed
 * over the running scene and popped again. The controller also holds the model role and the album
 * listing that outlast single scenes.
 */
#include "game/app/GameController.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "framework/bridge/ScreenGate.h"
#include "game/album/AlbumListing.h"
#include "game/model/ModelRole.h"
#include "game/scenes/DressUpScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MakeUpScene.h"
#include "game/scenes/RoleSelectScene.h"
#include "game/scenes/SpaScene.h"

#include <memory>

GameController* GameController::getInstance() {
    static GameController* instance = new GameController();
    // Set again on every call. The lambda needs no capture because instance is a static local.
    kids::KDGameControllerBase::m_fEnterHomeScene = [] { instance->enterHomeScene(); };
    return instance;
}

GameController::~GameController() {
    kids::KDGameControllerBase::m_fEnterHomeScene = nullptr;
    foamBubbles.clear();
}

void GameController::setModel(ModelRole* role) { modelRole = role; }

const std::shared_ptr<AlbumListing>& GameController::getAlbumListing() {
    // Made on first use; later callers share the same listing, so what it has read is kept between
    // album openings.
    if (!m_albumListing) m_albumListing = std::make_shared<AlbumListing>();
    return m_albumListing;
}

void GameController::enterHomeScene() {
    engine::log("*************GameController::enterHomeScene()**************");
    enterSceneById(SceneId::Home);
}

const char* GameController::sceneName(SceneId id) {
    switch (id) {
    case SceneId::Loading: return "loading";
    case SceneId::Home: return "home";
    case SceneId::RoleSelect: return "model select";
    case SceneId::Spa: return "spa";
    case SceneId::MakeUp: return "make-up";
    case SceneId::DressUp: return "dress-up";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "?";
}

void GameController::setSceneFactory(SceneId id, SceneFactory factory) {
    if (factory) {
        m_standIns[id] = std::move(factory);
    } else {
        // An empty factory takes the registered one away, and createScene goes back to buildScene
        // for that id.
        m_standIns.erase(id);
    }
}

namespace {

engine::Scene* buildScene(GameController::SceneId id) {
    using SceneId = GameController::SceneId;
    switch (id) {
    case SceneId::Loading: return LoadingScene::createScene();
    case SceneId::Home: return HomeScene::createScene();
    case SceneId::RoleSelect: return RoleSelectScene::createScene();
    case SceneId::Spa: return SpaScene::createScene();
    case SceneId::MakeUp: return MakeUpScene::createScene();
    case SceneId::DressUp: return DressUpScene::createScene();
    }
    return nullptr;
}

} // namespace

engine::Scene* GameController::createScene(SceneId id) {
    auto standIn = m_standIns.find(id);
    // A registered factory wins outright: when it returns null, buildScene is not tried.
    engine::Scene* scene = standIn != m_standIns.end() ? standIn->second() : buildScene(id);
    if (!scene) engine::log("GameController: the %s scene could not be built; staying here", sceneName(id));
    return scene;
}

bool GameController::enterSceneById(SceneId id) {
    // A host whose content is still arriving may hold the change until the screen's is in.
    auto entered = std::make_shared<int>(-1);
    // The callback holds its own share of the result, so it can still write there if the gate runs
    // it after this function has returned.
    kids::ScreenGate::get().whenReady(sceneName(id), [this, id, entered] { *entered = enterNow(id) ? 1 : 0; });
    // -1 means the callback has not run yet, 0 that the scene failed, 1 that it was entered. Only
    // 0 gives false, so true can also mean the change is still waiting.
    return *entered != 0;
}

bool GameController::enterNow(SceneId id) {
    engine::Scene* scene = createScene(id);
    if (!scene) return false;
    engine::log("GameController: entering the %s scene", sceneName(id));
    enterScene(scene);
    return true;
}

bool GameController::pushShareScene(engine::Scene* shareScene) {
    if (!shareScene) {
        engine::log("GameController: the share scene is not available; staying here");
        return false;
    }
    engine::log("GameController: entering the share scene");
    // Pushing keeps the running scene underneath, so popShareScene returns to it as it was left.
    engine::Director::getInstance()->pushScene(shareScene);
    return true;
}

// Call this only while the share scene is on top, because popScene removes whichever scene is
// running.
void GameController::popShareScene() { engine::Director::getInstance()->popScene(); }
