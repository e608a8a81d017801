/*
 * Draws nested clip nodes and colour layers into a small frame and compares single pixels near the
 * expected edges. Visiting a node only queues work; the renderer carries it out inside drawFrame,
 * so the tests read the scissor state through callbacks queued among the drawing commands. Pixel
 * coordinates count upwards from the bottom left.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "../render/RenderTestSupport.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace {

using testing_support::FrameFixture;

const Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class Clipping : public FrameFixture {};

TEST_F(Clipping, ChildrenAreClippedToTheRegionAndNestedClipsIntersect) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(10, 10, 30, 30)); // 10..39
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(20, 0, 40, 64));  // 20..59
    LayerColor* fill = LayerColor::create(Color4B(255, 255, 255, 255), 64, 64);
    LayerColor* after = LayerColor::create(Color4B(255, 255, 255, 255), 4, 4);
    ASSERT_TRUE(outer && inner && fill && after);
    outer->addChild(inner);
    inner->addChild(fill);
    after->setPosition(50, 50); // drawn after the clip: not clipped
    Rect seenInside, seenAfter;
    bool enabledAfter = true;
    auto img = drawFrame([&](Renderer& r) {
        outer->visit(r, AffineTransform::identity());
        // Queued behind the clipped children, so it sees the state they leave; a direct call here
        // would read it before anything was drawn.
        r.addCallback([&] { enabledAfter = r.isScissorEnabled(); });
        after->visit(r, AffineTransform::identity());
    });
    // The clips share x 20..39 and y 10..39, so these are two opposite corners of the visible
    // area.
    EXPECT_EQ(worldPixel(*img, 20, 10), kWhite);
    EXPECT_EQ(worldPixel(*img, 39, 39), kWhite);
    EXPECT_EQ(worldPixel(*img, 19, 20), kBlack) << "inner clip's left edge";
    EXPECT_EQ(worldPixel(*img, 40, 20), kBlack) << "outer clip's right edge";
    EXPECT_EQ(worldPixel(*img, 25, 9), kBlack) << "outer clip's bottom edge";
    EXPECT_EQ(worldPixel(*img, 51, 51), kWhite) << "scissor switched off after the clipped children";
    EXPECT_FALSE(enabledAfter);
}

TEST_F(Clipping, TheActiveScissorRectangleCanBeQueried) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 16, 8));
    ASSERT_NE(clip, nullptr);
    clip->setPosition(4, 6);
    bool enabled = false;
    Rect active;
    struct Probe : Node {
        std::function<void()> fn;
        void draw(Renderer& r, const AffineTransform&) override { r.addCallback(fn); }
    };
    auto* probe = new Probe();
    probe->init();
    probe->fn = [&] {
        enabled = renderer->isScissorEnabled();
        active = renderer->getScissorRect();
    };
    clip->addChild(probe);
    // The parent keeps its own reference, so the one from new is given up here.
    probe->release();
    drawFrame([&](Renderer& r) { clip->visit(r, AffineTransform::identity()); });
    EXPECT_TRUE(enabled);
    // The clip's position moves its region: (0, 0) becomes (4, 6), with the size unchanged.
    EXPECT_EQ(active, Rect(4, 6, 16, 8));
    EXPECT_FALSE(renderer->isScissorEnabled());
    EXPECT_EQ(renderer->getScissorRect(), Rect());
}

TEST_F(Clipping, LayerColorFillsWithColourAndOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    ASSERT_NE(layer, nullptr);
    layer->setOpacity(128);
    auto img = drawFrame([&](Renderer& r) { layer->visit(r, AffineTransform::identity()); }, Color4F(0, 0, 1, 1));
    // Opacity 128 over blue: red 255 * 128 / 255 = 128, blue 255 - 128 = 127. The layer covers
    // 0..9, so pixel 10 keeps the background.
    EXPECT_EQ(worldPixel(*img, 5, 5), Color4B(128, 0, 127, 255));
    EXPECT_EQ(worldPixel(*img, 10, 10), Color4B(0, 0, 255, 255));
}

} // namespace
} // namespace engine
