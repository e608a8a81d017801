/*
 * Draws a nine-slice panel into a small test framebuffer and reads single pixels back to check
 * which slice covers them. A generated picture gives corners, edges and centre their own colours,
 * so a sampled colour tells which slice was stretched or moved there. The drawing tests set size,
 * anchor and position first, since the frame is rendered from the state at the time of visit. The
 * last test checks the failure path without drawing.
 */
#include "engine/scene/Scale9Sprite.h"

#include "../render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::writePicture;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

// 6x6: 2-pixel red corners, green edges, a white 2x2 centre.
std::string ninePicture() {
    // The pattern is symmetric both ways, so these tests can't notice a picture drawn upside down.
    return writePicture("nine.png", 6, 6, [](int x, int y) {
        const bool midX = x >= 2 && x < 4, midY = y >= 2 && y < 4;
        if (midX && midY) return kWhite;
        if (midX || midY) return kGreen;
        return kRed;
    });
}

class NineSlice : public FrameFixture {};

TEST_F(NineSlice, CornersKeepTheirSizeWhileTheMiddleStretches) {
    Scale9Sprite* s = Scale9Sprite::create(ninePicture(), Rect(0, 0, 6, 6), Rect(2, 2, 2, 2));
    ASSERT_NE(s, nullptr);
    // Nearest-texel sampling keeps slice borders sharp; blended colours would fail the exact
    // comparisons below.
    s->getTexture()->setAliasTexParameters();
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setContentSize(Size(40, 20));
    s->setPosition(32, 32); // x 12..51, y 22..41
    auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    struct Case {
        int x, y;
        Color4B expected;
        const char* where;
    };
    // The inner borders follow from the 2-unit corners: the centre spans x 14..49 and y 24..39, so
    // each pair of neighbouring samples straddles a border.
    for (const Case& c : {Case{12, 22, kRed, "bottom-left corner"}, Case{13, 23, kRed, "corner is 2 wide"},
                          Case{14, 23, kGreen, "bottom edge starts after 2"}, Case{49, 23, kGreen, "bottom edge end"},
                          Case{50, 23, kRed, "bottom-right corner"}, Case{51, 41, kRed, "top-right corner"},
                          Case{50, 40, kRed, "top-right corner is 2 high"}, Case{50, 39, kGreen, "right edge"},
                          Case{32, 32, kWhite, "centre"}, Case{14, 24, kWhite, "centre reaches the corners"},
                          Case{11, 32, kBlack, "outside"}, Case{52, 32, kBlack, "outside"}}) {
        EXPECT_EQ(worldPixel(*img, c.x, c.y), c.expected) << c.where;
    }
}

TEST_F(NineSlice, ABoxSmallerThanTheCornersShrinksThem) {
    Scale9Sprite* s = Scale9Sprite::create(ninePicture(), Rect(2, 2, 2, 2));
    ASSERT_NE(s, nullptr);
    s->getTexture()->setAliasTexParameters();
    s->setContentSize(Size(2, 2));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(10, 10);
    s->setScale(8.0f); // each corner shrinks to 1 unit = 8 pixels
    auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    // The scaled box covers 10..25 on both axes, split at 18. So 12 lies in the bottom-left corner
    // and 24 in the top-right one, with no green or white left between them.
    EXPECT_EQ(worldPixel(*img, 12, 12), kRed);
    EXPECT_EQ(worldPixel(*img, 24, 24), kRed);
    EXPECT_EQ(worldPixel(*img, 27, 27), kBlack);
}

TEST(NineSliceCreation, MissingPictureGivesNull) {
    testing_support::glContext();
    testing_support::LogCapture logs;
    EXPECT_EQ(Scale9Sprite::create("missing_panel.png", Rect(0, 0, 150, 150), Rect(50, 50, 50, 50)), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
}

} // namespace
} // namespace engine
