/*
 * Paints and erases on a real GL canvas and checks the pixels and coverage ratios that result. A
 * target picture is added under its path, which counts its coloured pixels; it is then either
 * shown whole or selected and revealed by brush strokes. The ratios compare the coloured pixels on
 * the canvas with that count. Each test gets a new layer, a target with 200 coloured pixels and a
 * 4 x 4 brush, so the expected fractions can be worked out by hand.
 */
#include "framework/painting/KDScribbleNode.h"

#include "PaintingTestSupport.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Vec2;
using kids::KDScribbleNode;
using kids::Scribble;
using namespace painting_test;

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

// A 20 x 10 opaque block in the middle of a transparent 30 x 20 picture: 200 coloured pixels.
Color4B blockTarget(int x, int y) {
    // The upper bounds are exclusive: columns 5 to 24 and rows 5 to 14. The margins above and
    // below are equal, so the block sits at the same height whether y is counted from the top or
    // the bottom.
    return x >= 5 && x < 25 && y >= 5 && y < 15 ? Color4B(200, 40, 90, 255) : Color4B(0, 0, 0, 0);
}

class KDScribbleNodeTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        layer = KDScribbleNode::create(kWidth, kHeight);
        ASSERT_NE(layer, nullptr);
        // The test holds its own reference until TearDown, where it is dropped before the base
        // fixture renders and drains the autorelease pool.
        layer->retain();
        target = writePicture("block_target.png", 30, 20, blockTarget);
        brush = writeSolidPicture("layer_brush_4.png", 4, 4, Color4B(255, 255, 255, 255));
    }
    void TearDown() override {
        layer->release();
        GLTest::TearDown();
    }

    KDScribbleNode* layer = nullptr;
    std::string target;
    std::string brush;
};

TEST_F(KDScribbleNodeTest, LayerIsCentredOnItsAnchorWithTheCanvasFillingIt) {
    EXPECT_EQ(layer->getContentSize(), engine::Size(kWidth, kHeight));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getRender()->getPixelsWide(), kWidth);
    EXPECT_EQ(layer->getRender()->getPosition(), Vec2(kWidth / 2.0f, kHeight / 2.0f));
    // The total is 1, not 0, before any target has been added.
    EXPECT_EQ(layer->getTargetPixelTotal(), 1);
}

// The two ratios run in opposite directions: an empty canvas is 0 painted and 1 erased, and a
// fully shown target is the reverse.
TEST_F(KDScribbleNodeTest, CoverageOfAnEmptyCanvasAndOfTheShownTarget) {
    ASSERT_TRUE(layer->addTarget(target));
    EXPECT_EQ(layer->getTargetPixelTotal(), 200);
    EXPECT_FLOAT_EQ(layer->paintPercent(), 0.0f);
    EXPECT_FLOAT_EQ(layer->easePercent(), 1.0f);

    layer->showTarget(target);
    EXPECT_FLOAT_EQ(layer->paintPercent(), 1.0f);
    EXPECT_FLOAT_EQ(layer->easePercent(), 0.0f);
}

TEST_F(KDScribbleNodeTest, ErasingTheShownTargetRaisesTheEaseRatio) {
    ASSERT_TRUE(layer->addTarget(target));
    ASSERT_TRUE(layer->useTarget(target));
    // Fills the canvas first, since the eraser needs existing pixels to remove.
    layer->showTarget(target);
    ASSERT_TRUE(layer->setBrush(brush, Scribble::BrushErase));
    // The layer sits somewhere in the world: points are converted into the canvas.
    layer->setPosition(200, 300);
    // The block spans canvas x 20..40, y 15..25; a 4 x 4 eraser at world (195, 300) = canvas (25, 20).
    layer->paint(Vec2(195, 300));
    // The eraser covers x 23 to 26 and y 18 to 21, wholly inside the block, so 16 of its 200
    // pixels go and the ratio is 0.08.
    EXPECT_NEAR(layer->easePercent(), 16.0f / 200.0f, 1e-6);
    // The canvas is read back once, when this object is built, so it must come after the stroke.
    const Canvas pixels(layer->getRender());
    EXPECT_EQ(pixels.at(24, 19).a, 0);
    EXPECT_EQ(pixels.at(22, 19).a, 255);
}

TEST_F(KDScribbleNodeTest, PaintingRevealsTheTargetWhereTheBrushGoes) {
    ASSERT_TRUE(layer->addTarget(target, Vec2(30, 20)));
    ASSERT_TRUE(layer->useTarget(target));
    ASSERT_TRUE(layer->setBrush(brush, Scribble::BrushPaint));
    // World = node coordinates: the layer's anchor is its centre, so place it at its centre.
    layer->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // Step 1: stamps at x 16..37 cover x 14..38; the block spans x 20..39.
    layer->paint(Vec2(16, 20), Vec2(38, 20));
    const Canvas pixels(layer->getRender());
    EXPECT_EQ(str(pixels.at(21, 19)), str(Color4B(200, 40, 90, 255)));
    EXPECT_EQ(str(pixels.at(38, 21)), str(Color4B(200, 40, 90, 255)));
    EXPECT_EQ(pixels.at(16, 20).a, 0) << "left of the block the target is transparent";
    // The last stamp, at x 37, reaches column 38, so column 39 of the block stays unpainted.
    // Columns 20 to 38 over rows 18 to 21 give 76 pixels.
    EXPECT_NEAR(layer->paintPercent(), 76.0f / 200.0f, 1e-6); // 19 columns x 4 rows
}

// Adding a target replaces the total without touching the canvas. The 200 pixels already shown are
// then measured against 100, so the ratio reaches 2 and is not capped at 1.
TEST_F(KDScribbleNodeTest, ASmallerSecondTargetBecomesTheReference) {
    ASSERT_TRUE(layer->addTarget(target));
    layer->showTarget(target);
    const std::string small = writeSolidPicture("small_target.png", 10, 10, Color4B(10, 20, 30, 255));
    ASSERT_TRUE(layer->addTarget(small, Vec2(5, 5)));
    EXPECT_EQ(layer->getTargetPixelTotal(), 100);
    EXPECT_FLOAT_EQ(layer->paintPercent(), 2.0f);
}

TEST_F(KDScribbleNodeTest, CalcutePixelCountsOnlyVisibleColouredPixels) {
    struct Case {
        Color4B pixel;
        bool counts;
    };
    // A pixel counts when its alpha is above 10 and at least one colour channel is non-zero.
    // Opaque black therefore does not count, while a channel value of 1 is enough.
    const Case cases[] = {
        {Color4B(255, 255, 255, 10), false}, {Color4B(255, 255, 255, 11), true}, {Color4B(0, 0, 0, 255), false},
        {Color4B(1, 0, 0, 255), true},       {Color4B(0, 1, 0, 200), true},      {Color4B(0, 0, 1, 11), true},
        {Color4B(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        auto* image = new engine::Image();
        // The second pixel is fully zero and adds nothing, so the result depends on the first one
        // alone.
        const uint8_t rgba[8] = {c.pixel.r, c.pixel.g, c.pixel.b, c.pixel.a, 0, 0, 0, 0};
        image->initWithRawData(rgba, 2, 1, true);
        // A new capture for each case keeps the log counts from adding up across the loop.
        LogLines log;
        EXPECT_EQ(layer->calcutePixel(image), c.counts ? 1 : 0) << str(c.pixel);
        EXPECT_EQ(log.count(c.counts ? "texture img count 1" : "texture img count 0"), 1u);
        EXPECT_EQ(log.count("texture total count 1"), 1u);
    }
}

// Compares the fast counter with a simple loop over 167,994 pixels. That number is not a multiple
// of 4, 8 or 16, so pixels are left over after blocks of those sizes.
TEST_F(KDScribbleNodeTest, CountingMatchesAPlainScanAcrossAWholeCanvas) {
    // Long enough for the vectorised loop and its tail.
    std::vector<uint8_t> rgba(366 * 459 * 4);
    long expected = 0;
    // A fixed seed gives the same pixels on every run, and the unsigned arithmetic wraps by
    // definition.
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Colour channels become 0 or 1 and alpha 0 to 31. This makes black pixels and alphas
            // on both sides of the limit of 10 common, where unmasked bytes would rarely produce
            // them.
            rgba[i + k] = static_cast<uint8_t>(seed >> 16) & (k == 3 ? 0x1f : 0x01);
        }
        expected += rgba[i + 3] > 10 && (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    }
    EXPECT_EQ(kids::detail::countColouredPixels(rgba.data(), rgba.size() / 4), expected);
}

// Such a target is still accepted, with a warning. Its total of 0 cannot serve as a divisor, so
// the ratios are expected to be those of an unpainted canvas.
TEST_F(KDScribbleNodeTest, TargetWithoutColouredPixelsGivesSaneRatios) {
    const std::string empty = writeSolidPicture("empty_target.png", 8, 8, Color4B(0, 0, 0, 0));
    LogLines log;
    ASSERT_TRUE(layer->addTarget(empty));
    EXPECT_EQ(layer->getTargetPixelTotal(), 0);
    EXPECT_EQ(log.count("KDScribbleNode: target \"" + empty + "\" has no coloured pixels"), 1u);
    EXPECT_FLOAT_EQ(layer->paintPercent(), 0.0f);
    EXPECT_FLOAT_EQ(layer->easePercent(), 1.0f);
}

TEST_F(KDScribbleNodeTest, BrushChoice) {
    LogLines log;
    ASSERT_TRUE(layer->setBrush(brush, Scribble::BrushErase));
    // Remembers the texture so that the failed calls below can be shown to leave both the brush
    // and its mode alone.
    engine::Texture2D* chosen = layer->getScribble()->getBrush()->getTexture();
    EXPECT_EQ(layer->getScribble()->getBrushType(), Scribble::BrushErase);

    EXPECT_FALSE(layer->setBrush("", Scribble::BrushPaint));
    EXPECT_FALSE(layer->setBrush(pictureFolder() + "/no_such_brush.png", Scribble::BrushPaint));
    EXPECT_EQ(layer->getScribble()->getBrush()->getTexture(), chosen);
    EXPECT_EQ(layer->getScribble()->getBrushType(), Scribble::BrushErase);
    // The warning is logged for each of the three calls that pass a path, including the two that
    // fail. Those two failures leave a single assertion message between them.
    EXPECT_EQ(log.count("Warning: Dot use this function frequently"), 3u);
    EXPECT_EQ(log.asserts(), std::vector<std::string>{"brush is null"});

    // This overload takes only the mode and keeps the brush already loaded.
    EXPECT_TRUE(layer->setBrush(Scribble::BrushPaint));
    EXPECT_EQ(layer->getScribble()->getBrushType(), Scribble::BrushPaint);
    EXPECT_TRUE(layer->useBrush());
}

// Each failing call must leave the selected sprite, the pixel total and the canvas as they were.
// In particular, a picture that cannot be loaded must not replace the total of 200, as a
// successful add may do.
TEST_F(KDScribbleNodeTest, UnknownOrBrokenTargetsChangeNothing) {
    ASSERT_TRUE(layer->addTarget(target));
    ASSERT_TRUE(layer->useTarget(target));
    engine::Sprite* current = layer->getScribble()->getTarget();
    LogLines log;
    EXPECT_FALSE(layer->useTarget("never_added.png"));
    EXPECT_FALSE(layer->useTarget("never_added.png", Vec2(1, 1)));
    layer->showTarget("never_added.png");
    EXPECT_FALSE(layer->addTarget(pictureFolder() + "/missing_target.png"));
    EXPECT_EQ(layer->getScribble()->getTarget(), current);
    EXPECT_EQ(layer->getTargetPixelTotal(), 200);
    // Both useTarget overloads report the unknown name, hence two lines.
    EXPECT_EQ(log.count("KDScribbleNode: useTarget of target \"never_added.png\" that was never added"), 2u);
    EXPECT_EQ(log.count("KDScribbleNode: showTarget of target \"never_added.png\" that was never added"), 1u);
    EXPECT_FLOAT_EQ(layer->paintPercent(), 0.0f);
}

TEST_F(KDScribbleNodeTest, UseTargetWithAPositionMovesTheStoredSprite) {
    ASSERT_TRUE(layer->addTarget(target));
    ASSERT_TRUE(layer->useTarget(target, Vec2(12, 8)));
    EXPECT_EQ(layer->getTargetSprite(target)->getPosition(), Vec2(12, 8));
    // The scribble uses the stored sprite itself and not a copy, so moving it through useTarget is
    // visible from both sides.
    EXPECT_EQ(layer->getScribble()->getTarget(), layer->getTargetSprite(target));
}

} // namespace
