/*
 * Builds the game's scenes through a table of factories keyed by SceneId and makes them the
 * running scene. enterSceneById calls createScene and changes scene only if one was built, while
 * pushShareScene stacks a ready-made scene on top and popShareScene goes back to the one below.
 * enterHomeScene makes its scene directly, so a factory set for Home has no effect on it.
 */
#include "game/app/GameController.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/scenes/DressUpScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MakeUpScene.h"
#include "game/scenes/RoleSelectScene.h"
#include "game/scenes/SpaScene.h"

GameController* GameController::getInstance() {
    static GameController* instance = new GameController();
    // The hook is a static member of the base class and is set again on each call. The lambda
    // needs no capture because instance is a static local.
    kids::KDGameControllerBase::m_fEnterHomeScene = [] { instance->enterHomeScene(); };
    return instance;
}

GameController::GameController() {
    // Only the functions are stored here; a scene is built when createScene calls one, so start-up
    // does not pay for them all.
    m_factories[SceneId::Loading] = [] { return LoadingScene::createScene(); };
    m_factories[SceneId::Home] = [] { return HomeScene::createScene(); };
    m_factories[SceneId::RoleSelect] = [] { return RoleSelectScene::createScene(); };
    m_factories[SceneId::Spa] = [] { return SpaScene::createScene(); };
    m_factories[SceneId::MakeUp] = [] { return MakeUpScene::createScene(); };
    m_factories[SceneId::DressUp] = [] { return DressUpScene::createScene(); };
    // The share scene is made by the dress-up scene from its picture and pushed (pushShareScene).
}

GameController::~GameController() {
    // The static hook outlives this object and would otherwise still call into it.
    kids::KDGameControllerBase::m_fEnterHomeScene = nullptr;
    foamBubbles.clear();
}

void GameController::enterHomeScene() {
    engine::log("*************GameController::enterHomeScene()**************");
    enterScene(HomeScene::createScene());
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
    // Reached only by a value that is none of the named ones, so the log lines still have text to
    // print.
    return "?";
}

void GameController::setSceneFactory(SceneId id, SceneFactory factory) {
    if (factory) {
        m_factories[id] = std::move(factory);
    } else {
        m_factories.erase(id);
    }
}

// True does not promise a scene: the factory itself may still return null.
bool GameController::hasSceneFactory(SceneId id) const { return m_factories.count(id) != 0; }

engine::Scene* GameController::createScene(SceneId id) {
    auto it = m_factories.find(id);
    if (it == m_factories.end()) {
        engine::log("GameController: the %s scene is not available yet; staying here", sceneName(id));
        return nullptr;
    }
    engine::Scene* scene = it->second();
    if (!scene) engine::log("GameController: the %s scene could not be built; staying here", sceneName(id));
    return scene;
}

bool GameController::enterSceneById(SceneId id) {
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
    engine::Director::getInstance()->pushScene(shareScene);
    return true;
}

// Pops whichever scene is on top, so call it only while the share scene is the running one.
void GameController::popShareScene() { engine::Director::getInstance()->popScene(); }
