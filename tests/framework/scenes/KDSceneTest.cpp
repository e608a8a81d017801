/*
 * Checks that a layer stacks its three sub-layers in a fixed order, and that a scene wrapped
 * around a layer hands it the back key and no other. The test layer counts its back key calls and
 * answers with a preset bool, while the scene's side of the exchange is read from the log.
 */
#include "framework/scenes/KDScene.h"
#include "framework/scenes/KDLayer.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class BackLayer : public kids::KDLayer {
public:
    static BackLayer* create(bool takes) {
        auto* layer = new BackLayer();
        layer->init();
        layer->m_takes = takes;
        layer->autorelease();
        return layer;
    }
    bool onBackKeyDown() override {
        ++calls;
        return m_takes;
    }
    int calls = 0;

private:
    bool m_takes = false;
};

using KDSceneTest = testsupport::EngineTest;

} // namespace

TEST_F(KDSceneTest, LayerHasThreeSubLayersInZOrder) {
    kids::KDLayer* layer = kids::KDLayer::create();
    EXPECT_EQ(layer->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(layer->getUILayer()->getLocalZOrder(), 100);
    engine::Node* node = engine::Node::create();
    layer->addToContentLayer(node, 3, 7);
    EXPECT_EQ(layer->getContentLayer()->getChildByTag(7), node);
    EXPECT_EQ(node->getLocalZOrder(), 3);
}

TEST_F(KDSceneTest, BackKeyGoesToTheWrappedLayerOtherKeysAreRefused) {
    struct Case {
        bool takes;
        bool logsBackKey;
    };
    // A layer that returns true takes the key silently; after false the log shows the back key
    // text. Clearing the log first keeps one case's lines out of the next.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        clearLog();
        BackLayer* layer = BackLayer::create(c.takes);
        runScene(kids::KDScene::create(layer));
        pressBack();
        EXPECT_EQ(layer->calls, 1);
        EXPECT_EQ(logContains("back key down"), c.logsBackKey);
        releaseKey(engine::KeyCode::Menu);
        EXPECT_TRUE(logContains("not listen other key!"));
        EXPECT_EQ(layer->calls, 1);
    }
}

TEST_F(KDSceneTest, ALayerWithAParentIsReported) {
    std::vector<std::string> asserts;
    // The handler collects messages in a local vector by reference, so the previous handler must
    // be restored before the test returns.
    auto previous = engine::setAssertHandler(
        [&asserts](const char* message, const char*, const char*, int) { asserts.push_back(message); });
    kids::KDLayer* layer = kids::KDLayer::create();
    engine::Node* holder = engine::Node::create();
    holder->addChild(layer);
    kids::KDScene::create(layer);
    engine::setAssertHandler(previous);
    EXPECT_TRUE(logContains("Assert failed: current layer should not be added to an parent!"));
    EXPECT_EQ(asserts.size(), 1u);
    // The report does not detach the layer: it still belongs to its first parent.
    EXPECT_EQ(layer->getParent(), holder);
}
