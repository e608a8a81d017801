/*
 * Builds three stacked sub-layers and forwards added nodes to one of them. A node's z-order
 * therefore competes only within its sub-layer: a background node at z 200 still lies under
 * content at z 50. The add methods need a successful init first, because the sub-layer pointers
 * are null until then.
 */
#include "framework/scenes/KDLayer.h"

namespace kids {

KDLayer* KDLayer::create() { return engine::create<KDLayer>(); }

bool KDLayer::init() {
    if (!engine::Layer::init()) return false;
    m_bgLayer = engine::Layer::create();
    m_contentLayer = engine::Layer::create();
    m_uiLayer = engine::Layer::create();
    for (engine::Layer* sub : {m_bgLayer, m_contentLayer, m_uiLayer}) sub->setPosition(0, 0);
    addChild(m_bgLayer, 0);
    addChild(m_contentLayer, 50);
    addChild(m_uiLayer, 100);
    return true;
}

void KDLayer::addToBgLayer(engine::Node* node, int zOrder, int tag) { m_bgLayer->addChild(node, zOrder, tag); }
void KDLayer::addToContentLayer(engine::Node* node, int zOrder, int tag) {
    m_contentLayer->addChild(node, zOrder, tag);
}
void KDLayer::addToUILayer(engine::Node* node, int zOrder, int tag) { m_uiLayer->addChild(node, zOrder, tag); }

} // namespace kids
