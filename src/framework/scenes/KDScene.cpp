/*
 * Wraps one layer in a scene and offers it the back key. The key listener lives from onEnter to
 * onExit, and its callback reaches the layer through onKeyDown.
 */
#include "framework/scenes/KDScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/scenes/KDLayer.h"

namespace kids {

KDScene* KDScene::create(KDLayer* layer) { return engine::create<KDScene>(layer); }

KDScene::~KDScene() = default;

bool KDScene::init(KDLayer* layer) {
    if (!engine::Scene::init()) return false;
    if (!layer) return false;
    ENGINE_ASSERT(layer->getParent() == nullptr, "current layer should not be added to an parent!");
    m_layer = (layer);
    m_layer->setAnchorPoint(engine::Vec2(0, 0));
    m_layer->setPosition(0, 0);
    if (!m_layer->getParent()) addChild(m_layer);
    return true;
}

void KDScene::onEnter() {
    engine::Scene::onEnter();
    // A repeated onEnter without an onExit keeps the existing listener, so one key release is not
    // handled twice.
    if (!m_keyListener) {
        m_keyListener = engine::EventListenerKeyboard::create();
        // Runs on release, despite the name onKeyDown. The lambda holds a bare this, so the
        // listener must not outlive the scene.
        m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
            onKeyDown(static_cast<int>(code), event);
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener,
                                                                                                      this);
    }
}

void KDScene::onExit() {
    if (m_keyListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_keyListener);
        // Null lets the next onEnter register a new listener.
        m_keyListener = nullptr;
    }
    engine::Scene::onExit();
}

void KDScene::onKeyDown(int keyCode, engine::Event*) {
    if (keyCode != static_cast<int>(engine::KeyCode::Back)) {
        engine::log("not listen other key!");
        return;
    }
    // A false answer from the layer is only logged.
    if (!m_layer || !m_layer->onBackKeyDown()) engine::log("back key down");
}

} // namespace kids
