/*
 * Checks that pictures loaded through the cache keep only the box around their visible pixels, yet
 * look and measure as if whole. loadPair loads one painting twice, fitted and unfitted, so that
 * the second copy can serve as the reference for size, memory and rendered pixels. The cache is a
 * singleton whose fitting switch outlives a test, so code that turns it off turns it on again. The
 * last two tests cover when a trimmed texture has to become whole and how full opacity is
 * detected.
 */
#include "engine/render/Texture2D.h"

#include "RenderTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::writePicture;

// A 24x20 picture: transparent but for a soft-edged blob of changing colour at x 6..15,
// y 5..12 (image rows go downwards), with a fully transparent but coloured pixel beside it
// that premultiplying turns black.
Color4B blob(int x, int y) {
    if (x == 3 && y == 3) return Color4B(255, 255, 0, 0);
    if (x < 6 || x > 15 || y < 5 || y > 12) return Color4B(0, 0, 0, 0);
    // The rim's alpha of 90 puts partly transparent texels at the edge of the box, where wrong
    // filtering or a missing border would show.
    const bool rim = x == 6 || x == 15 || y == 5 || y == 12;
    return Color4B(uint8_t(20 * x), uint8_t(15 * y), uint8_t(200 - 8 * x), rim ? 90 : 255);
}

/// The same picture under two names: one loaded trimmed, one whole, so both can be drawn.
struct Pair {
    Texture2D* trimmed = nullptr;
    Texture2D* whole = nullptr;
};

Pair loadPair(const std::string& stem, const std::function<Color4B(int, int)>& paint, int w, int h) {
    TextureCache& cache = TextureCache::getInstance();
    Pair pair;
    pair.trimmed = cache.addImage(writePicture(stem + "_trimmed.png", w, h, paint));
    // Fitting is off for this one load only. It must be on again before returning, because later
    // loads in the same process share the cache.
    cache.setFitting(false);
    pair.whole = cache.addImage(writePicture(stem + "_whole.png", w, h, paint));
    cache.setFitting(true);
    return pair;
}

class TextureTrim : public FrameFixture {};

TEST_F(TextureTrim, OnlyTheVisibleBoxIsStoredAndThePictureKeepsItsSize) {
    struct Case {
        const char* what;
        std::function<Color4B(int, int)> paint;
        Rect stored;
    };
    const Color4B red(255, 0, 0, 255);
    int index = 0;
    // Rects count image rows from the top. The blob is visible in x 6..15 and y 5..12, a 10x8 box,
    // and a one-pixel border makes it Rect(5, 4, 12, 10). The corner case can grow only right and
    // down, from 4x3 to 5x4.
    for (const Case& c : {
             Case{"a margin on every side: the box and one transparent pixel", blob, Rect(5, 4, 12, 10)},
             Case{"touching the top-left corner: no border outside the picture",
                  [&](int x, int y) { return x < 4 && y < 3 ? red : Color4B(0, 0, 0, 0); }, Rect(0, 0, 5, 4)},
             Case{"nothing visible: one transparent pixel", [](int, int) { return Color4B(0, 0, 0, 0); },
                  Rect(0, 0, 1, 1)},
             Case{"visible to every edge: stored whole",
                  [&](int x, int) { return x == 0 || x == 23 ? red : Color4B(0, 0, 0, 0); }, Rect(0, 0, 24, 20)},
         }) {
        const size_t before = Texture2D::getResidentBytes();
        const Pair pair = loadPair("box_" + std::to_string(index++), c.paint, 24, 20);
        ASSERT_TRUE(pair.trimmed && pair.whole) << c.what;
        EXPECT_EQ(pair.trimmed->getStoredRect(), c.stored) << c.what;
        EXPECT_EQ(pair.trimmed->getContentSize(), Size(24, 20)) << c.what;
        EXPECT_EQ(pair.trimmed->getPixelsWide(), 24);
        EXPECT_EQ(pair.trimmed->getPixelsHigh(), 20);
        EXPECT_EQ(pair.whole->getStoredRect(), Rect(0, 0, 24, 20));
        // Four bytes a pixel for both copies: for the blob 12 * 10 * 4 = 480 trimmed plus 1920
        // whole, 2400 in total.
        EXPECT_EQ(Texture2D::getResidentBytes() - before,
                  size_t(c.stored.size.width * c.stored.size.height * 4) + 24 * 20 * 4)
            << c.what;
        Sprite* s = Sprite::createWithTexture(pair.trimmed);
        EXPECT_EQ(s->getContentSize(), Size(24, 20)) << "hit tests and anchors see the whole picture";
        EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 24, 20));
        TextureCache::getInstance().removeTexture(pair.trimmed);
        TextureCache::getInstance().removeTexture(pair.whole);
    }
}

TEST_F(TextureTrim, ATrimmedSpriteDrawsWhatTheWholePictureDraws) {
    const Pair pair = loadPair("looks", blob, 24, 20);
    ASSERT_TRUE(pair.trimmed && pair.whole);
    // Without this the test could compare two whole pictures and pass while proving nothing.
    ASSERT_TRUE(pair.trimmed->isTrimmed());
    struct Look {
        const char* what;
        std::function<void(Sprite*)> set;
    };
    const Look looks[] = {
        {"as it is", [](Sprite*) {}},
        {"scaled and turned",
         [](Sprite* s) {
             s->setScale(2.3f);
             s->setRotation(33.0f);
         }},
        {"flipped both ways",
         [](Sprite* s) {
             s->setFlippedX(true);
             s->setFlippedY(true);
             s->setScaleX(1.7f);
         }},
        {"a rectangle cutting the box",
         [](Sprite* s) {
             s->setTextureRect(Rect(9, 2, 12, 8));
             s->setScale(3.0f);
         }},
        {"a rectangle in the margin only", [](Sprite* s) { s->setTextureRect(Rect(18, 14, 5, 5)); }},
        {"sharp sampling",
         [](Sprite* s) {
             s->getTexture()->setAliasTexParameters();
             s->setScale(2.5f);
         }},
        {"half opacity, tinted",
         [](Sprite* s) {
             s->setOpacity(128);
             s->setColor(Color3B(255, 128, 0));
         }},
        // (dst colour, zero) blackens the margin too: the whole rectangle must still be drawn.
        {"multiplied",
         [](Sprite* s) {
             s->setBlendFunc(BlendFunc(blend::kDstColor, blend::kZero));
             s->setScale(2.0f);
         }},
        {"additive",
         [](Sprite* s) {
             s->setBlendFunc(BlendFunc::additive());
             s->setRotation(-70.0f);
         }},
    };
    for (const Look& look : looks) {
        auto draw = [&](Texture2D* texture) {
            Sprite* s = Sprite::createWithTexture(texture);
            // A position between whole pixels makes smooth sampling mix neighbouring texels even
            // in the unscaled look, so a wrong border would show.
            s->setPosition(31.4f, 30.6f);
            look.set(s);
            // The background is not black, so a blend that reads it, such as the multiplied look,
            // gives a margin that differs from one left untouched.
            auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); },
                                 Color4F(0.3f, 0.5f, 0.7f, 1.0f));
            // Back to smooth sampling, or the looks after the sharp one would run with the setting
            // it left on the shared texture.
            texture->setAntiAliasTexParameters();
            return img;
        };
        auto trimmed = draw(pair.trimmed);
        auto whole = draw(pair.whole);
        int worst = 0, changed = 0;
        for (size_t i = 0; i < whole->getDataLen(); ++i) {
            const int d = std::abs(int(trimmed->getData()[i]) - int(whole->getData()[i]));
            worst = std::max(worst, d);
            changed += d != 0;
        }
        // One step per channel is allowed for rounding, as the two copies are sampled with
        // different texture coordinates.
        EXPECT_LE(worst, 1) << look.what << ": " << changed << " channels differ";
    }
}

TEST_F(TextureTrim, CodeThatSamplesWholePictureCoordinatesGetsTheWholePicture) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* asUniform = cache.addImage(writePicture("uniform_blob.png", 24, 20, blob));
    Texture2D* ofProgram = cache.addImage(writePicture("program_blob.png", 24, 20, blob));
    ASSERT_TRUE(asUniform && ofProgram && asUniform->isTrimmed() && ofProgram->isTrimmed());
    GLProgram* program =
        GLProgram::createWithByteArrays(stockshader::kPositionTextureColorVert, stockshader::kPositionTextureColorFrag);
    ASSERT_NE(program, nullptr);
    // A program may sample the uniform at any coordinate of the whole picture, which trimmed
    // storage would shift. The same Texture2D object is therefore made whole in place, and
    // pointers to it stay valid.
    program->setUniformTexture("u_other", asUniform);
    EXPECT_FALSE(asUniform->isTrimmed());
    EXPECT_EQ(asUniform->getStoredRect(), Rect(0, 0, 24, 20));

    Sprite* s = Sprite::createWithTexture(ofProgram);
    s->setGLProgram(program);
    s->setPosition(32, 32);
    // Here the texture is the sprite's own. The check follows a full frame, so it does not tell
    // whether setGLProgram or the drawing made it whole.
    drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    EXPECT_FALSE(ofProgram->isTrimmed());
    EXPECT_EQ(ofProgram->getContentSize(), Size(24, 20));
}

TEST_F(TextureTrim, OpaquePicturesAreKnownAsSuch) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* opaque = cache.addImage(
        writePicture("opaque.png", 4, 4, [](int x, int) { return Color4B(uint8_t(60 * x), 0, 0, 255); }));
    // One pixel with alpha 254 is enough to lose the opaque mark.
    Texture2D* nearly = cache.addImage(writePicture(
        "nearly_opaque.png", 4, 4, [](int x, int y) { return Color4B(255, 0, 0, x == 2 && y == 1 ? 254 : 255); }));
    ASSERT_TRUE(opaque && nearly);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(nearly->isOpaque());
    // Unfitted, for comparisons: whole and blended, as before.
    cache.setFitting(false);
    // Same pixels as opaque.png under another name, so the fitting switch is the only difference
    // between the two results.
    Texture2D* unfitted = cache.addImage(
        writePicture("opaque_unfitted.png", 4, 4, [](int x, int) { return Color4B(uint8_t(60 * x), 0, 0, 255); }));
    cache.setFitting(true);
    ASSERT_TRUE(unfitted);
    EXPECT_FALSE(unfitted->isOpaque());
}

} // namespace
} // namespace engine
