/*
 * Exercises the KDStageHelper functions that build sprites and menu items, attach nodes, measure
 * them, read numbers from text and scale backgrounds. Tests that need textures share a fixture,
 * which writes a small picture to a temporary folder and supplies a parent node; success is read
 * back from the parent's children, failure from a null result. The text, editor-file and cover
 * tests run without the fixture. The cover test changes the global resolution values and has to
 * put them back.
 */
#include "framework/util/KDStageHelper.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/launch/Resolution.h"
#include "framework/util/LogCapture.h"
#include "support/GLTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using kids::KDStageHelper;

namespace {

class StageHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The GL context comes first, since the tests go on to create textures.
        testsupport::glContext();
        engine::Image image;
        std::vector<uint8_t> pixels(30 * 40 * 4, 200);
        ASSERT_TRUE(image.initWithRawData(pixels.data(), 30, 40));
        picture = tmp.file("button.png");
        ASSERT_TRUE(image.saveToFile(picture, false));
        parent = engine::Node::create();
        // The node from create() belongs to the autorelease pool, so the fixture takes its own
        // reference to keep it through the test; TearDown gives it back.
        parent->retain();
    }
    void TearDown() override {
        // The order matters: releasing the parent and clearing the pool drops the sprites and
        // their hold on textures, and only then can the cache see those textures as unused.
        parent->release();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeUnusedTextures();
    }

    testsupport::TempDir tmp;
    std::string picture;
    engine::Node* parent = nullptr;
};

} // namespace

TEST_F(StageHelperTest, MenuItemSpritePressesIntoGrey) {
    engine::MenuItemSprite* item = KDStageHelper::menuItemSprite(picture);
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    // The two states need separate sprites, because the grey tint is set on the sprite itself and
    // would otherwise show in the normal state too.
    EXPECT_NE(normal, pressed);
    EXPECT_EQ(normal->getColor(), engine::Color3B::white());
    EXPECT_EQ(pressed->getColor(), engine::Color3B::gray());
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(30, 40));

    kids::test::LogCapture log;
    EXPECT_EQ(KDStageHelper::menuItemSprite(tmp.file("missing.png")), nullptr);
}

TEST_F(StageHelperTest, AddSpritePlacesItUnderTheParent) {
    engine::Sprite* sprite = KDStageHelper::AddSprite(picture, parent, 7, 42);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(parent->getChildByTag(42), sprite);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_NE(KDStageHelper::AddSprite(picture, nullptr, 0, 1), nullptr); // made even without a parent

    kids::test::LogCapture log;
    EXPECT_EQ(KDStageHelper::AddSprite(tmp.file("missing.png"), parent, 0, 2), nullptr);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
}

TEST_F(StageHelperTest, NoCacheSpriteOwnsItsTextureAlone) {
    // Counted before the call, so the test holds whatever the shared cache already contains.
    const size_t cached = engine::TextureCache::getInstance().getTextureCount();
    engine::Sprite* sprite = KDStageHelper::AddSpriteNoCache(picture, parent, 1, 5);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), cached);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // One reference means the sprite is the sole holder, so the texture goes away with it instead
    // of waiting for a cache cleanup.
    EXPECT_EQ(sprite->getTexture()->getReferenceCount(), 1u);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 40));

    kids::test::LogCapture log;
    EXPECT_EQ(KDStageHelper::spriteCreateWithNoCache(tmp.file("missing.png")), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(StageHelperTest, SpritesFromFramesAndAnimations) {
    // Asked for before the frame is registered below, so this covers an unknown frame name.
    EXPECT_EQ(KDStageHelper::AddSpriteByFrame("stage_helper_frame", parent, 0, 1), nullptr);

    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 10));
    ASSERT_NE(frame, nullptr);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, "stage_helper_frame");
    engine::Sprite* byFrame = KDStageHelper::AddSpriteByFrame("stage_helper_frame", parent, 3, 9);
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(parent->getChildByTag(9), byFrame);
    // The frame cache is a singleton that TearDown does not touch, so the name is removed here;
    // otherwise the null check at the top could fail on a repeated run.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("stage_helper_frame");

    // Two frames make 0 and 1 the valid indexes; 2 and -1 test just past each end.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames({frame, frame}, 0.1f);
    engine::Animate* animate = engine::Animate::create(animation);
    EXPECT_EQ(KDStageHelper::getSpriteFromAnimate(nullptr, 0), nullptr);
    EXPECT_NE(KDStageHelper::getSpriteFromAnimate(animate, 1), nullptr);
    EXPECT_EQ(KDStageHelper::getSpriteFromAnimate(animate, 2), nullptr);
    EXPECT_EQ(KDStageHelper::getSpriteFromAnimate(animate, -1), nullptr);
}

TEST_F(StageHelperTest, AddNodeWithAndWithoutItsPosition) {
    engine::Node* placed = engine::Node::create();
    KDStageHelper::AddNode(placed, parent, Vec2(5, 6), 2, 11);
    EXPECT_EQ(parent->getChildByTag(11), placed);
    EXPECT_EQ(placed->getPosition(), Vec2(5, 6));

    engine::Node* adapted = engine::Node::create();
    // Takes the same arguments as AddNode but leaves the position unset, so the node stays at (0,
    // 0).
    KDStageHelper::AddNodeAutoAdapte(adapted, parent, Vec2(5, 6), 2, 12);
    EXPECT_EQ(parent->getChildByTag(12), adapted);
    EXPECT_EQ(adapted->getPosition(), Vec2(0, 0));

    engine::Node* orphan = engine::Node::create();
    // With no parent the node is not even moved: the position is applied only when both node and
    // parent are given.
    KDStageHelper::AddNode(orphan, nullptr, Vec2(5, 6), 2, 13);
    KDStageHelper::AddNode(nullptr, parent, Vec2(5, 6), 2, 14);
    EXPECT_EQ(orphan->getPosition(), Vec2(0, 0));
    EXPECT_EQ(parent->getChildByTag(14), nullptr);
}

TEST_F(StageHelperTest, NodeBoxInWorldIgnoresScale) {
    engine::Sprite* sprite = KDStageHelper::AddSprite(picture, parent, 0, 1);
    ASSERT_NE(sprite, nullptr);
    parent->setPosition(100, 0);
    sprite->setPosition(0, 100); // centred anchor: the box starts 15, 20 lower-left
    // At scale 3 the lower-left corner lies 45, 60 from the sprite's position, which is (-45, 40)
    // in the parent and (55, 40) in the world. The box keeps the unscaled 30 x 40 from there,
    // although the picture is drawn 90 x 120.
    sprite->setScale(3);         // scale is ignored on purpose, but it moves the origin
    const Rect box = KDStageHelper::getNodeRectInWorld(sprite);
    EXPECT_EQ(box.size, engine::Size(30, 40));
    EXPECT_EQ(box.origin, sprite->convertToWorldSpace(Vec2(0, 0)));
    EXPECT_TRUE(KDStageHelper::isPointInNode(sprite, box.origin));
    // The far corner counts as inside, so the edges are inclusive; half a unit further right is
    // already outside.
    EXPECT_TRUE(KDStageHelper::isPointInNode(sprite, box.origin + Vec2(30, 40)));
    EXPECT_FALSE(KDStageHelper::isPointInNode(sprite, box.origin + Vec2(30.5f, 0)));
    EXPECT_FALSE(KDStageHelper::isPointInNode(nullptr, Vec2()));
    EXPECT_EQ(KDStageHelper::getNodeRectInWorld(nullptr), Rect());
    EXPECT_EQ(KDStageHelper::getNodeCenterLocal(sprite), Vec2(15, 20));
    EXPECT_EQ(KDStageHelper::getNodeCenterLocal(nullptr), Vec2());
}

TEST(StageHelperTexts, DelimitedNumbers) {
    struct Case {
        const char* text;
        const char* delimiters;
        Rect rect;
        Vec2 point;
    };
    // Each character of the delimiter text separates on its own and empty parts are skipped, so
    // the nested braces still yield 1, 2, 3, 4. Parts that are absent count as 0, and a point uses
    // the first two.
    for (const Case& c :
         {Case{"1,2,3,4", ",", Rect(1, 2, 3, 4), Vec2(1, 2)},
          Case{"{{1,2},{3,4}}", "{},", Rect(1, 2, 3, 4), Vec2(1, 2)}, Case{"1 2", " ", Rect(1, 2, 0, 0), Vec2(1, 2)},
          Case{"1,2,3,4,5", ",", Rect(1, 2, 3, 4), Vec2(1, 2)}, // at most four parts
          Case{"7.9;-3", ";", Rect(7, -3, 0, 0), Vec2(7, -3)},  // whole numbers only
          Case{"", ",", Rect(), Vec2()}, Case{",,,", ",", Rect(), Vec2()}}) {
        EXPECT_EQ(KDStageHelper::stringToRect(c.text, c.delimiters), c.rect) << c.text;
        EXPECT_EQ(KDStageHelper::stringToPoint(c.text, c.delimiters), c.point) << c.text;
    }
}

TEST(StageHelperEditorFiles, NoReaderMeansNullAndOneLine) {
    kids::test::LogCapture log;
    EXPECT_EQ(KDStageHelper::openCcbNode("menu.ccbi", "MenuLayer"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// A background for the usual shapes grows to cover a taller or wider screen, and is never
// shrunk where it already covers (the 640 x 960 and 720 x 1280 frames keep their pictures).
TEST(StageHelperCover, BackgroundsGrowToCoverTheScreenNeverShrink) {
    struct Case {
        float frameW, frameH; // the frame in pixels
        float pictureW, pictureH;
        float startScale;
        float expectedScale;
    };
    // The expected value is the largest of the starting scale, screen width / picture width and
    // screen height / picture height. Sideways, 1706.7 / 720 = 2.37 beats 960 / 1280 = 0.75. It is
    // the final scale, not a factor on the starting one: the picture starting at 2 ends at 1385.4
    // / 480 = 2.89.
    const Case cases[] = {
        {640, 960, 720, 1280, 1, 1},                // covers already
        {720, 1280, 720, 1280, 1, 1},               // exactly the screen's 640 x 1137.8 and more
        {1170, 2532, 720, 1280, 1, 1385.4f / 1280}, // a tall phone: 640 x 1385.4 design units
        {1920, 1080, 720, 1280, 1, 1706.7f / 720},  // sideways: far wider than the picture
        {1170, 2532, 320, 480, 2, 1385.4f / 480},   // a half-size picture drawn at twice its size
        {640, 960, 320, 480, 2, 2},
    };
    // applyResolution overwrites these globals, so they are saved here and restored at the end for
    // the tests that run later in the same program.
    kids::ResolutionValues before;
    before.designSize = kids::DESIGN_SIZE;
    before.screenSize = kids::SCREEN_SIZE;
    before.designOffset = kids::DESIGN_OFFSET;
    before.designScale = kids::DESIGN_SCALE;
    before.resolutionType = kids::RESOLUTION_TYPE;
    for (const Case& c : cases) {
        kids::applyResolution(
            kids::computeResolution(engine::Size(c.frameW, c.frameH), engine::Size(640, 960), false, 0, 0));
        const engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setContentSize(engine::Size(c.pictureW, c.pictureH));
        node->setScale(c.startScale);
        kids::KDStageHelper::coverScreen(node.get());
        // EXPECT rather than ASSERT, since an early return would skip the restore below. The
        // tolerance absorbs the rounded screen sizes in the table.
        EXPECT_NEAR(node->getScale(), c.expectedScale, 0.002f) << c.frameW << "x" << c.frameH << " frame";
    }
    // Passes if the call simply returns: a null node has to be accepted.
    kids::KDStageHelper::coverScreen(nullptr);
    kids::applyResolution(before);
}
