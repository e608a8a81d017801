#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace kids {

/// A layer with three fixed sub-layers: background (z 0), content (z 50), interface (z 100).
class KDLayer : public engine::Layer {
public:
    static KDLayer* create();
    bool init() override;

    void addToBgLayer(engine::Node* node, int zOrder, int tag);
    void addToContentLayer(engine::Node* node, int zOrder, int tag);
    void addToUILayer(engine::Node* node, int zOrder, int tag);

    /// True when the back key was taken.
    virtual bool onBackKeyDown() { return false; }

    engine::Layer* getBgLayer() const { return m_bgLayer; }
    engine::Layer* getContentLayer() const { return m_contentLayer; }
    engine::Layer* getUILayer() const { return m_uiLayer; }

protected:
    friend struct engine::Creation;
    KDLayer() = default;

    engine::Layer* m_bgLayer = nullptr;
    engine::Layer* m_contentLayer = nullptr;
    engine::Layer* m_uiLayer = nullptr;
};

} // namespace kids
