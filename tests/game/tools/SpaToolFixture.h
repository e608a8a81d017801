#pragma once
// SpaToolFixture: a running spa scene over the generated content, with the shelf
// turned to a page and the tools found by their pictures, so a test drags them
// with real touches as a player would.
#include "game/model/ModelFixture.h"

#include "engine/render/TextureCache.h"
#include "framework/sprites/KDBaseSprite.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/scenes/SpaScene.h"

#include <string>

namespace testsupport {

class SpaToolFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        runScene(SpaScene::createScene());
        spa = runningLayer<SpaScene>();
        ASSERT_NE(spa, nullptr);
        model = GameController::getInstance()->getModelRole();
        ASSERT_NE(model, nullptr);
    }

    /// Turns the shelf to `page` and lets it settle.
    void showPage(int page) {
        kids::KDScrollLayer* shelf = spa->getToolShelf();
        while (shelf->getCurrentPageIndex() < page) {
            shelf->moveToNextPage();
            runFor(1.0);
        }
    }

    /// The first sprite under `root` showing that picture (as its whole texture), or null.
    template <typename T = kids::KDBaseSprite>
    static T* findShowing(engine::Node* root, const std::string& picture) {
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
        return texture ? find<T>(root, texture) : nullptr;
    }

    template <typename T>
    static T* find(engine::Node* node, engine::Texture2D* texture) {
        if (auto* sprite = dynamic_cast<T*>(node); sprite && sprite->getTexture() == texture) return sprite;
        for (engine::Node* child : node->getChildren())
            if (T* hit = find<T>(child, texture)) return hit;
        return nullptr;
    }

    /// The middle of a node's picture on screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    /// Down at `from`, then `steps` equal moves to `to` one frame apart; no lift.
    void dragTo(const engine::Vec2& from, const engine::Vec2& to, int steps) {
        touchDown(from);
        runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            runFrames(1);
        }
    }

    /// Effects of that file playing now.
    int playing(const std::string& file) {
        int n = 0;
        for (const auto& e : sound().getPlayingEffects()) n += e.filename == file ? 1 : 0;
        return n;
    }
    /// Times the file was started so far.
    int started(const std::string& file) {
        int n = 0;
        for (const std::string& call : sound().getCalls())
            n += call.find(file) != std::string::npos && call.find("play") != std::string::npos ? 1 : 0;
        return n;
    }

    SpaScene* spa = nullptr;
    ModelRole* model = nullptr;
};

} // namespace testsupport
