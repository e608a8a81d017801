/*
 * Draws into offscreen render textures and checks what comes back, both by reading the target as
 * an image and by drawing it into the test frame. Clears and drawing into a target are queued on
 * the shared renderer, so the contents are there only after newImage or renderer->render() has run
 * the queue. Images count rows from the top while world positions count from the bottom, which the
 * expected pixels rely on. Further tests cover the visible area a target keeps track of, saving
 * over a trip to the background, and the release of its GL objects.
 */
#include "engine/scene/RenderTexture.h"

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLStats.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::writePicture;
using testing_support::writeSolidPicture;

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

// Takes over the reference that newImage gives the caller and releases it at the end of the scope.
// The image must not be null, and one image belongs in one ImageRef, since each destructor
// releases once.
struct ImageRef {
    explicit ImageRef(Image* i) : image(i) {}
    ~ImageRef() { image->release(); }
    Image* operator->() const { return image; }
    Image* image;
};

// 4 wide, 6 high: the top row red, the rest blue.
std::string redTopPicture() {
    return writePicture("red_top.png", 4, 6, [](int, int y) { return y == 0 ? kRed : kBlue; });
}

class RenderTarget : public FrameFixture {};

TEST_F(RenderTarget, ReadBackPutsThePictureTopInRowZero) {
    RenderTexture* rt = RenderTexture::create(4, 6);
    ASSERT_NE(rt, nullptr);
    Sprite* s = Sprite::create(redTopPicture());
    ASSERT_NE(s, nullptr);
    // With the corner as anchor the 4x6 sprite fills the 4x6 target pixel for pixel.
    s->setAnchorPoint(Vec2(0, 0));
    rt->begin(renderer.get());
    s->visit(*renderer, AffineTransform::identity());
    rt->end();
    ImageRef image(rt->newImage()); // executes the queued drawing first
    ASSERT_EQ(image->getWidth(), 4);
    ASSERT_EQ(image->getHeight(), 6);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image->getPixel(x, 0), kRed) << x;
        EXPECT_EQ(image->getPixel(x, 1), kBlue) << x;
        EXPECT_EQ(image->getPixel(x, 5), kBlue) << x;
    }

    // A picture drawn flipped comes back with its top row last: the trick the hit tests use.
    s->setFlippedY(true);
    rt->beginWithClear(0, 0, 0, 0, renderer.get());
    s->visit(*renderer, AffineTransform::identity());
    rt->end();
    ImageRef flipped(rt->newImage());
    EXPECT_EQ(flipped->getPixel(0, 5), kRed);
    EXPECT_EQ(flipped->getPixel(0, 0), kBlue);
}

TEST_F(RenderTarget, ClearBeginWithClearAndDrawNode) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    {
        ImageRef fresh(rt->newImage());
        EXPECT_EQ(fresh->getPixel(3, 3), kClear) << "a new target is transparent";
    }
    rt->clear(0, 0, 1, 1, renderer.get());
    {
        ImageRef cleared(rt->newImage());
        EXPECT_EQ(cleared->getPixel(0, 0), kBlue);
        EXPECT_EQ(cleared->getPixel(7, 7), kBlue);
    }
    Sprite* red = Sprite::create(writeSolidPicture("rt_red2.png", 2, 2, kRed));
    ASSERT_NE(red, nullptr);
    red->setPosition(1, 1); // centred on pixel corner (1, 1): covers the bottom-left 2x2
    rt->drawNode(red, renderer.get());
    ImageRef drawn(rt->newImage());
    // World y 0 is image row 8 - 1 - 0 = 7, so the 2x2 sprite lies in rows 6 and 7.
    EXPECT_EQ(drawn->getPixel(0, 7), kRed) << "bottom-left pixel (row 7 is the bottom)";
    EXPECT_EQ(drawn->getPixel(1, 6), kRed);
    EXPECT_EQ(drawn->getPixel(2, 6), kBlue) << "drawing kept the earlier clear";
}

TEST_F(RenderTarget, ItsSpriteShowsTheContentsUprightAndCentred) {
    RenderTexture* rt = RenderTexture::create(4, 6);
    ASSERT_NE(rt, nullptr);
    Sprite* s = Sprite::create(redTopPicture());
    s->setAnchorPoint(Vec2(0, 0));
    rt->drawNode(s, renderer.get());
    rt->setPosition(32, 32);
    rt->setScale(4.0f);
    // Sharp sampling keeps red and blue apart at the enlarged border between y 39 and 40; smooth
    // sampling would mix them there.
    rt->setAliasTexParameters();
    EXPECT_FALSE(rt->getTexture()->isAntiAliased());
    auto img = drawFrame([&](Renderer& r) { rt->visit(r, AffineTransform::identity()); });
    // 16 x 24 on screen, centred: x 24..39, y 20..43; the top 4 rows red.
    EXPECT_EQ(worldPixel(*img, 30, 42), kRed);
    EXPECT_EQ(worldPixel(*img, 30, 38), kBlue);
    EXPECT_EQ(worldPixel(*img, 30, 21), kBlue);
    EXPECT_EQ(worldPixel(*img, 30, 45), Color4B(0, 0, 0, 255));
    rt->setAntiAliasTexParameters();
    EXPECT_TRUE(rt->getTexture()->isAntiAliased());
}

TEST_F(RenderTarget, OnlyWhatWasDrawnIntoATargetIsDrawnUnlessItsBlendWouldChangeMore) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->setPosition(32, 32);
    // Visits the target, counts the commands this queued and then runs them, so the queue is empty
    // for the next call. It has to be empty on entry as well, or older commands would be counted.
    auto queued = [&] {
        frame->bind();
        rt->visit(*renderer, AffineTransform::identity());
        const size_t n = renderer->getQueuedCommandCount();
        renderer->render();
        return n;
    };
    Sprite* dot = Sprite::create(writeSolidPicture("blank_dot.png", 2, 2, kRed));
    dot->setPosition(4, 4);
    // The 2x2 dot at (4, 4) covers pixels 3..4; one more around them for smooth sampling.
    struct Step {
        const char* what;
        std::function<void()> act;
        Rect visible;
    };
    // The steps share one target and build on each other: the transparent clear, for example, must
    // undo the full rectangle left by the blue one.
    for (const Step& step : {
             Step{"made", [] {}, Rect()},
             Step{"drawn into", [&] { rt->drawNode(dot, renderer.get()); }, Rect(2, 2, 4, 4)},
             Step{"cleared to a colour", [&] { rt->clear(0, 0, 1, 1, renderer.get()); }, Rect(0, 0, 8, 8)},
             Step{"cleared to transparent", [&] { rt->clear(0, 0, 0, 0, renderer.get()); }, Rect()},
             Step{"begun with a clear, nothing drawn",
                  [&] {
                      rt->beginWithClear(0, 0, 0, 0, renderer.get());
                      rt->end();
                  },
                  Rect()},
             Step{"begun with a clear, the dot drawn",
                  [&] {
                      rt->beginWithClear(0, 0, 0, 0, renderer.get());
                      dot->visit(*renderer, AffineTransform::identity());
                      rt->end();
                  },
                  Rect(2, 2, 4, 4)},
         }) {
        step.act();
        // Runs the step's own commands, so that they are not counted by queued() below.
        renderer->render();
        EXPECT_EQ(rt->getTexture()->getVisibleRect(), step.visible) << step.what;
        EXPECT_EQ(rt->isBlank(), step.visible.size.width == 0) << step.what;
        EXPECT_EQ(queued(), step.visible.size.width == 0 ? 0u : 1u) << step.what;
    }
    // Only the visible part is drawn, and it shows what the whole target would.
    rt->drawNode(dot, renderer.get());
    // The target spans 28..35 on screen and its dot 31..32, so pixel 30 lies in the transparent
    // border.
    auto img = drawFrame([&](Renderer& r) { rt->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 32, 32), kRed);
    EXPECT_EQ(worldPixel(*img, 30, 30), Color4B(0, 0, 0, 255));
    rt->clear(0, 0, 0, 0, renderer.get());
    renderer->render();
    // This blend overwrites the frame even with transparent pixels, so leaving out a blank target
    // would change the picture.
    rt->getSprite()->setBlendFunc(BlendFunc(blend::kOne, blend::kZero));
    EXPECT_EQ(queued(), 1u) << "blank but replacing what is below";
}

TEST_F(RenderTarget, BackgroundTripSavesAndRestoresUnlessWithdrawn) {
    RenderTexture* kept = RenderTexture::create(4, 4);
    RenderTexture* withdrawn = RenderTexture::create(4, 4);
    ASSERT_TRUE(kept && withdrawn);
    kept->clear(1, 0, 0, 1, renderer.get());
    withdrawn->clear(1, 0, 0, 1, renderer.get());
    // Without its observers this target misses both events. They are removed by constant but
    // posted as literals below, so the test also holds the constants to those strings.
    NotificationCenter::getInstance()->removeObserver(withdrawn, RenderTexture::kEventComeToBackground);
    NotificationCenter::getInstance()->removeObserver(withdrawn, RenderTexture::kEventComeToForeground);
    // The red must be in both targets before the background event, as that is what gets saved.
    renderer->render();

    NotificationCenter::getInstance()->postNotification("event_come_to_background");
    EXPECT_TRUE(kept->hasSavedContents());
    EXPECT_FALSE(withdrawn->hasSavedContents());
    // Stand in for the lost context: the contents are gone while in the background.
    kept->clear(0, 0, 0, 0, renderer.get());
    withdrawn->clear(0, 0, 0, 0, renderer.get());
    renderer->render();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    EXPECT_FALSE(kept->hasSavedContents());
    ImageRef restored(kept->newImage());
    ImageRef lost(withdrawn->newImage());
    EXPECT_EQ(restored->getPixel(1, 1), kRed);
    EXPECT_EQ(lost->getPixel(1, 1), kClear);

    // Switching the option off has the same effect as taking the background observer away by hand.
    kept->setKeepsContentsInBackground(false);
    EXPECT_FALSE(NotificationCenter::getInstance()->isObserving(kept, "event_come_to_background"));
}

TEST_F(RenderTarget, GLObjectsAreFreedWithTheTarget) {
    const GLObjectCounts before = getGLObjectCounts();
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    // This reference keeps the target alive when the pool lets go of its own, so that the release
    // below is the last one and destroys the target on the spot.
    rt->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(getGLObjectCounts().framebuffers, before.framebuffers + 1);
    EXPECT_EQ(getGLObjectCounts().textures, before.textures + 1);
    rt->release();
    EXPECT_EQ(getGLObjectCounts().framebuffers, before.framebuffers);
    EXPECT_EQ(getGLObjectCounts().textures, before.textures);
    // The registration must go with the target, or the next background event would reach a
    // destroyed object.
    EXPECT_FALSE(NotificationCenter::getInstance()->isObserving(rt, "event_come_to_background"));
}

TEST_F(RenderTarget, InvalidSizesGiveNull) {
    testing_support::LogCapture logs;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(logs.lines().size(), 2u);
}

} // namespace
} // namespace engine
