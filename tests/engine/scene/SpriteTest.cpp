/*
 * Renders sprites over a known background and compares pixels in world coordinates, where y grows
 * upwards. Small generated pictures make placement, flipping, tint and blending readable from
 * single colours. Within a test one sprite is often reused for several frames, so each case sets
 * again whatever the previous one changed. The plain tests at the end need only a GL context and
 * cover failed loading and texture sharing.
 */
#include "engine/scene/Sprite.h"

#include "../render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::LogCapture;
using testing_support::writePicture;
using testing_support::writeSolidPicture;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// A 4x4 picture with a different colour in each quadrant: top-left red, top-right green,
// bottom-left blue, bottom-right white (image rows go downwards).
std::string quadrantPicture() {
    // Picture rows run down while world y runs up: the blue quadrant, at rows 2..3 here, is drawn
    // at the low y values.
    return writePicture("quadrants.png", 4, 4, [](int x, int y) {
        if (y < 2) return x < 2 ? kRed : kGreen;
        return x < 2 ? kBlue : kWhite;
    });
}

class SpriteRender : public FrameFixture {
protected:
    // Gives the tests a quadrant sprite with hard colour borders. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and can't be used in a function that returns a
    // pointer.
    Sprite* quadrants() {
        Sprite* s = Sprite::create(quadrantPicture());
        EXPECT_NE(s, nullptr);
        s->getTexture()->setAliasTexParameters();
        return s;
    }
};

TEST_F(SpriteRender, PositionAndAnchorPlaceThePicture) {
    Sprite* s = quadrants();
    s->setScale(4.0f); // 16x16 on screen, each quadrant 8x8
    struct Case {
        Vec2 anchor;
        Vec2 position;
        Vec2 bottomLeft;
    };
    // The bottom-left is the position minus the anchor times the 16-unit size: 32 - 0.5 * 16 = 24
    // for the centred case, 40 - 1 * 16 = 24 for the top-right anchor.
    for (const Case& c :
         {Case{{0.5f, 0.5f}, {32, 32}, {24, 24}}, Case{{0, 0}, {10, 20}, {10, 20}}, Case{{1, 1}, {40, 40}, {24, 24}}}) {
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
        const int x = static_cast<int>(c.bottomLeft.x), y = static_cast<int>(c.bottomLeft.y);
        // The picture covers offsets 0..15, so 1 and 14 fall in opposite quadrants, and -1 and 16
        // are just outside.
        EXPECT_EQ(worldPixel(*img, x + 1, y + 1), kBlue) << "anchor " << c.anchor.x;
        EXPECT_EQ(worldPixel(*img, x + 14, y + 1), kWhite);
        EXPECT_EQ(worldPixel(*img, x + 1, y + 14), kRed);
        EXPECT_EQ(worldPixel(*img, x + 14, y + 14), kGreen);
        EXPECT_EQ(worldPixel(*img, x - 1, y - 1), kBlack) << "outside the picture";
        EXPECT_EQ(worldPixel(*img, x + 16, y + 16), kBlack);
    }
}

TEST_F(SpriteRender, RotationIsClockwiseAndScaleStretches) {
    Sprite* s = quadrants();
    s->setPosition(32, 32);
    s->setScale(4.0f);
    s->setRotation(90.0f); // clockwise: the top-left (red) quadrant moves to the top-right
    auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    // The turned square still covers 24..39 around (32, 32), and the samples at 28 and 36 are the
    // middles of its quadrants. All four are checked, because a counter-clockwise turn would put
    // red at the bottom-left instead.
    EXPECT_EQ(worldPixel(*img, 36, 36), kRed);
    EXPECT_EQ(worldPixel(*img, 36, 28), kGreen);
    EXPECT_EQ(worldPixel(*img, 28, 36), kBlue);
    EXPECT_EQ(worldPixel(*img, 28, 28), kWhite);

    // The rotation has to go back to 0 first, or the wide shape would stand upright. The box is
    // then x 16..47 and y 28..35, which puts (17, 29) in the bottom-left quadrant, (46, 34) in the
    // top-right one and y 37 above it.
    s->setRotation(0);
    s->setScale(8.0f, 2.0f); // 32 wide, 8 high
    img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 17, 29), kBlue);
    EXPECT_EQ(worldPixel(*img, 46, 34), kGreen);
    EXPECT_EQ(worldPixel(*img, 32, 37), kBlack) << "only 8 high";
}

TEST_F(SpriteRender, FlipMirrorsThePicture) {
    Sprite* s = quadrants();
    s->setPosition(32, 32);
    s->setScale(4.0f);
    struct Case {
        bool x, y;
        Color4B topLeft, bottomRight;
    };
    // Two opposite corners are enough to tell the four flag pairs apart: flipping x alone brings
    // green to the top-left, flipping y alone brings blue there, and both together bring white.
    for (const Case& c : {Case{false, false, kRed, kWhite}, Case{true, false, kGreen, kBlue},
                          Case{false, true, kBlue, kGreen}, Case{true, true, kWhite, kRed}}) {
        s->setFlippedX(c.x);
        s->setFlippedY(c.y);
        auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
        // The square covers 24..39, so (26, 38) is near its top-left and (38, 26) near its
        // bottom-right.
        EXPECT_EQ(worldPixel(*img, 26, 38), c.topLeft) << c.x << c.y;
        EXPECT_EQ(worldPixel(*img, 38, 26), c.bottomRight) << c.x << c.y;
    }
}

TEST_F(SpriteRender, TintAndOpacityMultiplyThePicture) {
    Sprite* s = Sprite::create(writeSolidPicture("white8.png", 8, 8, kWhite));
    ASSERT_NE(s, nullptr);
    s->setPosition(32, 32);
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Color4F background;
        Color4B expected;
    };
    // With a white picture the tint shows unchanged at full opacity. Opacity 0 must leave the
    // background as it was, which is why that case uses blue rather than black. In the 51 case
    // alpha still ends at 255: 51 from the sprite plus 204 kept from the opaque background.
    for (const Case& c : {Case{Color3B(255, 0, 0), 255, Color4F(0, 0, 0, 1), kRed},
                          Case{Color3B(255, 255, 255), 0, Color4F(0, 0, 1, 1), kBlue},
                          // 51/255 of white over black: 51 in each channel.
                          Case{Color3B(255, 255, 255), 51, Color4F(0, 0, 0, 1), Color4B(51, 51, 51, 255)},
                          Case{Color3B::gray(), 255, Color4F(0, 0, 0, 1), Color4B(166, 166, 166, 255)}}) {
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); }, c.background);
        EXPECT_EQ(worldPixel(*img, 32, 32), c.expected) << int(c.opacity);
    }
}

TEST_F(SpriteRender, BlendPairsCombineWithTheFramebuffer) {
    // Half-transparent green (premultiplied on upload to (0, 128, 0, 128)) over opaque blue.
    Sprite* s = Sprite::create(writeSolidPicture("halfgreen.png", 8, 8, Color4B(0, 255, 0, 128)));
    ASSERT_NE(s, nullptr);
    s->setPosition(32, 32);
    struct Case {
        BlendFunc blend;
        Color4B expected;
        // Allows for rounding to 8 bits; clearing multiplies both sides by zero, so it must be
        // exact.
        int tolerance;
    };
    // Each result is source * first factor + background * second factor. With source alpha 128,
    // one minus alpha keeps 255 - 128 = 127 of the blue: alone in the erasing case, and added to
    // the green 128 in the default one, where alpha comes to 128 + 127 = 255.
    for (const Case& c : {
             Case{BlendFunc(blend::kOne, blend::kZero), Color4B(0, 128, 0, 128), 1},              // replaces
             Case{BlendFunc(blend::kZero, blend::kZero), Color4B(0, 0, 0, 0), 0},                 // clears
             Case{BlendFunc(blend::kZero, blend::kOneMinusSrcAlpha), Color4B(0, 0, 127, 127), 1}, // erases by alpha
             Case{BlendFunc(), Color4B(0, 128, 127, 255), 1},                                     // premultiplied over
         }) {
        s->setBlendFunc(c.blend);
        auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); }, Color4F(0, 0, 1, 1));
        const Color4B p = worldPixel(*img, 32, 32);
        EXPECT_NEAR(p.r, c.expected.r, c.tolerance) << c.blend.src << "," << c.blend.dst << " got " << p;
        EXPECT_NEAR(p.g, c.expected.g, c.tolerance) << c.blend.src << "," << c.blend.dst << " got " << p;
        EXPECT_NEAR(p.b, c.expected.b, c.tolerance) << c.blend.src << "," << c.blend.dst << " got " << p;
        EXPECT_NEAR(p.a, c.expected.a, c.tolerance) << c.blend.src << "," << c.blend.dst << " got " << p;
    }
}

TEST_F(SpriteRender, DisplayFrameCanBeSwappedAndRectSelectsPart) {
    Sprite* s = quadrants();
    s->setPosition(32, 32);
    s->setScale(4.0f);
    Sprite* other = Sprite::create(writeSolidPicture("green4.png", 4, 4, kGreen));
    ASSERT_NE(other, nullptr);
    s->setSpriteFrame(other->getSpriteFrame());
    EXPECT_TRUE(s->isFrameDisplayed(other->getSpriteFrame()));
    auto img = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); });
    // This point lies in the bottom-left quadrant, blue before the swap, so green shows that the
    // new frame is really drawn.
    EXPECT_EQ(worldPixel(*img, 26, 26), kGreen);

    // The bottom-right quadrant alone: rect origin is the picture's top-left.
    Sprite* part = Sprite::create(quadrantPicture(), Rect(2, 2, 2, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(2, 2));
    part->setPosition(32, 32);
    part->setScale(4.0f);
    img = drawFrame([&](Renderer& r) { part->visit(r, AffineTransform::identity()); });
    // The 2x2 part scaled by 4 covers 28..35. Samples near two opposite corners are both white
    // only if no other quadrant got into the rect.
    EXPECT_EQ(worldPixel(*img, 29, 29), kWhite);
    EXPECT_EQ(worldPixel(*img, 34, 34), kWhite);
}

TEST(Sprite, MissingPictureGivesNullAndOneLogLine) {
    testing_support::glContext();
    // Capture starts once the context is up, so messages from creating it can't add to the count.
    LogCapture logs;
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    // Fatal, because the next line indexes the first entry. The frame is created only after this
    // count, so whatever it logs doesn't matter here.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("no_such_picture.png"), std::string::npos);
    EXPECT_EQ(SpriteFrame::create("no_such_picture.png"), nullptr);
}

TEST(Sprite, TextureCacheSharesByFullPath) {
    testing_support::glContext();
    const std::string name = writeSolidPicture("shared.png", 2, 2, kRed);
    Texture2D* a = TextureCache::getInstance().addImage(name);
    // The short name and the full path lead to the same file and must give the same Texture2D, not
    // a second upload. The lookup by short name must find it too.
    Texture2D* b = TextureCache::getInstance().addImage(testing_support::pictureFolder() + name);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(name), a);
}

} // namespace
} // namespace engine
