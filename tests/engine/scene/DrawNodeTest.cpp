/*
 * Draws a line and a rectangle outline from one DrawNode, then clears it and draws again to show
 * that nothing is left.
 */
#include "engine/scene/DrawNode.h"

#include "../render/RenderTestSupport.h"

namespace engine {
namespace {

class DrawNodeRender : public testing_support::FrameFixture {};

TEST_F(DrawNodeRender, LinesAndRectanglesDrawUntilCleared) {
    DrawNode* node = DrawNode::create();
    ASSERT_NE(node, nullptr);
    node->drawLine(Vec2(2, 10.5f), Vec2(60, 10.5f), Color4F(1, 0, 0, 1), 1.0f);
    // The 2-wide stroke straddles each edge: the left side covers x 19..20, the top y 39..40.
    node->drawRect(Vec2(20, 20), Vec2(40, 40), Color4F(0, 1, 0, 1), 2.0f);
    auto img = drawFrame([&](Renderer& r) { node->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 30, 10), Color4B(255, 0, 0, 255));
    EXPECT_EQ(worldPixel(*img, 30, 12), Color4B(0, 0, 0, 255));
    EXPECT_EQ(worldPixel(*img, 20, 30), Color4B(0, 255, 0, 255)) << "left side";
    EXPECT_EQ(worldPixel(*img, 30, 39), Color4B(0, 255, 0, 255)) << "top side";
    EXPECT_EQ(worldPixel(*img, 30, 30), Color4B(0, 0, 0, 255)) << "an outline, not filled";
    node->clear();
    img = drawFrame([&](Renderer& r) { node->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 30, 10), Color4B(0, 0, 0, 255));
}

} // namespace
} // namespace engine
