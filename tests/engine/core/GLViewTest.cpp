/*
 * Checks how a GLView relates frame pixels, counted from the top left, to world points, counted
 * from the bottom left, and to clip space. A view gets its frame size first and its design
 * resolution second; the visible area, the point mappings and the projection all follow from that
 * pair.
 */
#include "engine/core/GLView.h"

#include "support/EngineTest.h"

namespace {

using namespace engine;

TEST(GLViewTest, NoBorderKeepsTheWholeFrameVisibleWhenTheDesignHasItsAspect) {
    struct Case {
        float frameW, frameH, designW, designH;
        Size visible;
        Vec2 origin;
    };
    // The design resolution handed over has the frame's aspect: nothing is cut off.
    for (const Case& c : {Case{640, 960, 640, 960, Size(640, 960), Vec2(0, 0)},
                          Case{720, 1280, 640, 1137.7778f, Size(640, 1137.7778f), Vec2(0, 0)},
                          // A design of another aspect: the excess height is cut off around the middle.
                          Case{768, 1024, 640, 960, Size(640, 853.3333f), Vec2(0, 53.3333f)}}) {
        GLView* view = GLView::createWithFrameSize("t", Size(c.frameW, c.frameH));
        // NoBorder scales by the larger ratio so that the frame is filled. For 768x1024 and
        // 640x960 that is max(1.2, 1.0667) = 1.2: the visible height is 1024 / 1.2 = 853.33, and
        // half of the missing 106.67 is the origin's 53.33.
        view->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 0.01f) << c.frameW;
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 0.01f) << c.frameW;
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 0.01f) << c.frameW;
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 0.01f) << c.frameW;
    }
}

TEST(GLViewTest, FramePixelsFromTheTopLeftMapToWorldPointsFromTheBottomLeft) {
    GLView* view = GLView::createWithFrameSize("t", Size(720, 1280));
    view->setDesignResolutionSize(640, 1137.7778f, ResolutionPolicy::NoBorder);
    const Vec2 topLeft = view->framePixelToWorld(Vec2(0, 0));
    EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(topLeft.y, 1137.7778f, 0.01f);
    // The scale is 720 / 640 = 1.125, so x is 360 / 1.125 = 320 and y is 1137.78 - 640 / 1.125 =
    // 568.89.
    const Vec2 centre = view->framePixelToWorld(Vec2(360, 640));
    EXPECT_NEAR(centre.x, 320.0f, 0.01f);
    EXPECT_NEAR(centre.y, 568.8889f, 0.01f);
    const Vec2 back = view->worldToFramePixel(centre);
    EXPECT_NEAR(back.x, 360.0f, 0.01f);
    EXPECT_NEAR(back.y, 640.0f, 0.01f);

    // The projection sends the design frame's corners to the clip-space corners.
    const AffineTransform clip = view->getWorldToClipTransform();
    const Vec2 c0 = clip.apply(Vec2(0, 0)), c1 = clip.apply(Vec2(640, 1137.7778f));
    EXPECT_NEAR(c0.x, -1.0f, 1e-4f);
    EXPECT_NEAR(c0.y, -1.0f, 1e-4f);
    EXPECT_NEAR(c1.x, 1.0f, 1e-4f);
    EXPECT_NEAR(c1.y, 1.0f, 1e-4f);
}

} // namespace
