#pragma once
// SpaSceneFixture: ModelFixture with a running spa scene over the generated content.
// Pictures a test needs to control are written into a folder searched first.
//
//   --- scene ---    openSpa, spa, model, shelf, showPage
//   --- tools ---    shelfTool / sceneTool by still picture
//   --- touches ---  grab (down + a vertical first step, so a shelf tool is dragged),
//                    moveBy, moveTo (in steps), drop
//   --- pixels ---   colouredPixels, alphaAt (PaintingChecks)
#include "game/PaintingChecks.h"
#include "game/model/ModelFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/scenes/SpaScene.h"

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

class SpaSceneFixture : public ModelFixture, protected PaintingChecks {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        GameController* controller = GameController::getInstance();
        // Reset rebuilds the spa through the controller: the station's own scene.
        controller->setSceneFactory(GameController::SceneId::Spa, nullptr);
        controller->foamBubbles.clear();
        m_overrides = tempDir() + "override/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Full paths found through a relative root would be looked up again below it.
        std::string root = std::filesystem::absolute(contentRoot()).string();
        if (root.back() != '/') root += '/';
        files->setDefaultResourceRootPath(root);
        files->createDirectory(m_overrides);
        files->addSearchPath(m_overrides, true);
    }

    void TearDown() override {
        GameController::getInstance()->foamBubbles.clear();
        ModelFixture::TearDown();
    }

    // --- content ---
    /// A picture found before the generated one of that name; pixel(x, y) with y from the bottom row.
    void overridePicture(const std::string& name, int width, int height,
                         const std::function<engine::Color4B(int x, int y)>& pixel) {
        engine::Image image;
        std::string rgba(static_cast<size_t>(width * height * 4), '\0');
        image.initWithRawData(reinterpret_cast<const uint8_t*>(rgba.data()), width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, height - 1 - y, pixel(x, y));
        const std::string path = m_overrides + name;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(path.substr(0, path.find_last_of('/')));
        ASSERT_TRUE(image.saveToFile(path, false)) << path;
        files->purgeCachedEntries();
    }

    // --- scene ---
    SpaScene* openSpa() {
        runScene(SpaScene::createScene());
        return spa();
    }
    SpaScene* spa() const { return runningLayer<SpaScene>(); }
    ModelRole* model() const { return spa() ? spa()->getModel() : nullptr; }
    kids::KDScrollLayer* shelf() const { return spa()->getToolShelf(); }
    /// Puts page k under the finger at once (no animation).
    void showPage(int k) {
        shelf()->setContentOffset(engine::Vec2(-kids::SCREEN_SIZE.width * static_cast<float>(k), 0));
    }

    // --- tools ---
    /// The shelf tool whose still picture is `still`, or null.
    kids::KDBaseSprite* shelfTool(const std::string& still) const {
        for (engine::Node* child : shelf()->getPageContainer()->getChildren()) {
            if (auto* sprite = dynamic_cast<kids::KDSprite*>(child)) {
                if (sprite->getStillTexture() == still) return sprite;
            } else if (auto* tap = dynamic_cast<kids::KDBaseSprite*>(child)) {
                if (tap->getTexture() == engine::TextureCache::getInstance().addImage(still)) return tap;
            }
        }
        return nullptr;
    }
    kids::KDTargetRectSprite* dragTool(const std::string& still) const {
        return dynamic_cast<kids::KDTargetRectSprite*>(shelfTool(still));
    }
    kids::KDTargetRectSprite* sceneTool(const std::string& still) const {
        for (engine::Node* child : spa()->getChildren()) {
            auto* sprite = dynamic_cast<kids::KDTargetRectSprite*>(child);
            if (sprite && sprite->getStillTexture() == still) return sprite;
        }
        return nullptr;
    }

    // --- touches (world points) ---
    /// Finger down on the node's place, then two short steps up: the first tells the shelf that
    /// the tool is dragged, not the shelf (and does not reach the tool), the second moves the tool.
    void grab(const engine::Node* node, float firstStep = 12.0f) {
        m_finger = worldOf(node);
        touchDown(m_finger);
        moveBy(engine::Vec2(0, firstStep));
        moveBy(engine::Vec2(0, firstStep * 0.5f));
    }
    void moveBy(const engine::Vec2& delta) {
        m_finger = m_finger + delta;
        touchMove(m_finger);
    }
    /// Straight to `target` in `steps` equal moves.
    void moveTo(const engine::Vec2& target, int steps) {
        const engine::Vec2 start = m_finger;
        for (int i = 1; i <= steps; ++i) {
            m_finger = start + (target - start) * (static_cast<float>(i) / static_cast<float>(steps));
            touchMove(m_finger);
        }
    }
    void drop() { touchUp(m_finger); }
    const engine::Vec2& finger() const { return m_finger; }

    /// Moves the finger so that `node`'s point `local` (its own coordinates) lands on `world`, in steps.
    void bringTo(const engine::Node* node, const engine::Vec2& local, const engine::Vec2& world, int steps) {
        const engine::Vec2 now = node->convertToWorldSpace(local);
        moveTo(m_finger + (world - now), steps);
    }

private:
    std::string m_overrides;
    engine::Vec2 m_finger;
};

} // namespace testsupport
