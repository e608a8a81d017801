/*
 * Checks how a frame size becomes a scale, a visible screen and an offset, and how positions and
 * sizes are then converted with them. computeResolution returns its results as a value, and
 * applyResolution makes them the global values that the CF helpers work from. Tests of the helpers
 * therefore apply first, and the fixture's TearDown undoes it.
 */
#include "framework/launch/Resolution.h"

#include <gtest/gtest.h>

using namespace kids;

namespace {

// Restores the launch values so other tests see the plain design frame.
class ResolutionTest : public ::testing::Test {
protected:
    void TearDown() override { applyResolution(computeResolution({640, 960}, {640, 960}, false, 0, 0)); }
};

} // namespace

TEST_F(ResolutionTest, FramesOfEveryAspect) {
    struct Case {
        engine::Size frame;
        float scale;
        engine::Size screen;
        engine::Vec2 offset;
    };
    // The scale is the smaller of the two ratios, and the axis with room to spare gets the offset.
    // For 768 x 1024 the ratios are 1.2 and 1.0667, so the screen is 768/1.0667 = 720 wide and the
    // 80 extra units give an offset of 40.
    const Case cases[] = {
        {{640, 960}, 1.0f, {640, 960}, {0, 0}},
        {{1200, 1920}, 1.875f, {640, 1024}, {0, 32}},
        {{768, 1024}, 1024.0f / 960.0f, {720, 960}, {40, 0}},
        {{720, 1280}, 1.125f, {640, 1137.7778f}, {0, 88.8889f}},
    };
    for (const Case& c : cases) {
        const ResolutionValues v = computeResolution(c.frame, {640, 960}, false, 0, 0);
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_FLOAT_EQ(v.designScale, c.scale);
        EXPECT_NEAR(v.screenSize.width, c.screen.width, 1e-3);
        EXPECT_NEAR(v.screenSize.height, c.screen.height, 1e-3);
        EXPECT_NEAR(v.designOffset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(v.designOffset.y, c.offset.y, 1e-3);
        EXPECT_EQ(v.resolutionType, 0);
        EXPECT_EQ(v.viewDesignSize, v.screenSize);
    }
}

TEST_F(ResolutionTest, DesignFrameLeavesEveryPositionAlone) {
    applyResolution(computeResolution({640, 960}, {640, 960}, false, 0, 0));
    for (bool far : {false, true}) {
        for (bool centred : {false, true}) {
            EXPECT_EQ(CFVec2(100, 100, far, centred), engine::Vec2(100, 100));
        }
    }
}

TEST_F(ResolutionTest, FarEdgeAddsTheOffsetTwiceCentredOnce) {
    applyResolution(computeResolution({1200, 1920}, {640, 960}, false, 0, 0));
    // With an offset of 32, a far position moves by 64 whatever the centred flag says, and a
    // centred one by 32. x stays at 100 because this frame has no horizontal offset.
    EXPECT_EQ(CFVec2(100, 100, true, false), engine::Vec2(100, 164));
    EXPECT_EQ(CFVec2(100, 100, true, true), engine::Vec2(100, 164));
    EXPECT_EQ(CFVec2(100, 100, false, true), engine::Vec2(100, 132));
    EXPECT_EQ(CFVec2(100, 100, false, false), engine::Vec2(100, 100));
    EXPECT_EQ(CFVec2(engine::Vec2(100, 100), false, true), engine::Vec2(100, 132));
}

TEST_F(ResolutionTest, HighResolutionOnlyOnLargeTabletsWithHdEnabled) {
    struct Case {
        engine::Size frame;
        bool hd;
        int platform;
        int before;
        int expected;
    };
    // Size counts as well as platform and HD: 1536 x 2047 stays at 0. The last row starts from
    // type 1 and still ends at 0, so the earlier type is not carried over there.
    const Case cases[] = {
        {{2048, 2732}, false, kPlatformLargeTablet, 0, 0}, // this game: HD off
        {{2048, 2732}, true, kPlatformLargeTablet, 0, 1},
        {{1536, 2047}, true, kPlatformLargeTablet, 0, 0},
        {{2048, 2732}, true, 1, 1, 0}, // other platforms always normal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computeResolution(c.frame, {640, 960}, c.hd, c.platform, c.before).resolutionType, c.expected)
            << c.frame.width << "x" << c.frame.height << " hd=" << c.hd;
    }
}

TEST_F(ResolutionTest, DoubleResolutionDoublesDesignUnitsAndHalvesTheScreen) {
    const ResolutionValues v = computeResolution({2048, 2732}, {640, 960}, true, kPlatformLargeTablet, 0);
    ASSERT_EQ(v.resolutionType, 1);
    // Design 1280 x 1920: scale min(1.6, 1.4229) = 1.4229; screen 1439.3 x 1920 before halving.
    EXPECT_NEAR(v.viewDesignSize.width, 2048.0f / (2732.0f / 1920.0f), 1e-2);
    EXPECT_NEAR(v.screenSize.width, v.viewDesignSize.width * 0.5f, 1e-3);
    EXPECT_NEAR(v.screenSize.height, 960.0f, 1e-3);
    // The offset stays in the doubled units and is not halved like the screen: (1439.3 - 1280) / 2
    // is about 79.6.
    EXPECT_NEAR(v.designOffset.x, (v.viewDesignSize.width - 1280.0f) * 0.5f, 1e-2);

    applyResolution(v);
    EXPECT_EQ(CFSize(10, 20), engine::Size(20, 40));
    EXPECT_EQ(CFRect(1, 2, 3, 4), engine::Rect(2, 4, 6, 8));
    EXPECT_FLOAT_EQ(CFValue(7), 14.0f);
    EXPECT_EQ(CFVec2(10, 10, false, false), engine::Vec2(20, 20));
}
