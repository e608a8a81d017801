#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "framework/scenes/KDLayer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
} // namespace engine

namespace kids {

class KDLayer;

/// A scene that wraps one KDLayer and hands it the back key.
class KDScene : public engine::Scene {
public:
    /// Null when init fails.
    static KDScene* create(KDLayer* layer);
    virtual bool init(KDLayer* layer);
    /// The plain scene's init stays callable beside the layer's.
    using engine::Scene::init;
    virtual void onKeyDown(int keyCode, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    KDLayer* getLayer() const { return m_layer; }

protected:
    friend struct engine::Creation;
    KDScene() = default;
    ~KDScene() override;

    engine::EventListenerKeyboard* m_keyListener = nullptr;
    engine::RefPtr<KDLayer> m_layer;
};

} // namespace kids
