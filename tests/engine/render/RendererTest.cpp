#include "engine/render/Renderer.h"

#include "RenderTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::writeSolidPicture;

// Here (x, y) is the lower left corner, with y counted upwards. The texture's v runs the other
// way, 0 at the top edge and 1 at the bottom, so that image row 0 ends up on top.
Quad squareAt(float x, float y, float side, Color4B color = Color4B(255, 255, 255, 255)) {
    Quad q;
    q.topLeft.position = Vec2(x, y + side);
    q.bottomLeft.position = Vec2(x, y);
    q.topRight.position = Vec2(x + side, y + side);
    q.bottomRight.position = Vec2(x + side, y);
    q.topLeft.u = q.bottomLeft.u = 0;
    q.topRight.u = q.bottomRight.u = 1;
    q.topLeft.v = q.topRight.v = 0;
    q.bottomLeft.v = q.bottomRight.v = 1;
    q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
    return q;
}

class RendererBatching : public FrameFixture {};

TEST_F(RendererBatching, ConsecutiveQuadsOfOneStateShareADrawCall) {
    Sprite* red = Sprite::create(writeSolidPicture("batch_red.png", 2, 2, Color4B(255, 0, 0, 255)));
    Sprite* blue = Sprite::create(writeSolidPicture("batch_blue.png", 2, 2, Color4B(0, 0, 255, 255)));
    ASSERT_TRUE(red && blue);
    struct Case {
        const char* what;
        std::vector<int> pattern;
        int drawCalls;
    };
    // 0 = red sprite, 1 = blue sprite, 2 = red with another blend function, 3 = red asking for
    // no blending, which an opaque picture at full opacity gets anyway
    for (const Case& c : {Case{"one texture", {0, 0, 0, 0, 0}, 1}, Case{"alternating textures", {0, 1, 0, 1}, 4},
                          Case{"runs", {0, 0, 1, 1, 1, 0}, 3}, Case{"blend splits", {0, 0, 2, 2, 0}, 3},
                          Case{"opaque is unblended", {0, 3, 0}, 1}}) {
        drawFrame([&](Renderer& r) {
            for (int kind : c.pattern) {
                Sprite* s = kind == 1 ? blue : red;
                s->setBlendFunc(kind == 2 ? BlendFunc::additive() : kind == 3 ? BlendFunc::disable() : BlendFunc());
                s->visit(r, AffineTransform::identity());
            }
        });
        EXPECT_EQ(renderer->getDrawCallsLastRender(), c.drawCalls) << c.what;
        EXPECT_EQ(renderer->getQuadsLastRender(), static_cast<int>(c.pattern.size())) << c.what;
    }
}

TEST_F(RendererBatching, ABatchLargerThanTheBufferIsSplit) {
    // Ten quads more than one batch holds: the first call takes a full batch and the second the
    // remaining ten.
    std::vector<Quad> quads(Renderer::kMaxQuadsPerBatch + 10, squareAt(0, 0, 1));
    drawFrame([&](Renderer& r) { r.addQuads(nullptr, nullptr, BlendFunc(), quads.data(), quads.size()); });
    EXPECT_EQ(renderer->getDrawCallsLastRender(), 2);
}

TEST_F(RendererBatching, CallbacksRunInQueueOrderBetweenQuads) {
    std::vector<std::string> order;
    Color4B seenBeforeSecondQuad;
    auto img = drawFrame([&](Renderer& r) {
        r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 8, Color4B(255, 0, 0, 255)));
        r.addCallback([&] {
            order.push_back("callback");
            // A render asked for from inside the queue is the one already running.
            r.render();
        });
        r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 8, Color4B(0, 255, 0, 255)));
        r.addCallback([&] { order.push_back("last"); });
    });
    // The nested render() must not run the queue again, or an entry would appear twice; the
    // commands after it must still run, once each.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "last"}));
    EXPECT_EQ(worldPixel(*img, 4, 4), Color4B(0, 255, 0, 255)) << "the second quad drew after the callback";
    // Both quads have the same state and would share one call without the callback between them.
    EXPECT_EQ(renderer->getDrawCallsLastRender(), 2) << "a callback ends a batch";
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);
}

TEST_F(RendererBatching, QueuedDrawingReachesACanvasOnlyWhenTheRendererExecutes) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer.get());
    renderer->addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 8, Color4B(0, 0, 255, 255)));
    canvas->end();
    // Nothing has been drawn so far: begin, quad and end only wait in the queue, and the canvas
    // gets its pixels in the render() below.
    EXPECT_GT(renderer->getQueuedCommandCount(), 0u);
    renderer->render();
    Image* image = canvas->newImage();
    EXPECT_EQ(image->getPixel(3, 3), Color4B(0, 0, 255, 255));
    image->release();
}

TEST_F(RendererBatching, QuadsOffTheTargetAreDroppedAndTheFillCountsWhatIsLeft) {
    // The frame is 64 x 64 world units; fill is blended pixels, in frames.
    auto turned = [](float angle) {
        Quad q = squareAt(-16, -16, 32);
        const AffineTransform t(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 32, 32);
        for (Vertex* v : {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight}) v->position = t.apply(v->position);
        return q;
    };
    struct Case {
        const char* what;
        Quad quad;
        size_t queued;
        double fill;
        BlendFunc blend = BlendFunc();
        double opaque = 0.0;
    };
    for (const Case& c :
         {Case{"the whole frame", squareAt(0, 0, 64), 1, 1.0},
          Case{"the whole frame unblended: counted as opaque fill", squareAt(0, 0, 64), 1, 0.0, BlendFunc::disable(),
               1.0},
          Case{"half of it unblended, off the left edge", squareAt(-32, 0, 64), 1, 0.0, BlendFunc::disable(), 0.5},
          Case{"half of it off the right edge", squareAt(32, 0, 64), 1, 0.5},
          Case{"a corner on screen", squareAt(-60, -60, 64), 1, 16.0 / 4096.0},
          Case{"wholly left", squareAt(-65, 0, 64), 0, 0.0}, Case{"wholly right", squareAt(64.5f, 0, 8), 0, 0.0},
          Case{"wholly above", squareAt(0, 65, 8), 0, 0.0}, Case{"wholly below", squareAt(10, -9, 8), 0, 0.0},
          Case{"turned inside", turned(0.785398f), 1, 1024.0 / 4096.0}}) {
        frame->bind();
        renderer->addQuad(nullptr, nullptr, c.blend, c.quad);
        EXPECT_EQ(renderer->getQueuedCommandCount(), c.queued) << c.what;
        renderer->render();
        EXPECT_NEAR(renderer->getFillLastRender(), c.fill, 1e-4) << c.what;
        EXPECT_NEAR(renderer->getOpaqueFillLastRender(), c.opaque, 1e-4) << c.what;
    }

    // Inside a render target its own projection decides: an 8 x 8 canvas's world is 0..8.
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    frame->bind();
    canvas->begin(renderer.get());
    renderer->addQuad(nullptr, nullptr, BlendFunc(), squareAt(40, 40, 8));
    renderer->addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 8));
    canvas->end();
    renderer->addQuad(nullptr, nullptr, BlendFunc(), squareAt(40, 40, 8));
    EXPECT_EQ(renderer->getQueuedCommandCount(), 4u) << "begin, the canvas's quad, end, the frame's quad";
    renderer->render();
    EXPECT_NEAR(renderer->getFillLastRender(), 128.0 / 4096.0, 1e-6) << "64 pixels in each";
}

TEST_F(RendererBatching, ProjectionMapsWorldToTheFrame) {
    // Two world units per pixel: a square of side 16 at (32, 32) covers pixels 16..23.
    renderer->setProjection(AffineTransform(1.0f / kWidth, 0, 0, 1.0f / kHeight, -1, -1));
    // World 32 maps to 32 / 64 - 1 = -0.5, which is pixel 16, and world 48 maps to -0.25, which is
    // pixel 24, the first one outside. The checks take the pixels on either side of both corners.
    auto img = drawFrame([&](Renderer& r) { r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(32, 32, 16)); });
    EXPECT_EQ(worldPixel(*img, 16, 16), Color4B(255, 255, 255, 255));
    EXPECT_EQ(worldPixel(*img, 23, 23), Color4B(255, 255, 255, 255));
    EXPECT_EQ(worldPixel(*img, 24, 24), Color4B(0, 0, 0, 255));
    EXPECT_EQ(worldPixel(*img, 15, 15), Color4B(0, 0, 0, 255));
}

TEST_F(RendererBatching, AScissorLeftOnDoesNotClipTheNextFrame) {
    // The scissor is set while the queue executes and nothing in the queue turns it off, so the
    // renderer has to do so itself. If it stayed on, pixel (40, 40) of the next frame could not
    // turn white.
    drawFrame([&](Renderer& r) { r.addCallback([&] { r.setScissorRect(Rect(0, 0, 4, 4)); }); });
    EXPECT_FALSE(renderer->isScissorEnabled());
    auto img = drawFrame([&](Renderer& r) { r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 64)); });
    EXPECT_EQ(worldPixel(*img, 40, 40), Color4B(255, 255, 255, 255));
}

TEST_F(RendererBatching, TheFrameReadsBackWithRowZeroAtTheTop) {
    auto img = drawFrame([&](Renderer& r) {
        // One unit high at y = 63, so it fills only the topmost row of the world, which must be
        // row 0 of the image.
        r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, kHeight - 1, 1, Color4B(255, 0, 0, 255)));
    });
    ASSERT_EQ(img->getWidth(), kWidth);
    ASSERT_EQ(img->getHeight(), kHeight);
    EXPECT_EQ(img->getPixel(0, 0), Color4B(255, 0, 0, 255)) << "the world's top-left pixel";
    EXPECT_EQ(img->getPixel(0, kHeight - 1), Color4B(0, 0, 0, 255));
}

TEST_F(RendererBatching, ALargeFrameIsDrawnWithinTheBoundAndReadBackAtItsOwnSize) {
    struct Case {
        int width, height, drawnWidth, drawnHeight;
    };
    for (const Case& c : {Case{640, 960, 640, 960}, Case{1080, 1920, 1080, 1920}, Case{2160, 3840, 1080, 1920},
                          Case{3000, 1000, 1920, 640}, Case{1200, 2400, 960, 1920}}) {
        FrameTarget large(c.width, c.height);
        ASSERT_TRUE(large.isValid()) << c.width << "x" << c.height;
        EXPECT_EQ(large.getDrawnWidth(), c.drawnWidth) << c.width << "x" << c.height;
        EXPECT_EQ(large.getDrawnHeight(), c.drawnHeight) << c.width << "x" << c.height;
    }

    // World units are the frame's pixels: the left half red, drawn at 960x1920.
    FrameTarget large(1200, 2400);
    large.bind();
    renderer->setProjection(AffineTransform(2.0f / 1200, 0, 0, 2.0f / 2400, -1, -1));
    renderer->clear(Color4F(0, 0, 0, 1));
    Quad half = squareAt(0, 0, 2400, Color4B(255, 0, 0, 255));
    half.topRight.position.x = half.bottomRight.position.x = 600;
    renderer->addQuad(nullptr, nullptr, BlendFunc(), half);
    renderer->render();
    Image* image = large.readPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 1200);
    EXPECT_EQ(image->getHeight(), 2400);
    EXPECT_EQ(image->getPixel(300, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(900, 2300), Color4B(0, 0, 0, 255));
    EXPECT_EQ(image->getPixel(597, 1200), Color4B(255, 0, 0, 255)) << "the edge, scaled smoothly, stays near 600";
    EXPECT_EQ(image->getPixel(603, 1200), Color4B(0, 0, 0, 255));
    image->release();
}

// Where a picture lands texel for pixel the renderer samples it sharply (one texel read, not
// four); anywhere else, and for the same picture drawn otherwise in the same frame, smoothly.
// Either way the frame must be what smooth sampling alone draws: the stock program given
// explicitly is never sharpened, so it draws the comparison, first, while the picture's own
// sampling is still as loaded.
TEST_F(RendererBatching, SharpSamplingWhereTexelsMeetPixelsLeavesTheFrameAsSmoothSamplingDrawsIt) {
    // Neighbouring texels far apart, so any change of filter shows.
    auto noise = [](int x, int y) {
        return Color4B(uint8_t(x * 37 + y * 91), uint8_t(x * 53 + 128 * (y % 2)), uint8_t(y * 71 + 40 * x), 255);
    };
    GLProgram* stock = GLProgramCache::getInstance().getGLProgram(stockshader::kPositionTextureColor);
    ASSERT_NE(stock, nullptr);
    struct Case {
        const char* what;
        int side; ///< of the square picture
        std::function<void(Sprite*)> place;
        bool texelForPixel; ///< every pixel of the picture's box is one of its texels
        bool alias = false; ///< the picture asks for sharp sampling itself
    };
    const Case cases[] = {
        {"on whole pixels", 16, [](Sprite* s) { s->setPosition(20, 36); }, true},
        {"mirrored", 16, [](Sprite* s) { s->setPosition(20, 36), s->setFlippedX(true); }, true},
        {"odd size off whole pixels", 15, [](Sprite* s) { s->setPosition(20, 36); }, false},
        {"odd size on whole pixels", 15, [](Sprite* s) { s->setPosition(20.5f, 36.5f); }, true},
        {"half a pixel off", 16, [](Sprite* s) { s->setPosition(20.5f, 36); }, false},
        {"enlarged", 16, [](Sprite* s) { s->setPosition(24, 32), s->setScale(2); }, false},
        {"shrunk", 16, [](Sprite* s) { s->setPosition(20, 36), s->setScale(0.5f); }, false},
        {"a quarter turn", 16, [](Sprite* s) { s->setPosition(20, 36), s->setRotation(90); }, false},
        {"sharp by choice, enlarged", 16, [](Sprite* s) { s->setPosition(24, 32), s->setScale(2); }, false, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        // A picture of its own per case: its sampling starts as loaded.
        const std::string name = "sharp_" + std::to_string(made++) + ".png";
        Sprite* sprite = Sprite::create(testing_support::writePicture(name, c.side, c.side, noise));
        ASSERT_NE(sprite, nullptr) << c.what;
        if (c.alias) sprite->getTexture()->setAliasTexParameters();
        // The same picture texel for pixel first, in a draw of its own (a plain quad between),
        // then as the case places it: what the first draw does to the sampling must not last.
        Sprite* first = Sprite::createWithTexture(sprite->getTexture());
        first->setPosition(52, 12);
        c.place(sprite);
        auto draw = [&](GLProgram* program) {
            sprite->setGLProgram(program);
            first->setGLProgram(program);
            return drawFrame([&](Renderer& r) {
                first->visit(r, AffineTransform::identity());
                r.addQuad(nullptr, nullptr, BlendFunc(), squareAt(0, 0, 2));
                sprite->visit(r, AffineTransform::identity());
            });
        };
        auto smooth = draw(stock);
        auto engine = draw(nullptr);
        int worst = 0;
        for (size_t i = 0; i < smooth->getDataLen(); ++i)
            worst = std::max(worst, std::abs(int(engine->getData()[i]) - int(smooth->getData()[i])));
        EXPECT_LE(worst, 1) << c.what;
        if (!c.texelForPixel) continue;
        // Each pixel of the box is the texel it sits on: the case does land texel for pixel.
        const int left = int(sprite->getPosition().x - c.side / 2.0f),
                  top = int(sprite->getPosition().y + c.side / 2.0f);
        for (int ty = 0; ty < c.side; ++ty)
            for (int tx = 0; tx < c.side; ++tx) {
                const Color4B texel = noise(sprite->isFlippedX() ? c.side - 1 - tx : tx, ty);
                ASSERT_EQ(FrameFixture::worldPixel(*engine, left + tx, top - 1 - ty), texel)
                    << c.what << " at texel " << tx << "," << ty;
            }
    }
}
} // namespace
} // namespace engine
