/*
 * Pushes small synthetic pictures through Image's encoders, decoders and pixel operations and
 * checks what comes back. The round trips save into the shared temporary picture folder and load
 * into a second Image, so leftover pixels can't make a test pass. PNG is held to exact bytes,
 * while lossy JPEG gets a tolerance of 3 per colour channel. The failure tests look at the
 * returned flag and at the log lines caught while a LogCapture is alive. The tests share that
 * folder, so their file names must stay distinct.
 */
#include "engine/render/Image.h"

#include "RenderTestSupport.h"

#include <fstream>

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::pictureFolder;

// Red follows the column and green the row, so swapped axes or rows show up. Pixel (6, 4) becomes
// (96, 64, 200, 46). Red and green repeat after 16 columns or rows because the cast keeps the low
// 8 bits, so larger pictures lose that uniqueness.
void fillGradient(Image& image, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 16);
            p[1] = static_cast<uint8_t>(y * 16);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(x + y * 10);
        }
    image.initWithRawData(pixels.data(), w, h, false);
}

TEST(Image, PngKeepsEveryByteAndTheRowOrder) {
    Image original;
    fillGradient(original, 7, 5);
    const std::string path = pictureFolder() + "roundtrip.png";
    // Alpha is at most 46 in this 7 x 5 picture, so colour lost to premultiplying on the way out
    // or back would break the byte comparison below.
    ASSERT_TRUE(original.saveToFile(path, false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    ASSERT_EQ(loaded.getWidth(), 7);
    ASSERT_EQ(loaded.getHeight(), 5);
    EXPECT_EQ(std::vector<uint8_t>(loaded.getData(), loaded.getData() + loaded.getDataLen()),
              std::vector<uint8_t>(original.getData(), original.getData() + original.getDataLen()));
}

TEST(Image, JpegKeepsColourOnly) {
    Image flat;
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 200;
        pixels[i + 1] = 40;
        pixels[i + 2] = 90;
        pixels[i + 3] = 10; // nearly transparent: JPEG must drop it, not darken the colour
    }
    flat.initWithRawData(pixels.data(), 16, 16, false);
    const std::string path = pictureFolder() + "colour.jpg";
    ASSERT_TRUE(flat.saveToFile(path)); // chosen by extension
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    // The picture is one flat colour, so any pixel would do; the middle one stays clear of the
    // borders.
    const Color4B p = loaded.getPixel(8, 8);
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 40, 3);
    EXPECT_NEAR(p.b, 90, 3);
    EXPECT_EQ(p.a, 255);
}

// The expected scale is the smaller of the two box-to-picture ratios, rounded up to eighths and
// kept between 1/8 and 8/8. For 161 x 241, 161 / 640 * 8 is about 2.01, which rounds up to 3,
// giving 240 x 360. The result may therefore exceed the box.
TEST(Image, ScaledJpegDecodingFillsTheFitInEighthsAndNeverEnlarges) {
    Image picture;
    std::vector<uint8_t> pixels(640 * 960 * 4, 180);
    picture.initWithRawData(pixels.data(), 640, 960, false);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(picture.encode(true, jpeg));
    struct Case {
        int boxWidth, boxHeight, width, height;
    };
    for (const Case& c : {Case{160, 240, 160, 240},    // a quarter exactly
                          Case{161, 241, 240, 360},    // a hair more needs three eighths
                          Case{80, 500, 80, 120},      // the narrow side decides
                          Case{10, 10, 80, 120},       // an eighth is the least
                          Case{2000, 2000, 640, 960}}) // never larger than the picture
    {
        Image scaled;
        ASSERT_TRUE(scaled.initWithJpegDataScaled(jpeg.data(), jpeg.size(), c.boxWidth, c.boxHeight));
        EXPECT_EQ(scaled.getWidth(), c.width) << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(scaled.getHeight(), c.height) << c.boxWidth << "x" << c.boxHeight;
        EXPECT_NEAR(scaled.getPixel(c.width / 2, c.height / 2).r, 180, 3);
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(picture.encode(false, png));
    Image refused;
    // Both refusals use the same Image: PNG bytes are not accepted here, and neither is a JPEG cut
    // to 100 bytes. The emptiness check then covers both attempts.
    EXPECT_FALSE(refused.initWithJpegDataScaled(png.data(), png.size(), 160, 240));
    EXPECT_FALSE(refused.initWithJpegDataScaled(jpeg.data(), 100, 160, 240));
    EXPECT_TRUE(refused.isEmpty());
}

TEST(Image, BrokenFilesFailWithOneLogLine) {
    Image source;
    fillGradient(source, 8, 8);
    std::vector<uint8_t> png;
    ASSERT_TRUE(source.encode(false, png));
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(source.encode(true, jpeg));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The cases stop at different depths: no bytes, no picture signature, data cut halfway, a JPEG
    // cut inside its headers, and a PNG that is just its 8-byte signature.
    const std::vector<Case> cases = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40)},
        {"header_only.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
    };
    for (const Case& c : cases) {
        const std::string path = pictureFolder() + c.name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the image opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        // A new capture for each case keeps the count at that case's own lines.
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(path)) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        EXPECT_EQ(logs.lines().size(), 1u) << c.name;
    }
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithImageFile(pictureFolder() + "does_not_exist.png"));
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(Image, SavingToAnUnwritablePlaceFails) {
    LogCapture logs;
    Image small;
    fillGradient(small, 2, 2);
    // Linux lets nobody create directories under /proc, so this fails even when the tests run as
    // root.
    EXPECT_FALSE(small.saveToFile("/proc/no_such_dir/x.png", false));
    EXPECT_FALSE(logs.lines().empty());
    EXPECT_FALSE(Image().saveToFile(pictureFolder() + "nothing.png", false)) << "an empty image has nothing to save";
}

TEST(Image, PremultiplyAndFlip) {
    Image image;
    // One pixel wide and two high, top row first. Premultiplying gives 255 * 128 / 255 = 128 and
    // 128 * 128 / 255 = 64, with alpha kept. The lower pixel is opaque, so it is unchanged when
    // the flip brings it to the top.
    const uint8_t pixels[8] = {255, 128, 0, 128, 10, 20, 30, 255};
    image.initWithRawData(pixels, 1, 2, false);
    image.premultiplyAlpha();
    EXPECT_EQ(image.getPixel(0, 0), Color4B(128, 64, 0, 128));
    image.flipVertically();
    EXPECT_EQ(image.getPixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(image.getPixel(5, 5), Color4B(0, 0, 0, 0)) << "outside reads as transparent";
}

} // namespace
} // namespace engine
