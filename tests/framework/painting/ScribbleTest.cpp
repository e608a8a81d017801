/*
 * Paints with small generated pictures onto a canvas, reads the pixels back and compares them with
 * colours worked out from the geometry. A stamp copies target pixels to the canvas where the brush
 * picture lets them through, and a stroke is a row of such stamps spaced by the brush width. The
 * fixture's painter lacks only its pictures: a test gives it a brush and a target, calls paint,
 * and then builds a Canvas to read the result. The later tests cover what surrounds that path,
 * such as step lengths, target replacement, shader programs, blending and reported errors.
 */
#include "framework/painting/Scribble.h"

#include "PaintingTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using engine::Color4B;
using engine::Vec2;
using kids::Scribble;
using namespace painting_test;

namespace {

constexpr int kCanvas = 64;

// Every pixel a colour of its own, so a wrong offset shows as a wrong colour.
Color4B gradient(int x, int y) {
    // The largest values in a 64 x 64 picture are 63 * 4 + 2 = 254 and 63 * 4 + 1 = 253, so
    // neither channel wraps and no two pixels match.
    return Color4B(static_cast<uint8_t>(x * 4 + 2), static_cast<uint8_t>(y * 4 + 1), 128, 255);
}

// A 64 x 64 canvas whose sprite-local coordinates are world coordinates, and a painter
// set up the way its owners set it up.
class ScribbleTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        canvas = engine::RenderTexture::create(kCanvas, kCanvas);
        ASSERT_NE(canvas, nullptr);
        canvas->retain();
        // With its centre at half its size, the canvas has its bottom-left corner at the world
        // origin, so points passed to paint equal canvas pixels.
        canvas->setPosition(kCanvas / 2.0f, kCanvas / 2.0f);
        scribble = std::make_unique<Scribble>(engine::Sprite::create());
        scribble->setBrushShader();
        scribble->setBrushType(Scribble::BrushPaint);
        scribble->setTargetSolid(true);
    }
    void TearDown() override {
        // The painter is destroyed before the fixture lets go of the canvas. The base class comes
        // last because it renders what is still queued and drains the pool.
        scribble.reset();
        canvas->release();
        GLTest::TearDown();
    }

    void useBrushPicture(const std::string& path) {
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path);
        // A failed ASSERT leaves this helper only, so the calling test carries on without the new
        // brush.
        ASSERT_NE(texture, nullptr) << path;
        scribble->setBrush(texture);
    }
    engine::Sprite* useTargetPicture(const std::string& path, const Vec2& position) {
        engine::Sprite* target = engine::Sprite::create(path);
        EXPECT_NE(target, nullptr) << path;
        if (!target) return nullptr;
        target->setPosition(position);
        scribble->setTarget(target);
        return target;
    }

    engine::RenderTexture* canvas = nullptr;
    std::unique_ptr<Scribble> scribble;
};

TEST_F(ScribbleTest, StampCopiesTheTargetInsideTheBrushShapeOnly) {
    // Brush shape: the left half of the top 12 rows of a 16 x 16 picture.
    useBrushPicture(writePicture("shape_brush.png", 16, 16, [](int x, int y) {
        return x < 8 && y < 12 ? Color4B(9, 9, 9, 255) : Color4B(0, 0, 0, 0);
    }));
    useTargetPicture(writePicture("gradient_target.png", kCanvas, kCanvas, gradient),
                     Vec2(kCanvas / 2.0f, kCanvas / 2.0f));

    scribble->paint(nullptr, canvas, Vec2(32, 32));

    // The brush spans x 24..40 and y 24..40; its top-left corner is at (24, 40).
    const Canvas pixels(canvas);
    int wrong = 0;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            // Picture rows count from the top and canvas rows from the bottom, so the brush's top
            // 12 rows land on y 28 to 39 and the target row is 63 - y. Canvas pixel (24, 39), for
            // example, must show gradient(24, 24), which is (98, 97, 128). The brush's own colour
            // must not appear.
            const bool inside = x >= 24 && x < 32 && y >= 28 && y < 40;
            const Color4B expected = inside ? gradient(x, kCanvas - 1 - y) : Color4B(0, 0, 0, 0);
            // The counter goes up on a mismatch only and the first five are printed, so one wrong
            // offset does not flood the log.
            if (!sameColor(pixels.at(x, y), expected) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << str(pixels.at(x, y)) << ", expected "
                              << str(expected);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScribbleTest, StampOffsetMatchesTargetAndBrushOfDifferentSizes) {
    useBrushPicture(writeSolidPicture("opaque_brush_16x12.png", 16, 12, Color4B(255, 255, 255, 255)));
    // A 32 x 48 target centred at (40, 30): its bottom-left corner lies at (24, 6).
    const PixelFn targetPixel = [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 7 + 3), static_cast<uint8_t>(y * 5 + 2), 77, 255);
    };
    useTargetPicture(writePicture("offset_target.png", 32, 48, targetPixel), Vec2(40, 30));

    scribble->paint(nullptr, canvas, Vec2(36, 31));

    // The brush covers x 28..44, y 25..37; target pixel (x - 24, 53 - y) lies under canvas pixel (x, y).
    const Canvas pixels(canvas);
    int wrong = 0;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            // Brush and target differ in size, shape and centre, so an offset that mixes up the
            // two, or width and height, picks a wrong colour. Canvas pixel (28, 25) lies over
            // target pixel (4, 28), whose colour is (31, 142, 77).
            const bool inside = x >= 28 && x < 44 && y >= 25 && y < 37;
            const Color4B expected = inside ? targetPixel(x - 24, 53 - y) : Color4B(0, 0, 0, 0);
            if (!sameColor(pixels.at(x, y), expected) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << str(pixels.at(x, y)) << ", expected "
                              << str(expected);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScribbleTest, StampsReplaceTheCanvasEvenWhereTheTargetIsTransparent) {
    // The target's left half is transparent, its right half opaque green.
    const std::string target = writePicture("half_transparent_target.png", kCanvas, kCanvas, [](int x, int) {
        return x < kCanvas / 2 ? Color4B(0, 0, 0, 0) : Color4B(0, 255, 0, 255);
    });
    useBrushPicture(writeSolidPicture("opaque_brush_8.png", 8, 8, Color4B(255, 255, 255, 255)));
    useTargetPicture(target, Vec2(kCanvas / 2.0f, kCanvas / 2.0f));

    struct Case {
        Scribble::BrushType type;
        Vec2 at;
        Color4B inside;
    };
    const Color4B red(255, 0, 0, 255);
    // Erasing leaves transparent black over both halves of the target. Painting does so over the
    // transparent half too, because the target pixel replaces the canvas pixel, alpha included,
    // and is not mixed with it.
    for (const Case& c : {Case{Scribble::BrushPaint, Vec2(12, 12), Color4B(0, 0, 0, 0)},
                          Case{Scribble::BrushErase, Vec2(12, 12), Color4B(0, 0, 0, 0)},
                          Case{Scribble::BrushErase, Vec2(50, 50), Color4B(0, 0, 0, 0)},
                          Case{Scribble::BrushPaint, Vec2(50, 50), Color4B(0, 255, 0, 255)}}) {
        // Red is put back for each case, so that a transparent result can be told apart from a
        // pixel the stamp did not touch.
        canvas->clear(1, 0, 0, 1);
        scribble->setBrushType(c.type);
        scribble->paint(nullptr, canvas, c.at);
        const Canvas pixels(canvas);
        // The 8 x 8 brush at (12, 12) covers 8 to 15 on both axes: offsets -4 and +3 are its
        // outermost pixels, and -5 and +4 the first ones outside.
        const int cx = static_cast<int>(c.at.x), cy = static_cast<int>(c.at.y);
        EXPECT_TRUE(sameColor(pixels.at(cx, cy), c.inside)) << c.type << " at " << cx << ": " << str(pixels.at(cx, cy));
        EXPECT_TRUE(sameColor(pixels.at(cx - 4, cy + 3), c.inside)) << c.type << " at " << cx;
        EXPECT_TRUE(sameColor(pixels.at(cx - 5, cy), red)) << "outside the brush, type " << c.type;
        EXPECT_TRUE(sameColor(pixels.at(cx + 4, cy), red)) << "outside the brush, type " << c.type;
    }
}

TEST_F(ScribbleTest, SoftStampFadesInFromTheBrushTopLeftCorner) {
    useBrushPicture(writeSolidPicture("opaque_brush_16.png", 16, 16, Color4B(255, 255, 255, 255)));
    useTargetPicture(writeSolidPicture("white_target.png", kCanvas, kCanvas, Color4B(255, 255, 255, 255)),
                     Vec2(kCanvas / 2.0f, kCanvas / 2.0f));
    scribble->setTargetSolid(false);

    scribble->paint(nullptr, canvas, Vec2(32, 32));

    // Brush pixel (i, j) from its top-left corner lands on canvas pixel (24 + i, 39 - j).
    const Canvas pixels(canvas);
    for (int j = 0; j < 16; j += 3)
        for (int i = 0; i < 16; i += 3) {
            const double tx = (i + 0.5) / 16.0, ty = (j + 0.5) / 16.0;
            // Alpha is half the distance from the corner. Brush pixel (0, 0) has tx = ty = 0.03125
            // and gets about 6; pixel (15, 15) has 0.96875 and gets about 175, so even the far
            // corner is not opaque.
            const int expected = static_cast<int>(std::lround(255.0 * std::sqrt(tx * tx + ty * ty) / 2.0));
            const Color4B p = pixels.at(24 + i, 39 - j);
            EXPECT_NEAR(p.a, expected, 2) << "brush pixel " << i << "," << j;
            EXPECT_EQ(p.r, 255) << "colour is not faded, only alpha";
        }
}

// At threshold 0 the brush test drops fully transparent brush pixels while the target test
// keeps fully transparent target pixels; the shape and erase tests above show both.
TEST_F(ScribbleTest, AlphaThresholdsLeaveOutPixelsBelowThem) {
    // Both pictures: alpha 100 on the left, 200 on the right (x from the left).
    const PixelFn twoAlphas = [](int x, int) {
        return x < 8 ? Color4B(255, 255, 255, 100) : Color4B(255, 255, 255, 200);
    };
    const std::string brush = writePicture("two_alpha_brush.png", 16, 16, twoAlphas);
    const std::string target = writePicture("two_alpha_target.png", 16, 16, twoAlphas);
    const std::string opaqueBrush = writeSolidPicture("opaque_brush_16b.png", 16, 16, Color4B(255, 255, 255, 255));
    const std::string opaqueTarget = writeSolidPicture("opaque_target_16.png", 16, 16, Color4B(255, 255, 255, 255));

    struct Case {
        const char* name;
        std::string brush, target;
        float brushThreshold, targetThreshold;
        bool leftPainted, rightPainted;
    };
    // As fractions the alphas are about 0.39 and 0.78, on either side of 0.5. Each row pairs a
    // two-alpha picture with an opaque one, so that only the threshold under test can drop the
    // left half.
    const Case cases[] = {
        {"brush threshold 0.5", brush, opaqueTarget, 0.5f, 0.0f, false, true},
        {"target threshold 0.5", opaqueBrush, target, 0.0f, 0.5f, false, true},
    };
    for (const Case& c : cases) {
        canvas->clear(0, 0, 0, 0);
        useBrushPicture(c.brush);
        useTargetPicture(c.target, Vec2(32, 32));
        scribble->setBrushAlphaTestValue(c.brushThreshold);
        scribble->setTargetAlphaTestValue(c.targetThreshold);
        scribble->paint(nullptr, canvas, Vec2(32, 32));
        const Canvas pixels(canvas);
        // The brush starts at x 24, so column 26 is picture column 2, on the left, and column 37
        // is picture column 13, on the right.
        EXPECT_EQ(pixels.at(26, 32).a != 0, c.leftPainted) << c.name;
        EXPECT_EQ(pixels.at(37, 32).a != 0, c.rightPainted) << c.name;
    }
}

TEST_F(ScribbleTest, StrokeStampsAQuarterBrushWidthApart) {
    // A 40-wide brush whose only opaque pixel is at (20, 20): each stamp marks one canvas pixel.
    useBrushPicture(writePicture("dot_brush_40.png", 40, 40, [](int x, int y) {
        return x == 20 && y == 20 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    }));
    engine::RenderTexture* wide = engine::RenderTexture::create(128, 64);
    wide->setPosition(64, 32);
    const std::string target = writeSolidPicture("white_target_128.png", 128, 64, Color4B(255, 255, 255, 255));
    useTargetPicture(target, Vec2(64, 32));

    // A 40-wide brush steps by 10, so stamp centres run from x 10 to 100 and the end point at 110
    // gets none.
    scribble->paint(nullptr, wide, Vec2(10, 30), Vec2(110, 30));

    const Canvas pixels(wide);
    std::vector<int> columns;
    for (int x = 0; x < pixels.width(); ++x)
        for (int y = 0; y < pixels.height(); ++y)
            if (pixels.at(x, y).a != 0) {
                columns.push_back(x);
                // With its centre at y 30 the brush reaches up to 50, and picture row 20 from the
                // top lies at 50 - 1 - 20 = 29. Horizontally the dot falls on the centre's own
                // column, 10 - 20 + 20 = 10 for the first stamp.
                EXPECT_EQ(y, 29);
            }
    EXPECT_EQ(columns, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST_F(ScribbleTest, StrokeStepIsAQuarterOfTheScaledBrushWidthAndAtLeastOne) {
    struct Case {
        int width;
        float scale;
        int step;
    };
    // The quarter is cut to a whole number and held to at least 1: 30 / 4 = 7.5 gives 7, 3 / 4
    // gives 1, and 16 * 0.1 / 4 = 0.4 gives 1.
    for (const Case& c :
         {Case{40, 1.0f, 10}, Case{40, 0.5f, 5}, Case{30, 1.0f, 7}, Case{3, 1.0f, 1}, Case{16, 0.1f, 1}}) {
        useBrushPicture(
            writeSolidPicture("brush_w" + std::to_string(c.width) + ".png", c.width, 8, Color4B(255, 255, 255, 255)));
        scribble->getBrush()->setScale(c.scale);
        EXPECT_EQ(scribble->getStrokeStep(), c.step) << c.width << " wide at scale " << c.scale;
    }
    Scribble empty(engine::Sprite::create());
    EXPECT_EQ(empty.getStrokeStep(), 1) << "a brush without a picture";
}

TEST(ScribbleInterpolate, PointsStartAtFromAndNeverReachTo) {
    Scribble scribble(nullptr);
    struct Case {
        Vec2 from, to;
        double step;
        std::vector<float> distances;
    };
    // Each step is added and the sum cut to a whole number, so 4.5 walks 0, 4, 8 and not 0, 4.5,
    // 9. A distance of 9.5 still yields the start, while 0.9 and equal points yield nothing. The
    // minimum step keeps the walk moving, since 0 + 0.4 would be cut back to 0 again and again.
    const Case cases[] = {
        {Vec2(0, 0), Vec2(100, 0), 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {Vec2(5, 5), Vec2(5, 14.5f), 10, {0}},
        {Vec2(3, 4), Vec2(3, 4), 10, {}},
        {Vec2(0, 0), Vec2(0.9f, 0), 1, {}},
        {Vec2(0, 0), Vec2(3, 4), 2, {0, 2, 4}},
        {Vec2(0, 0), Vec2(3, 0), 0, {0, 1, 2}}, // a step below 1 counts as 1
        {Vec2(0, 0), Vec2(3, 0), 0.4, {0, 1, 2}},
        {Vec2(0, 0), Vec2(10, 0), 4.5, {0, 4, 8}}, // the walk keeps whole numbers
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> points = scribble.interpolate(c.from, c.to, c.step);
        ASSERT_EQ(points.size(), c.distances.size()) << "step " << c.step << " to " << c.to.x << "," << c.to.y;
        const Vec2 direction = (c.to - c.from).getNormalized();
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 expected = c.from + direction * c.distances[i];
            EXPECT_NEAR(points[i].x, expected.x, 1e-4);
            EXPECT_NEAR(points[i].y, expected.y, 1e-4);
        }
    }
}

TEST_F(ScribbleTest, SecondSpriteOfTheSamePictureKeepsTheFirstTarget) {
    const std::string picture = writeSolidPicture("same_target.png", 8, 8, Color4B(1, 2, 3, 255));
    const std::string other = writeSolidPicture("other_target.png", 8, 8, Color4B(3, 2, 1, 255));
    engine::Sprite* first = useTargetPicture(picture, Vec2(1, 1));
    engine::Sprite* second = engine::Sprite::create(picture);
    // setTarget goes by the picture, not by the sprite: a second sprite of the same picture leaves
    // the first one, with its position, in place.
    scribble->setTarget(second);
    EXPECT_EQ(scribble->getTarget(), first);
    engine::Sprite* third = engine::Sprite::create(other);
    scribble->setTarget(third);
    EXPECT_EQ(scribble->getTarget(), third);
}

TEST_F(ScribbleTest, PaintingWithoutATargetLogsOnceAndDrawsNothing) {
    useBrushPicture(writeSolidPicture("opaque_brush_8b.png", 8, 8, Color4B(255, 255, 255, 255)));
    // Capture covers both kinds of paint call, a single stamp and a stroke, and still finds one
    // message in all.
    LogLines log;
    scribble->paint(nullptr, canvas, Vec2(20, 20));
    scribble->paint(nullptr, canvas, Vec2(10, 10), Vec2(40, 40));
    EXPECT_EQ(log.count("Scribble: no target set, painting skipped"), 1u);
    EXPECT_EQ(Canvas(canvas).countVisible(), 0);
}

TEST_F(ScribbleTest, EachPainterCompilesItsOwnProgramWithEveryUniform) {
    Scribble other(engine::Sprite::create());
    other.setBrushShader();
    engine::GLProgram* mine = scribble->getBrush()->getGLProgram();
    engine::GLProgram* theirs = other.getBrush()->getGLProgram();
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, theirs);
    // The cache has one entry under this name and the latest painter to set its shader holds it,
    // so a lookup by name does not give the first painter's program. Uniform values belong to a
    // program, so separate programs keep two painters from overwriting each other's settings.
    EXPECT_EQ(engine::GLProgramCache::getInstance().getGLProgram("kScribbleShaderName"), theirs);
    for (const char* name : {"s_texture_brush", "v_texSize_brush", "f_alpha_value_brush", "s_texture_target",
                             "v_texSize_target", "f_alpha_value_target", "v_texCoord_target", "v_solid_brush"})
        EXPECT_TRUE(mine->hasUniform(name)) << name;
}

TEST_F(ScribbleTest, BrushTypeSetsTheBlendFunction) {
    engine::Sprite* brush = scribble->getBrush();
    scribble->setBrushType(Scribble::BrushErase);
    // Zero for both factors writes transparent black whatever the shader returns; one with zero,
    // as for painting, replaces the canvas pixel by the stamp.
    EXPECT_EQ(brush->getBlendFunc(), engine::BlendFunc(engine::blend::kZero, engine::blend::kZero));
    // A number outside the named types is stored as given and, set after BrushErase, leaves the
    // erase blending in force.
    scribble->setBrushType(static_cast<Scribble::BrushType>(5));
    EXPECT_EQ(scribble->getBrushType(), 5);
    EXPECT_EQ(brush->getBlendFunc(), engine::BlendFunc(engine::blend::kZero, engine::blend::kZero));
    scribble->setBrushType(Scribble::BrushPaint);
    EXPECT_EQ(brush->getBlendFunc(), engine::BlendFunc(engine::blend::kOne, engine::blend::kZero));
}

TEST_F(ScribbleTest, ThresholdOutsideTheUnitRangeIsReported) {
    LogLines log;
    scribble->setBrushAlphaTestValue(1.5f);
    scribble->setTargetAlphaTestValue(-0.1f);
    scribble->setTargetAlphaTestValue(1.0f);
    // Three calls give two reports, so 1.0 itself is in range. The text is compared letter for
    // letter.
    EXPECT_EQ(log.asserts(),
              (std::vector<std::string>{"Apha value must in [0.0,1.0]", "Apha value must in [0.0,1.0]"}));
}

TEST_F(ScribbleTest, CanvasFilteringAndBackgroundObservation) {
    scribble->disAntiAliasing(canvas);
    EXPECT_FALSE(canvas->getTexture()->isAntiAliased());
    scribble->antiAliasing(canvas);
    EXPECT_TRUE(canvas->getTexture()->isAntiAliased());

    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Shows that the observer was there first, so its absence afterwards is due to the removal.
    ASSERT_TRUE(center->isObserving(canvas, "event_come_to_background"));
    scribble->removeTargetObserver(canvas);
    EXPECT_FALSE(center->isObserving(canvas, "event_come_to_background"));
    EXPECT_FALSE(center->isObserving(canvas, "event_come_to_foreground"));
}

TEST_F(ScribbleTest, SetShaderProgramsReachesEveryDescendant) {
    engine::Sprite* root = engine::Sprite::create();
    engine::Sprite* child = engine::Sprite::create();
    // A third level is needed, because a walk that stopped at direct children would still pass
    // with two.
    engine::Sprite* grandChild = engine::Sprite::create();
    root->addChild(child);
    child->addChild(grandChild);
    engine::GLProgram* program = scribble->getBrush()->getGLProgram();
    kids::setShaderPrograms(root, program);
    EXPECT_EQ(root->getGLProgram(), program);
    EXPECT_EQ(child->getGLProgram(), program);
    EXPECT_EQ(grandChild->getGLProgram(), program);
}

} // namespace
