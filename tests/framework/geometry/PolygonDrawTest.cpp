#include "framework/geometry/Polygon.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Vec2;

namespace {

constexpr int kSide = 32;

/// Draws the outline into a 32 x 32 frame, one design unit per pixel, and reads it back.
class PolygonDraw : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::glContext();
        // Made once and kept, like the GL context: GL objects outlive the test.
        static engine::FrameTarget* sharedFrame = new engine::FrameTarget(kSide, kSide);
        static engine::Renderer* sharedRenderer = new engine::Renderer();
        frame = sharedFrame;
        renderer = sharedRenderer;
        renderer->setProjection(engine::AffineTransform(2.0f / kSide, 0, 0, 2.0f / kSide, -1, -1));
    }
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    void drawOutline(const kids::Polygon& polygon) {
        engine::DrawNode* canvas = engine::DrawNode::create();
        polygon.draw(canvas);
        frame->bind();
        renderer->clear(engine::Color4F(0, 0, 0, 1));
        canvas->visit(*renderer, engine::AffineTransform::identity());
        renderer->render();
        image.reset(frame->readPixels());
    }
    /// Whether the pixel at world (x, y) was drawn on.
    bool lit(int x, int y) const { return image->getPixel(x, kSide - 1 - y).r > 128; }
    /// A one-unit line lands on one of the two pixels it borders.
    bool litNear(int x, int y) const { return lit(x, y) || lit(x - 1, y) || lit(x, y - 1); }

    struct Release {
        void operator()(engine::Image* i) const { i->release(); }
    };
    engine::FrameTarget* frame = nullptr;
    engine::Renderer* renderer = nullptr;
    std::unique_ptr<engine::Image, Release> image;
};

} // namespace

TEST_F(PolygonDraw, OutlineIncludesTheClosingEdge) {
    // An open-looking list: the left side exists only as the closing line from the last vertex.
    drawOutline(kids::Polygon({{8, 8}, {24, 8}, {24, 24}, {8, 24}}));
    EXPECT_TRUE(litNear(16, 8));  // bottom
    EXPECT_TRUE(litNear(24, 16)); // right
    EXPECT_TRUE(litNear(16, 24)); // top
    EXPECT_TRUE(litNear(8, 16));  // closing left side
    EXPECT_FALSE(lit(16, 16));    // the inside stays empty
    EXPECT_FALSE(lit(2, 2));
}

TEST_F(PolygonDraw, FewerThanTwoVerticesDrawNothing) {
    for (const kids::Polygon& p : {kids::Polygon(), kids::Polygon({{16, 16}})}) {
        drawOutline(p);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ASSERT_FALSE(lit(x, y)) << x << "," << y;
            }
        }
    }
    kids::Polygon().draw(nullptr); // no canvas: nothing to do
}
