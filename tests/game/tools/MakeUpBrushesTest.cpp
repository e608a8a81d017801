// The six make-up brush helpers on a layer whose target is solid, so every stroke
// shows: sounds, where the paint lands (the tip), loops per drag, cancel, no layer.
#include "game/tools/HelperBluser.h"
#include "game/tools/HelperEyeBrow.h"
#include "game/tools/HelperEyeLash.h"
#include "game/tools/HelperEyeLiner.h"
#include "game/tools/HelperEyeShadows.h"
#include "game/tools/HelperLips.h"

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/PaintingChecks.h"
#include "game/app/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Brush {
    std::unique_ptr<HelperMakeUpBrush> helper;
    const char* kind;
    const char* pick;
    const char* use;
    engine::Vec2 tip;
};

std::vector<Brush> allBrushes() {
    std::vector<Brush> brushes;
    brushes.push_back(
        {std::make_unique<HelperEyeLiner>(), "eyeliner", "eyeliner_pick.mp3", "eyeliner_use.mp3", {-68.5f, 68}});
    brushes.push_back(
        {std::make_unique<HelperEyeBrow>(), "eyebrow", "eyelash_pick.mp3", "eyelash_use.mp3", {-68.5f, 68}});
    brushes.push_back(
        {std::make_unique<HelperEyeShadows>(), "eyeshadow", "eyeshadow_pick.mp3", "eyeshadow_use.mp3", {-68.5f, 68}});
    brushes.push_back(
        {std::make_unique<HelperEyeLash>(), "eyelash", "eyelash_pick.mp3", "eyelash_use.mp3", {0, 90.5f}});
    brushes.push_back({std::make_unique<HelperBluser>(), "blush", "blusher_pick.mp3", "blusher_use.mp3", {0, 90.5f}});
    brushes.push_back({std::make_unique<HelperLips>(), "lip", "lip_pick.mp3", "lip_use.mp3", {0, 90.5f}});
    return brushes;
}

class MakeUpBrushesTest : public testsupport::GameFixture, protected testsupport::PaintingChecks {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writePicture("solid_target.png", 400, 400, engine::Color4B(200, 60, 90, 255));
        writePicture("solid_32.png", 32, 32, engine::Color4B(255, 255, 255, 255));
        writePicture("brush_tool.png", 40, 100, engine::Color4B(90, 90, 200, 255));
        engine::Scene* scene = runScene();
        stage = engine::Layer::create();
        scene->addChild(stage, 0);
    }

    /// A 400 x 400 layer centred at (320, 600) that shows paint everywhere.
    kids::KDScribbleNode* addLayer() {
        kids::KDScribbleNode* layer = kids::KDScribbleNode::create(400, 400);
        if (!layer) return nullptr;
        layer->setPosition(engine::Vec2(320, 600));
        layer->setBrush("solid_32.png", kids::Scribble::BrushPaint);
        layer->addTarget("solid_target.png");
        layer->useTarget("solid_target.png");
        stage->addChild(layer, 1);
        return layer;
    }
    kids::KDTargetRectSprite* addTool() {
        kids::KDTargetRectSprite* tool = kids::KDTargetRectSprite::create("brush_tool.png");
        if (!tool) return nullptr;
        tool->setTouchable(true);
        tool->setPosition(kHome);
        tool->setStartLocation(kHome);
        tool->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
        stage->addChild(tool, 20);
        return tool;
    }

    /// Finger down on the tool, then one move per point so the tip passes each of them.
    void dragTip(const engine::Vec2& tip, const std::vector<engine::Vec2>& path) {
        touchDown(kHome);
        for (const engine::Vec2& point : path) touchMove(point - tip);
    }

    static constexpr engine::Vec2 kHome{250, 500};
    engine::Layer* stage = nullptr;
};

constexpr engine::Vec2 MakeUpBrushesTest::kHome;

} // namespace

TEST_F(MakeUpBrushesTest, EachBrushPlaysItsSoundsAndPaintsUnderItsTip) {
    for (Brush& b : allBrushes()) {
        SCOPED_TRACE(b.kind);
        stage->removeAllChildren();
        kids::KDScribbleNode* layer = addLayer();
        kids::KDTargetRectSprite* tool = addTool();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(tool, nullptr);
        b.helper->init(tool, layer);
        EXPECT_STREQ(b.helper->getTraits().kind, b.kind);
        EXPECT_EQ(b.helper->tipOffset(), b.tip);
        EXPECT_EQ(tool->getKDTargetRectSpriteDelegate(), b.helper.get());
        ASSERT_EQ(tool->getTargetRects().size(), 1u);
        EXPECT_EQ(tool->getTargetRects()[0], engine::Rect(120, 400, 400, 400));
        const int picksBefore = timesPlayed(b.pick, false), loopsBefore = timesPlayed(b.use, true);

        tap(kHome); // no movement: the pick sound only
        EXPECT_EQ(timesPlayed(b.pick, false), picksBefore + 1);
        EXPECT_EQ(timesPlayed(b.use, true), loopsBefore);
        EXPECT_EQ(alphaAt(layer, kHome + b.tip), 0);
        runFor(0.3);

        // From the tip's place at home to the right, one move event per 50 units.
        const engine::Vec2 start = kHome + b.tip;
        std::vector<engine::Vec2> path;
        for (int k = 0; k <= 4; ++k) path.push_back(start + engine::Vec2(50.0f * k, 0));
        dragTip(b.tip, path);
        EXPECT_EQ(timesPlayed(b.use, true), loopsBefore + 1); // one loop for the whole drag
        EXPECT_TRUE(loopPlaying(b.use));
        for (float along : {10.0f, 75.0f, 140.0f}) {
            const engine::Vec2 p = start + engine::Vec2(along, 0);
            EXPECT_GT(alphaAt(layer, p), 0) << along;         // under the tip
            EXPECT_EQ(alphaAt(layer, p - b.tip), 0) << along; // under the picture's centre
        }
        EXPECT_EQ(alphaAt(layer, path.back()), 0); // the last step is painted by the next move
        touchUp(path.back() - b.tip);
        EXPECT_FALSE(loopPlaying(b.use));
        EXPECT_EQ(b.helper->getUseSoundId(), -1);
        runFor(0.3);

        dragTip(b.tip, {start, start + engine::Vec2(0, 20)});
        EXPECT_EQ(timesPlayed(b.use, true), loopsBefore + 2); // the next drag starts a new loop
        touchCancel(start + engine::Vec2(0, 20) - b.tip);     // as when the shelf or the system takes the touch
        EXPECT_FALSE(loopPlaying(b.use));
        EXPECT_EQ(b.helper->getUseSoundId(), -1);
        runFor(0.3);
    }
}

TEST_F(MakeUpBrushesTest, ANewDragDoesNotStreakFromWhereTheLastOneEnded) {
    HelperBluser helper;
    kids::KDScribbleNode* layer = addLayer();
    kids::KDTargetRectSprite* tool = addTool();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(tool, nullptr);
    helper.init(tool, layer);
    const engine::Vec2 tip = helper.tipOffset();
    const engine::Vec2 homeTip = kHome + tip;
    // Up from home, then right: the last drag ends at the top right of the layer.
    dragTip(tip, {homeTip, {250, 700}, {250, 780}, {400, 780}, {490, 780}, {500, 780}});
    touchUp(engine::Vec2(500, 780) - tip);
    runFor(0.3); // home again
    ASSERT_EQ(tool->getPosition(), kHome);

    // The brush's first step starts at home: nothing may join the last drag's end to it.
    dragTip(tip, {homeTip + engine::Vec2(-5, 0), homeTip + engine::Vec2(-40, 0), homeTip + engine::Vec2(-60, 0)});
    touchUp(homeTip + engine::Vec2(-60, 0) - tip);
    const engine::Vec2 lastEnd(490, 780);
    for (float t : {0.3f, 0.5f, 0.7f}) {
        const engine::Vec2 between = homeTip + (lastEnd - homeTip) * t;
        EXPECT_EQ(alphaAt(layer, between), 0) << t;
    }
    EXPECT_GT(alphaAt(layer, homeTip + engine::Vec2(-20, 0)), 0);
}

TEST_F(MakeUpBrushesTest, WithoutALayerTheBrushOnlySounds) {
    HelperLips helper;
    kids::KDTargetRectSprite* tool = addTool();
    ASSERT_NE(tool, nullptr);
    helper.init(tool, nullptr);
    EXPECT_EQ(helper.getMakeUpLayer(), nullptr);
    EXPECT_TRUE(tool->getTargetRects().empty());
    const engine::Vec2 homeTip = kHome + helper.tipOffset();
    dragTip(helper.tipOffset(), {homeTip, homeTip + engine::Vec2(20, 0)});
    EXPECT_TRUE(loopPlaying("lip_use.mp3"));
    touchUp(homeTip + engine::Vec2(20, 0) - helper.tipOffset());
    EXPECT_FALSE(loopPlaying("lip_use.mp3"));
    EXPECT_FALSE(logContains("Assert failed"));
}
