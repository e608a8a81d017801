// Frames of an animation written into one texture in turn: each must draw exactly as its own
// picture does, whatever frame came before, and a bad set of pictures makes no flipbook.
#include "engine/render/TextureFlipbook.h"

#include "RenderTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "support/TexturePixels.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::LogCapture;
using testing_support::writePicture;

// A 40x30 picture: a half-transparent blob, with strands that move from frame to frame and,
// in the last frame, a speck outside the first frame's box.
Color4B strandsPixel(int frame, int x, int y) {
    // The blob covers columns 8 to 29 and rows 6 to 23. Its alpha runs from 152 to 236, so the
    // casts below never wrap and blending matters in every blob pixel.
    const bool blob = x >= 8 && x < 30 && y >= 6 && y < 24;
    // Strands are three rows high and shift with the frame: columns 14, 21 and 28 in frame 0, then
    // 11, 18 and 25, then 8, 15, 22 and 29. Going to another frame must therefore restore blob
    // pixels as well as paint new strands.
    const bool strand = blob && y >= 10 && y < 13 && (x + 3 * frame) % 7 == 0;
    if (frame == 2 && x == 37 && y == 27) return Color4B(250, 10, 10, 255);
    // Tested before the blob, since every strand pixel also lies inside it.
    if (strand) return Color4B(20, 40, uint8_t(200 - 30 * frame), 255);
    if (blob) return Color4B(uint8_t(6 * x), uint8_t(8 * y), 90, uint8_t(120 + 4 * x));
    return Color4B(0, 0, 0, 0);
}

// Returns bare file names, which resolve through the search path. The tag keeps one test's
// pictures from overwriting another's.
std::vector<std::string> writeFrames(const std::string& tag) {
    std::vector<std::string> names;
    for (int frame = 0; frame < 3; ++frame)
        names.push_back(writePicture(tag + "_" + std::to_string(frame) + ".png", 40, 30,
                                     [frame](int x, int y) { return strandsPixel(frame, x, y); }));
    return names;
}

class TextureFlipbookTest : public FrameFixture {};

TEST_F(TextureFlipbookTest, EveryFrameDrawsAsItsOwnPictureWhateverCameBefore) {
    const std::vector<std::string> frames = writeFrames("strands");
    TextureFlipbook* book = TextureFlipbook::create(frames);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->getFrameCount(), 3u);
    // The texture stores what any frame shows.
    const Rect& stored = book->getTexture()->getStoredRect();
    // The speck at (37, 27) appears just in frame 2, so a stored rectangle taken from the first
    // frame alone would not hold that frame.
    for (const std::string& name : frames) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(FileUtils::getInstance()->fullPathForFilename(name)));
        const Rect own = Texture2D::storedBoundsOf(image);
        EXPECT_TRUE(own.getMinX() >= stored.getMinX() && own.getMaxX() <= stored.getMaxX() &&
                    own.getMinY() >= stored.getMinY() && own.getMaxY() <= stored.getMaxY())
            << name;
    }
    // Mostly alike frames keep far less than a frame each for their changes.
    EXPECT_LT(book->getPatchBytes(), size_t(stored.size.width * stored.size.height * 4));

    // At (32, 32) the 40 x 30 sprite covers x 12 to 52 and y 17 to 47, on whole pixels and inside
    // the 64 x 64 frame. The coloured background makes a wrong alpha visible as well as a wrong
    // colour.
    auto frameDrawn = [&](Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(32, 32);
        return drawFrame([&](Renderer& r) { sprite->visit(r, AffineTransform::identity()); },
                         Color4F(0.2f, 0.5f, 0.3f, 1));
    };
    // Forwards, skipping one, past the end and back to the start.
    for (size_t shown : {size_t(0), size_t(1), size_t(2), size_t(0), size_t(2), size_t(4), size_t(3)}) {
        SCOPED_TRACE(shown);
        book->showFrame(shown);
        // Numbers past the end wrap: 4 shows frame 1 and 3 shows frame 0. The sequence thus also
        // steps backwards, from 2 to 1.
        const size_t frame = shown % 3;
        EXPECT_EQ(book->getFrame(), frame);
        // Checks the texels themselves first, so a failure here points at the texture's contents
        // and one below at how they are drawn.
        EXPECT_TRUE(testsupport::textureHoldsPicture(book->getTexture(), frames[frame]));
        // drawFrame renders and reads back at once, so this image keeps the current frame even
        // though the next showFrame rewrites the same texture.
        auto fromBook = frameDrawn(book->getTexture());
        auto fromPicture = frameDrawn(Sprite::create(frames[frame])->getTexture());
        int worst = 0;
        for (size_t i = 0; i < fromPicture->getDataLen(); ++i)
            worst = std::max(worst, std::abs(int(fromBook->getData()[i]) - int(fromPicture->getData()[i])));
        EXPECT_EQ(worst, 0);
    }
}

TEST_F(TextureFlipbookTest, ThePlayingActionShowsTheFrameDueOnTheSprite) {
    TextureFlipbook* book = TextureFlipbook::create(writeFrames("played"));
    ASSERT_NE(book, nullptr);
    Sprite* sprite = Sprite::create(writePicture("played_rest.png", 40, 30, [](int, int) { return Color4B(); }));
    ASSERT_NE(sprite, nullptr);
    AnimateFlipbook* play = AnimateFlipbook::create(book, 0.2f);
    ASSERT_NE(play, nullptr);
    // Three frames at 0.2 seconds each.
    EXPECT_FLOAT_EQ(play->getDuration(), 0.6f);
    // Leaves the book on its last frame, so the check for frame 0 after the start proves that
    // starting rewinds it.
    book->showFrame(2);
    play->startWithTarget(sprite);
    EXPECT_EQ(sprite->getTexture(), book->getTexture());
    EXPECT_EQ(book->getFrame(), 0u);
    // Time is a fraction of the whole duration, and the frame is the whole part of t * 3: 0.34
    // gives 1.02, so frame 1, and 0.7 gives 2.1, so frame 2. At 1.0 the product is 3, which must
    // hold on the last frame, whereas showFrame(3) would wrap to the first.
    for (const auto& [t, frame] : {std::pair<float, size_t>{0.1f, 0}, {0.34f, 1}, {0.7f, 2}, {1.0f, 2}}) {
        play->update(t);
        EXPECT_EQ(book->getFrame(), frame) << t;
    }
    EXPECT_EQ(AnimateFlipbook::create(nullptr, 0.2f), nullptr);
}

TEST_F(TextureFlipbookTest, PicturesThatCannotMakeOneMakeNoneAndSayWhy) {
    const std::vector<std::string> good = writeFrames("good");
    // One column wider than the good pictures, with the same height, so width alone has to be
    // enough for a refusal.
    const std::string wide = writePicture("wide.png", 41, 30, [](int, int) { return Color4B(1, 2, 3, 255); });
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* logged;
    };
    // Each bad entry follows a loadable first picture, so checking just the first is not enough.
    // That first picture also sets the size the others are held to, and the message names both.
    const Case cases[] = {
        {"no pictures", {}, "TextureFlipbook: no pictures"},
        {"a missing picture",
         {good[0], "nowhere.png", good[2]},
         "TextureFlipbook: cannot load picture \"nowhere.png\""},
        {"a picture of another size",
         {good[0], wide},
         "TextureFlipbook: \"wide.png\" is 41x30, not 40x30 as \"good_0.png\""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture logs;
        EXPECT_EQ(TextureFlipbook::create(c.names), nullptr) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    }
}

} // namespace
} // namespace engine
