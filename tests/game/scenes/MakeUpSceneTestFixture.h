#pragma once
// MakeUpSceneFixture: ModelFixture with the make-up scene opened over a spa-stage
// model, as the spa hands it on. Helpers to reach the shelf products, the brushes,
// the popup's cells, to drag a brush and to read a painting layer's pixels.
//
//   --- scene ---    openMakeUp, makeUp, shelf, showPage
//   --- shelf ---    product (by kind), pick (product tap + cell tap)
//   --- brushes ---  brush (by kind), drag (down, moves, up), visibleBrushes
//   --- pixels ---   colouredPixels, alphaAt (PaintingChecks), patternPoint, layerOf
#include "game/PaintingChecks.h"
#include "game/model/ModelFixture.h"

#include "engine/events/Menu.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/popups/SelectlayerMakeUp.h"
#include "game/scenes/MakeUpScene.h"

#include <string>
#include <vector>

namespace testsupport {

class MakeUpSceneFixture : public ModelFixture, protected PaintingChecks {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Reset rebuilds the make-up scene through the controller: the station's own scene.
        GameController::getInstance()->setSceneFactory(GameController::SceneId::MakeUp, nullptr);
    }

    // --- scene ---
    /// A spa-stage model handed on through the controller, then a running make-up scene.
    MakeUpScene* openMakeUp(int modelId = 0) {
        spaModel = makeModel(modelId);
        runScene(MakeUpScene::createScene());
        return makeUp();
    }
    MakeUpScene* makeUp() const { return runningLayer<MakeUpScene>(); }
    kids::KDScrollLayer* shelf() const { return makeUp()->getToolShelf(); }
    /// Puts page k under the finger at once (no animation).
    void showPage(int k) {
        shelf()->setContentOffset(engine::Vec2(-kids::SCREEN_SIZE.width * static_cast<float>(k), 0));
    }

    // --- shelf ---
    kids::KDSprite* product(const std::string& kind) const {
        return dynamic_cast<kids::KDSprite*>(shelf()->getScrollView()->getContainer()->getChildByName(kind));
    }
    /// Taps the product (turning to its page first), then the popup's cell `index`.
    void pick(const std::string& kind, int index) {
        kids::KDSprite* icon = product(kind);
        ASSERT_NE(icon, nullptr) << kind;
        showPage(icon->getPositionX() >= kids::SCREEN_SIZE.width ? 1 : 0);
        tap(worldOf(icon));
        SelectlayerMakeUp* popup = makeUp()->getSelectLayer();
        ASSERT_NE(popup, nullptr) << kind;
        tap(cellCentre(popup, index));
        runFrames(1);
    }
    static engine::Vec2 cellCentre(SelectLayerBase* popup, int index) {
        const auto& cells = popup->getGridView()->getCellMenu()->getChildren();
        if (index < 0 || static_cast<size_t>(index) >= cells.size()) return engine::Vec2(-1, -1);
        const engine::Node* cell = cells[static_cast<size_t>(index)];
        const engine::Size s = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    // --- brushes ---
    kids::KDTargetRectSprite* brush(const std::string& kind) const { return makeUp()->getBrushTool(kind); }
    std::vector<std::string> visibleBrushes() const {
        std::vector<std::string> kinds;
        for (kids::KDTargetRectSprite* tool : makeUp()->getBrushTools())
            if (tool->isVisible() && tool->getTouchable()) kinds.push_back(tool->getName());
        return kinds;
    }
    /// Drags the node (held at its centre) so that the point `tip` away from its centre
    /// (world units) passes every point of `path`, one move event per point, then lets go.
    void dragTipAlong(const engine::Node* node, const engine::Vec2& tip, const std::vector<engine::Vec2>& path) {
        touchDown(worldOf(node));
        for (const engine::Vec2& point : path) touchMove(point - tip);
        // A move's stroke covers the step before it: one more, tiny, move ends the path.
        const engine::Vec2 last = path.back() - tip + engine::Vec2(1, 0);
        touchMove(last);
        touchUp(last);
    }

    // --- pixels ---
    /// A world point inside the left part of the layer's pattern: the opaque pixel of
    /// `picture` (drawn at the layer's centre) nearest to the middle of its left half.
    static engine::Vec2 patternPoint(kids::KDScribbleNode* layer, const std::string& picture) {
        engine::Image image;
        const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(picture);
        if (!layer || bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size())) return {};
        const int w = image.getWidth(), h = image.getHeight();
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                if (image.getPixel(x, y).a > 200) sx += x, sy += y, ++n;
        if (n == 0) return {};
        int bestX = 0, bestY = 0;
        double best = 1e18;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) {
                if (image.getPixel(x, y).a <= 200) continue;
                const double d = (x - sx / n) * (x - sx / n) + (y - sy / n) * (y - sy / n);
                if (d < best) best = d, bestX = x, bestY = y;
            }
        const engine::Size size = layer->getContentSize();
        const engine::Vec2 local(size.width * 0.5f - w * 0.5f + bestX + 0.5f,
                                 size.height * 0.5f + h * 0.5f - bestY - 0.5f);
        return layer->convertToWorldSpace(local);
    }
    kids::KDScribbleNode* layerOf(const std::string& kind) const {
        ModelRole* model = GameController::getInstance()->getModelRole();
        return model ? dynamic_cast<kids::KDScribbleNode*>(model->getChildByName(kind)) : nullptr;
    }

    ModelRole* spaModel = nullptr;
};

} // namespace testsupport
