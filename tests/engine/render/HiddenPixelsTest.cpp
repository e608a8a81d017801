// Fill savings that leave the frame as it was: what an opaque picture covers is not drawn
// under it, and a large picture with holes is drawn by its visible rows only.
#include "RenderTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::writePicture;

// A 64x64 opaque gradient under a 72x72 card: opaque but for an 8-pixel soft margin.
Color4B under(int x, int y) { return Color4B(uint8_t(4 * x), uint8_t(4 * y), 120, 255); }
// The alpha depends on the distance to the nearest border: 0 on the outermost ring, 30 more for
// each pixel inwards, and 255 from the eighth on. At (3, 40) the distance is 3, so alpha is 90.
// Pixels 8 to 63 each way are opaque.
Color4B card(int x, int y) {
    const int edge = std::min(std::min(x, 71 - x), std::min(y, 71 - y));
    const uint8_t alpha = edge >= 8 ? 255 : uint8_t(30 * edge);
    return Color4B(uint8_t(200 - x), 90, uint8_t(3 * y), alpha);
}

class HiddenPixels : public FrameFixture {};

TEST_F(HiddenPixels, WhatAnOpaquePictureCoversIsNotDrawnAndTheFrameStaysTheSame) {
    TextureCache& cache = TextureCache::getInstance();
    struct Textures {
        Texture2D* under = nullptr;
        Texture2D* card = nullptr;
    };
    // Fitted pictures know their opaque boxes; unfitted ones (the comparison) draw everything.
    auto load = [&](const char* tag, bool fit) {
        // Fitting is a switch on the shared cache and applies to the pictures loaded while it is
        // set, so it is turned back on straight after. The tag in the file names makes the two
        // loads separate pictures with equal pixels.
        cache.setFitting(fit);
        Textures t{cache.addImage(writePicture(std::string("under_") + tag + ".png", 64, 64, under)),
                   cache.addImage(writePicture(std::string("card_") + tag + ".png", 72, 72, card))};
        cache.setFitting(true);
        return t;
    };
    const Textures fitted = load("fitted", true), unfitted = load("unfitted", false);
    ASSERT_TRUE(fitted.under && fitted.card && unfitted.under && unfitted.card);
    // Without an opaque box nothing could be covered, and the cases below would compare two
    // identical ways of drawing.
    ASSERT_GT(fitted.card->getOpaqueBox().size.width, 0);

    struct Case {
        const char* what;
        std::function<void(Sprite* below, Sprite* card)> set;
        bool between = false; ///< a callback queued between the two
        bool cut;             ///< pixels of the picture below are left out
        bool inside;          ///< the card's opaque inside is drawn unblended
    };
    // Both sprites start centred at (32, 32) in a 64x64 frame, which the lower picture fills
    // exactly. At scale 0.8 the card is 57.6 pixels a side and its opaque inside 44.8, or about
    // 9.6 to 54.4 each way.
    const Case cases[] = {
        {"a card in the middle", [](Sprite*, Sprite* c) { c->setScale(0.8f); }, false, true, true},
        {"a card over one side", [](Sprite*, Sprite* c) { c->setPosition(64, 32); }, false, true, true},
        {"a card flipped and stretched",
         [](Sprite*, Sprite* c) {
             c->setFlippedX(true);
             c->setScaleX(0.9f);
             c->setScaleY(0.5f);
         },
         false, true, true},
        {"a turned card covers nothing",
         [](Sprite*, Sprite* c) {
             c->setScale(0.8f);
             c->setRotation(30);
         },
         false, false, false},
        {"a see-through card covers nothing",
         [](Sprite*, Sprite* c) {
             // An opacity below 255 makes even the card's opaque pixels let the lower picture
             // through.
             c->setScale(0.8f);
             c->setOpacity(200);
         },
         false, false, false},
        {"an added card covers nothing",
         [](Sprite*, Sprite* c) {
             // Adding needs the colour that is already there, so nothing below may be left out.
             c->setScale(0.8f);
             c->setBlendFunc(BlendFunc::additive());
         },
         false, false, false},
        {"a callback between them", [](Sprite*, Sprite* c) { c->setScale(0.8f); }, true, false, true},
        {"a turned picture wholly under the card is left out",
         [](Sprite* b, Sprite* c) {
             // At 0.2 the lower picture is 12.8 pixels a side and, turned by 20 degrees, fits a
             // box of about 16.4. That is well within the card's opaque 44.8, so it can go
             // altogether.
             b->setScale(0.2f);
             b->setRotation(20);
             c->setScale(0.8f);
         },
         false, true, true},
    };
    // Every pixel written, blended or not, in frames.
    auto written = [&] { return renderer->getFillLastRender() + renderer->getOpaqueFillLastRender(); };
    // Keeps the value of the last row after the loop; the check at the end relies on that row
    // staying last in the table.
    double lastWritten = 0.0;
    for (const Case& c : cases) {
        auto draw = [&](const Textures& t, bool withBelow) {
            Sprite* below = Sprite::createWithTexture(t.under);
            Sprite* top = Sprite::createWithTexture(t.card);
            below->setPosition(32, 32);
            top->setPosition(32, 32);
            c.set(below, top);
            return drawFrame([&](Renderer& r) {
                if (withBelow) below->visit(r, AffineTransform::identity());
                // Queued after the lower picture and before the card, so when it runs the lower
                // picture must be there in full. The card's own inside can still be drawn
                // unblended.
                if (c.between) r.addCallback([] {});
                top->visit(r, AffineTransform::identity());
            });
        };
        auto whole = draw(unfitted, true);
        // The counters describe the latest render only, so they have to be read before the next
        // draw.
        const double wholeWritten = written();
        auto cut = draw(fitted, true);
        const double cutWritten = written();
        int worst = 0;
        for (size_t i = 0; i < whole->getDataLen(); ++i)
            worst = std::max(worst, std::abs(int(cut->getData()[i]) - int(whole->getData()[i])));
        // One step in 255 is allowed for rounding, since the same area is drawn as different
        // quads.
        EXPECT_LE(worst, 1) << c.what;
        if (c.cut) {
            // The margin is a hundredth of a frame, about 41 pixels of 4096, so rounding alone
            // can't pass for a saving.
            EXPECT_LT(cutWritten, wholeWritten - 0.01) << c.what << ": the picture below loses pixels";
        } else {
            EXPECT_NEAR(cutWritten, wholeWritten, 1e-4) << c.what << ": every pixel still drawn";
        }
        // The card alone: its opaque inside replaces what is below without blending.
        draw(fitted, false);
        // Taking the full 72-pixel card at 0.8, the inside is about 2007 pixels and the margin
        // about 1311. Half is a loose bound that still holds if the opaque box comes out somewhat
        // smaller.
        if (c.inside) {
            EXPECT_GT(renderer->getOpaqueFillLastRender(), 0.5 * renderer->getFillLastRender()) << c.what;
        } else {
            EXPECT_EQ(renderer->getOpaqueFillLastRender(), 0.0) << c.what;
        }
        lastWritten = cutWritten;
    }
    // 57.6 squared is about 3318 pixels, or 0.81 of the frame. Drawing the small picture as well
    // would add 12.8 squared, about 164 pixels or 0.04, which is over the tolerance.
    EXPECT_NEAR(lastWritten, 57.6 * 57.6 / 4096.0, 0.01)
        << "the last case: only the card (57.6 pixels a side) is drawn";
}

// 192x192: two soft rings far apart, and nothing between them.
Color4B rings(int x, int y) {
    // Works on squared distances: visible between radius 17.3 and 30, with a hard inner edge and a
    // soft outer one. At a squared distance of 500 alpha is 200; up to 390 it is the full 255.
    auto ring = [&](int cx, int cy) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 < 900 && d2 > 300 ? uint8_t(std::min(255, (900 - d2) / 2)) : uint8_t(0);
    };
    // The centres are about 149 apart and the radii add up to 60, so the rings never meet and the
    // larger value is simply the one that isn't 0.
    const uint8_t a = std::max(ring(40, 40), ring(150, 140));
    return Color4B(a, uint8_t(a / 2), uint8_t(255 - a), a);
}

TEST_F(HiddenPixels, APictureWithHolesIsDrawnByItsVisibleRows) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* fitted = cache.addImage(writePicture("rings_fitted.png", 192, 192, rings));
    cache.setFitting(false);
    Texture2D* whole = cache.addImage(writePicture("rings_whole.png", 192, 192, rings));
    cache.setFitting(true);
    ASSERT_TRUE(fitted && whole);
    ASSERT_FALSE(fitted->getVisibleParts().empty());
    EXPECT_TRUE(whole->getVisibleParts().empty());
    struct Look {
        const char* what;
        std::function<void(Sprite*)> set;
        bool inParts;
    };
    const Look looks[] = {
        {"as it is, smaller", [](Sprite* s) { s->setScale(0.31f); }, true},
        {"flipped and stretched",
         [](Sprite* s) {
             s->setFlippedY(true);
             s->setScaleX(0.37f);
             s->setScaleY(0.29f);
         },
         true},
        {"cell edges on pixel centres",
         [](Sprite* s) {
             // At half size the picture is 96 pixels wide and starts at 31.5 - 48 = -16.5. A cut
             // at an even texel therefore lands on a half, the centre of a pixel, where
             // neighbouring parts could both draw the pixel or both skip it.
             s->setScale(0.5f);
             s->setPosition(31.5f, 30.5f);
         },
         true},
        {"turned: one quad",
         [](Sprite* s) {
             s->setScale(0.3f);
             s->setRotation(25);
         },
         false},
        {"multiplied: one quad",
         [](Sprite* s) {
             // This blend multiplies what is below by the picture, so even a fully transparent
             // pixel changes the frame and none may be left out.
             s->setScale(0.3f);
             s->setBlendFunc(BlendFunc(blend::kDstColor, blend::kZero));
         },
         false},
    };
    for (const Look& look : looks) {
        // Overwritten by each draw. The fitted texture is drawn second, so the checks below see
        // its count; swapping the two draws would test the wrong one.
        int quads = 0;
        auto draw = [&](Texture2D* texture) {
            Sprite* s = Sprite::createWithTexture(texture);
            // Set before the case's own changes, so a case can put the sprite elsewhere. The
            // fractions keep the edges off whole pixels.
            s->setPosition(31.4f, 30.6f);
            look.set(s);
            // The coloured background makes a gap or a doubly drawn row visible. On black, the
            // multiplied case would give black whatever was drawn.
            auto image = drawFrame([&](Renderer& r) { s->visit(r, AffineTransform::identity()); },
                                   Color4F(0.3f, 0.5f, 0.7f, 1.0f));
            quads = renderer->getQuadsLastRender();
            return image;
        };
        auto one = draw(whole);
        auto parts = draw(fitted);
        int worst = 0;
        for (size_t i = 0; i < one->getDataLen(); ++i)
            worst = std::max(worst, std::abs(int(parts->getData()[i]) - int(one->getData()[i])));
        EXPECT_LE(worst, 1) << look.what;
        if (look.inParts) EXPECT_GT(quads, 1) << look.what;
        else EXPECT_EQ(quads, 1) << look.what;
    }
}

TEST_F(HiddenPixels, OpaqueBoxesOfPictures) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* opaque = cache.addImage(writePicture("box_opaque.png", 64, 64, under));
    Texture2D* framed = cache.addImage(writePicture("box_card.png", 72, 72, card));
    Texture2D* small = cache.addImage(writePicture("box_small.png", 40, 40, under));
    ASSERT_TRUE(opaque && framed && small);
    EXPECT_EQ(opaque->getOpaqueBox(), Rect(0, 0, 64, 64));
    // The card is stored trimmed (the soft margin's outer ring is transparent); its opaque
    // box is the inner 56 x 56 pixels, found in whole blocks of eight of the stored texture.
    const Rect box = framed->getOpaqueBox();
    // A run of 56 pixels holds at least six whole blocks of eight wherever it starts: from 7 to
    // 63, for example, the whole blocks run from 8 to 56, which is 48.
    EXPECT_GE(box.size.width, 48);
    EXPECT_GE(box.size.height, 48);
    // The box is measured in the stored, trimmed texture, so its limit is that size and not the
    // picture's 72.
    EXPECT_LE(box.getMaxX(), framed->getStoredRect().size.width);
    EXPECT_EQ(small->getOpaqueBox(), Rect(0, 0, 40, 40)) << "wholly opaque: all of it, whatever its size";
}

} // namespace
} // namespace engine
