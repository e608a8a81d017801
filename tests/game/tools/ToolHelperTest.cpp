// What every tool helper shares: a stroke runs from the tool's previous to its
// current position, taken to world coordinates from the tool's parent and moved by
// the tip offset; the use loop starts once per drag and an id of 0 is never stopped.
#include "game/tools/ToolHelper.h"

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

/// Paints one stroke per movement with the tip given, loops a use sound while dragged.
class ProbeHelper : public ToolHelper {
public:
    void init(kids::KDTargetRectSprite* tool, kids::KDScribbleNode* target, engine::Vec2 tipOffset) {
        bindTool(tool);
        layer = target;
        tip = tipOffset;
    }
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch*) override { setShadowVisible(sprite, false); }
    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int, kids::KDTargetRectSpriteParam) override {
        startUseSound("probe_loop.mp3");
        paintStroke(layer, sprite, tip);
    }
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch*) override {
        stopUseSound();
        setShadowVisible(sprite, true);
    }
    void setUseSoundId(int id) { useSoundId = id; }

    kids::KDScribbleNode* layer = nullptr;
    engine::Vec2 tip;
};

class ToolHelperTest : public testsupport::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        engine::Scene* scene = runScene();
        // The canvas covers world (100, 100) to (500, 500); its target is an opaque picture.
        canvas = kids::KDScribbleNode::create(400, 400);
        ASSERT_TRUE(canvas->addTarget("bg_spa.jpg"));
        canvas->useTarget("bg_spa.jpg");
        canvas->setBrush("solid_32.png", kids::Scribble::BrushPaint);
        canvas->setPosition(300, 300);
        scene->addChild(canvas, 0);
        // The tool's parent is shifted, so a stroke in the parent's coordinates would miss.
        shelf = engine::Layer::create();
        shelf->setPosition(100, 40);
        scene->addChild(shelf, 1);
        tool = kids::KDTargetRectSprite::create("soap.png");
        tool->setTouchable(true);
        tool->setPosition(100, 150); // world (200, 190)
        tool->addTargetRect(engine::Rect(0, 0, 640, 960));
        engine::Sprite* shadow = engine::Sprite::create("soap_shadow.png");
        shadow->setName("shadow");
        tool->addChild(shadow, -1);
        shelf->addChild(tool, 1);
        helper.init(tool, canvas, engine::Vec2(120, 0));
    }

    /// Whether the canvas is painted at a world point.
    bool paintedAt(float x, float y) {
        engine::Image* image = canvas->getRender()->newImage();
        const bool painted = image->getPixel(int(x - 100), int(400 - (y - 100))).a > 0;
        image->release();
        return painted;
    }

    int loopsStarted() {
        int n = 0;
        for (const std::string& c : sound().getCalls()) n += c.find("probe_loop.mp3") != std::string::npos ? 1 : 0;
        return n;
    }

    kids::KDScribbleNode* canvas = nullptr;
    engine::Layer* shelf = nullptr;
    kids::KDTargetRectSprite* tool = nullptr;
    ProbeHelper helper;
};

} // namespace

TEST_F(ToolHelperTest, StrokeRunsFromThePreviousToTheCurrentPositionPlusTheTip) {
    const engine::Vec2 grip(200, 190);
    touchDown(grip);
    touchMove(grip + engine::Vec2(0, 150)); // the tool's centre goes from world (200, 190) to (200, 340)
    // Painted along x = 200 + 120 between y 190 and 340; nothing where the tool itself went.
    EXPECT_TRUE(paintedAt(320, 200));
    EXPECT_TRUE(paintedAt(320, 265));
    EXPECT_TRUE(paintedAt(320, 330));
    EXPECT_FALSE(paintedAt(320, 400));
    EXPECT_FALSE(paintedAt(200, 265));
    EXPECT_FALSE(paintedAt(220, 265)); // the parent's coordinates taken as world ones
    touchUp(grip + engine::Vec2(0, 150));
}

TEST_F(ToolHelperTest, UseLoopPlaysOncePerDragAndZeroIsNeverStopped) {
    const engine::Vec2 grip(200, 190);
    for (int drag = 1; drag <= 2; ++drag) {
        touchDown(grip);
        EXPECT_FALSE(tool->getChildByName("shadow")->isVisible());
        for (int i = 1; i <= 5; ++i) touchMove(grip + engine::Vec2(0, 10.0f * i));
        EXPECT_EQ(loopsStarted(), drag);
        EXPECT_GT(helper.getUseSoundId(), 0);
        touchUp(grip + engine::Vec2(0, 50));
        EXPECT_EQ(helper.getUseSoundId(), -1);
        EXPECT_TRUE(tool->getChildByName("shadow")->isVisible());
        EXPECT_TRUE(sound().getPlayingEffects().empty());
        tool->setPosition(100, 150);
    }

    // A tap starts nothing.
    tap(grip);
    EXPECT_EQ(loopsStarted(), 2);

    // An id of 0 is not a loop this helper started: it is left alone.
    helper.setUseSoundId(0);
    touchDown(grip);
    touchUp(grip);
    EXPECT_EQ(helper.getUseSoundId(), 0);
}
