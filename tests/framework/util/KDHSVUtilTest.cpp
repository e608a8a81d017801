/*
 * Checks the colour arithmetic of KDHSVUtil against exact integers, first on single colours and
 * then on whole images. The pixel tests run tables of input, change and expected colour through
 * HSVBlendPixel and setBright. The image tests build a tiny Image from raw RGBA bytes, pass it
 * through HSVBlendFunction and read pixels back, which shows the rules added around the pixel
 * steps, such as doubled amounts and black left alone.
 */
#include "framework/util/KDHSVUtil.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "framework/util/LogCapture.h"

#include <gtest/gtest.h>

using kids::HSV;
using kids::KDHSVUtil;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Sits in the same namespace as Rgb so that argument-dependent lookup finds it when GoogleTest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Takes the colour by value because HSVBlendPixel writes its result into the ints it is given; the
// table's input stays intact for the failure message.
Rgb blendPixel(Rgb c, int dh, int ds) {
    KDHSVUtil::HSVBlendPixel(c.r, c.g, c.b, dh, ds);
    return c;
}

} // namespace

TEST(HSVBlendPixel, HueShiftsAndTheirSingleWrap) {
    struct Case {
        Rgb in;
        int dh;
        Rgb out;
    };
    // Hue 40 lies 40/60 of the way from red to yellow, so green is about 255 x 40 / 60 = 170. The
    // table holds 169, so a change in rounding shows up here.
    for (const Case& c : {Case{{255, 0, 255}, 100, {255, 169, 0}},  // magenta (300) + 100 -> orange (40)
                          Case{{255, 0, 255}, -100, {0, 169, 255}}, // 300 - 100 -> azure (200), wrapped up from -160
                          Case{{0, 0, 255}, 130, {255, 43, 0}},     // blue (240) + 130 = 370 -> 10
                          Case{{0, 0, 255}, 120, {255, 0, 0}},      // ends at exactly 360: sector 6, red
                          Case{{128, 128, 128}, 90, {128, 128, 128}}}) { // grey has no hue
        EXPECT_EQ(blendPixel(c.in, c.dh, 0), c.out) << c.in << " shifted by " << c.dh;
    }
}

TEST(HSVBlendPixel, SaturationChange) {
    struct Case {
        Rgb in;
        int ds;
        Rgb out;
    };
    // The channels move evenly about their midpoint, (200 + 100) / 2 = 150: 32 outwards for +100
    // gives 232 and 68, 19 inwards for -100 gives 181 and 119. Grey lies on its midpoint, so even
    // 300 cannot move it.
    for (const Case& c : {Case{{200, 100, 100}, 100, {232, 68, 68}}, Case{{200, 100, 100}, -100, {181, 119, 119}},
                          Case{{200, 100, 100}, 0, {200, 100, 100}}, Case{{90, 90, 90}, 300, {90, 90, 90}}}) {
        EXPECT_EQ(blendPixel(c.in, 0, c.ds), c.out) << c.in << " by " << c.ds;
    }
}

TEST(HSVBlendPixel, LargestChangesOnEveryPixelStayInRange) {
    // The weakest saturation an 8-bit coloured pixel has is 1, where the
    // strongest changes push the divisor to its limit.
    for (int ds : {254, 255, 510, 100000}) {
        // Green takes every value while red steps by 3 and blue by 5; both steps still reach 0 and
        // 255. That is 86 x 256 x 52 = 1,144,832 colours for each change.
        for (int r = 0; r < 256; r += 3) {
            for (int g = 0; g < 256; ++g) {
                for (int b = 0; b < 256; b += 5) {
                    Rgb c{r, g, b};
                    KDHSVUtil::HSVBlendPixel(c.r, c.g, c.b, 45, ds);
                    ASSERT_TRUE(c.r >= 0 && c.r <= 255 && c.g >= 0 && c.g <= 255 && c.b >= 0 && c.b <= 255)
                        << Rgb{r, g, b} << " by " << ds << " gave " << c;
                }
            }
        }
    }
}

TEST(HSVBlendPixel, ChannelsOutsideTheByteRangeAreClampedFirst) {
    // Unclamped, these would make the lightness divisor 0.
    EXPECT_EQ(blendPixel({1, 0, -1}, 30, 100), blendPixel({1, 0, 0}, 30, 100));
    // The HSL divisor for light colours is 510 - (max + min), here 510 - (256 + 254) = 0. For the
    // dark colour above it is max + min, 1 + -1 = 0.
    EXPECT_EQ(blendPixel({256, 254, 254}, 30, 100), blendPixel({255, 254, 254}, 30, 100));
}

TEST(SetBright, WeightedByAlphaWhenBrightening) {
    struct Case {
        Rgb in;
        int alpha;
        int db;
        Rgb out;
    };
    // Brightening moves a channel towards 255: 100 + 155 x 100 / 255 gives 160. Darkening scales
    // it towards 0: 200 x 155 / 255 gives 122. A change of 0 leaves the colour alone even at half
    // alpha.
    for (const Case& c : {Case{{100, 0, 255}, 255, 100, {160, 100, 255}},
                          Case{{100, 0, 255}, 0, 100, {0, 0, 0}},     // transparent pixels go black
                          Case{{200, 100, 0}, 0, -100, {122, 61, 0}}, // darkening ignores alpha
                          Case{{200, 100, 0}, 128, 0, {200, 100, 0}}}) {
        Rgb got = c.in;
        KDHSVUtil::setBright(got.r, got.g, got.b, c.alpha, c.db);
        EXPECT_EQ(got, c.out) << c.in << " alpha " << c.alpha << " by " << c.db;
    }
}

class HSVBlendFunctionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

TEST_F(HSVBlendFunctionTest, ZeroShiftReturnsTheSameImage) {
    engine::Image image;
    const uint8_t pixel[4] = {10, 20, 30, 255};
    ASSERT_TRUE(image.initWithRawData(pixel, 1, 1));
    EXPECT_EQ(KDHSVUtil::HSVBlendFunction(&image, HSV(0, 0, 0)), &image);
}

TEST_F(HSVBlendFunctionTest, BrightensColouredPixelsAndLeavesBlackAndAlphaAlone) {
    const uint8_t pixels[16] = {255, 0, 255, 255, 128, 128, 128, 255, 0, 0, 0, 255, 100, 50, 25, 0};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, 2, 2));
    // The 50 acts as 100 on the pixels: the green of the first one rises from 0 to 100, and 128
    // becomes 128 + 127 x 100 / 255 = 177.
    engine::Image* out = KDHSVUtil::HSVBlendFunction(&image, HSV(0, 0, 50));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out, &image);
    EXPECT_EQ(out->getWidth(), 2);
    EXPECT_EQ(out->getHeight(), 2);
    EXPECT_FALSE(out->hasPremultipliedAlpha());
    EXPECT_EQ(out->getPixel(0, 0), engine::Color4B(255, 100, 255, 255));
    EXPECT_EQ(out->getPixel(1, 0), engine::Color4B(177, 177, 177, 255));
    EXPECT_EQ(out->getPixel(0, 1), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(out->getPixel(1, 1), engine::Color4B(0, 0, 0, 0));
    // The input is untouched.
    EXPECT_EQ(image.getPixel(1, 1), engine::Color4B(100, 50, 25, 0));
}

TEST_F(HSVBlendFunctionTest, SaturationIsDoubledBeforeUse) {
    const uint8_t pixel[4] = {200, 100, 100, 255};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixel, 1, 1));
    engine::Image* out = KDHSVUtil::HSVBlendFunction(&image, HSV(0, 50, 0));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getPixel(0, 0), engine::Color4B(232, 68, 68, 255));
}

TEST_F(HSVBlendFunctionTest, EmptyImageLogsAndGivesNull) {
    kids::test::LogCapture log;
    engine::Image empty;
    // The hue of 10 keeps these calls off the zero-shift case, which hands back its input. Each
    // call logs one line, hence the count of 2.
    EXPECT_EQ(KDHSVUtil::HSVBlendFunction(&empty, HSV(10, 0, 0)), nullptr);
    EXPECT_EQ(KDHSVUtil::HSVBlendFunction(nullptr, HSV(10, 0, 0)), nullptr);
    EXPECT_EQ(log.count("KDHSVUtil::HSVBlendFunction-->create pixel data error"), 2u);
}
