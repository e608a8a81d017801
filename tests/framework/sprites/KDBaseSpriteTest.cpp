/*
 * Tests which touches a picture sprite claims and which phases its delegates then hear. The
 * fixture runs a scene and makes a 100 x 100 picture; addSprite turns it into touchable sprites at
 * chosen places. Simulated touches go through the running scene, and each recording delegate
 * stores the phases as strings in order of arrival, so a test can compare whole sequences as well
 * as counts.
 */
#include "framework/sprites/KDBaseSprite.h"

#include "engine/scene/Scene.h"
#include "framework/support/RecordingSpriteDelegate.h"
#include "framework/support/TestPictures.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Vec2;
using kids::KDBaseSprite;
using testsupport::RecordingSpriteDelegate;

namespace {

class KDBaseSpriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        picture = testsupport::makePicture(tempDir(), "tool.png", 100, 100);
    }

    /// A touchable 100 x 100 sprite whose bottom-left corner is at `corner`.
    KDBaseSprite* addSprite(const Vec2& corner, RecordingSpriteDelegate* delegate, engine::Node* parent = nullptr) {
        KDBaseSprite* sprite = KDBaseSprite::create(picture);
        EXPECT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(corner);
        sprite->setTouchable(true);
        sprite->addKDTouchDelegate(delegate);
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }

    engine::Scene* scene = nullptr;
    std::string picture;
};

// Both factories signal a failed load by returning null, so a caller has to check before using the
// sprite.
TEST_F(KDBaseSpriteTest, MissingPictureGivesNull) {
    EXPECT_EQ(KDBaseSprite::create("no-such-picture.png"), nullptr);
    EXPECT_EQ(KDBaseSprite::createWithFrameName("no-such-frame"), nullptr);
}

TEST_F(KDBaseSpriteTest, ClaimsNothingUntilMadeTouchable) {
    RecordingSpriteDelegate delegate;
    KDBaseSprite* sprite = addSprite(Vec2(100, 100), &delegate);
    // addSprite has already made the sprite touchable, so it is switched off again before the
    // first tap.
    sprite->setTouchable(false);
    tap(Vec2(150, 150));
    EXPECT_TRUE(delegate.calls.empty());

    sprite->setTouchable(true);
    tap(Vec2(150, 150));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(KDBaseSpriteTest, UnrotatedEdgesAreHalfOpen) {
    RecordingSpriteDelegate delegate;
    addSprite(Vec2(100, 100), &delegate);
    struct Case {
        Vec2 point;
        bool claimed;
    };
    // On either axis 100 is inside and 200 is outside, so two sprites placed side by side do not
    // both claim their shared edge.
    for (const Case& c : {Case{{100, 150}, true}, Case{{150, 100}, true}, Case{{150, 150}, true},
                          Case{{200, 150}, false}, Case{{150, 200}, false}, Case{{99.5f, 150}, false}}) {
        delegate.calls.clear();
        tap(c.point);
        EXPECT_EQ(delegate.count("began") == 1, c.claimed) << c.point.x << "," << c.point.y;
    }
}

TEST_F(KDBaseSpriteTest, RotatedSpriteUsesItsOutlineNotItsBoundingBox) {
    RecordingSpriteDelegate delegate;
    KDBaseSprite* sprite = addSprite(Vec2(0, 0), &delegate);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(300, 300));
    sprite->setRotation(45);
    // The turned square reaches 70.7 along the axes but only 50 along its diagonals.
    const kids::Polygon outline = sprite->getPolygon();
    ASSERT_EQ(outline.getVecNum(), 4);

    // The point is 45 away from the centre on both axes. That is under the box's 70.7, but 45 + 45
    // = 90 is more than the 70.7 a diamond allows for the sum. The next tap has 0 + 65, which
    // fits.
    tap(Vec2(345, 345)); // inside the bounding box, outside the outline
    EXPECT_TRUE(delegate.calls.empty());
    tap(Vec2(300, 365)); // near the top corner of the diamond
    EXPECT_EQ(delegate.count("began"), 1);
}

TEST_F(KDBaseSpriteTest, OnlyTheSpriteDrawnOnTopHearsTheTouch) {
    RecordingSpriteDelegate below, above;
    addSprite(Vec2(100, 100), &below);
    addSprite(Vec2(150, 150), &above);
    // The sprites cover 100 to 200 and 150 to 250 on both axes, so this point lies in both and the
    // one added later wins.
    tap(Vec2(175, 175));
    EXPECT_TRUE(below.calls.empty());
    EXPECT_EQ(above.calls, (std::vector<std::string>{"began", "ended"}));

    tap(Vec2(120, 120)); // only the lower one is there
    EXPECT_EQ(below.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(KDBaseSpriteTest, SwitchingTouchableOffStopsMovesButTheEndStillArrives) {
    RecordingSpriteDelegate delegate;
    KDBaseSprite* sprite = addSprite(Vec2(100, 100), &delegate);
    touchDown(Vec2(150, 150));
    touchMove(Vec2(155, 150));
    // The change comes in the middle of a touch: the second move is dropped, yet the end is
    // delivered so that the delegate can finish what it began. The second half shows the same for
    // a cancel.
    sprite->setTouchable(false);
    touchMove(Vec2(160, 150));
    touchUp(Vec2(160, 150));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "moved", "ended"}));

    sprite->setTouchable(true);
    delegate.calls.clear();
    touchDown(Vec2(150, 150));
    sprite->setTouchable(false);
    touchCancel(Vec2(150, 150));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "cancel"}));
}

TEST_F(KDBaseSpriteTest, MovedToAnotherParentItListensInItsNewPlace) {
    RecordingSpriteDelegate delegate;
    KDBaseSprite* sprite = addSprite(Vec2(100, 100), &delegate);
    engine::Node* other = engine::Node::create();
    other->setPosition(Vec2(300, 0));
    scene->addChild(other);

    // Removal gives up the scene's reference, so this one carries the sprite over until the new
    // parent holds it.
    sprite->retain();
    sprite->removeFromParent();
    tap(Vec2(150, 150));
    EXPECT_TRUE(delegate.calls.empty()) << "off stage";
    other->addChild(sprite);
    sprite->release();

    tap(Vec2(150, 150));
    EXPECT_TRUE(delegate.calls.empty()) << "the old place";
    // The new parent's offset puts the sprite at x 300 + 100 = 400 to 500, so 450 is its middle.
    tap(Vec2(450, 150));
    EXPECT_EQ(delegate.count("began"), 1);
}

TEST_F(KDBaseSpriteTest, DelegateAddedTwiceHearsEachPhaseOnce) {
    RecordingSpriteDelegate delegate;
    KDBaseSprite* sprite = addSprite(Vec2(100, 100), &delegate);
    // A second registration of the same delegate is ignored; otherwise each phase would be
    // recorded twice.
    sprite->addKDTouchDelegate(&delegate);
    EXPECT_EQ(sprite->getTouchDelegates().size(), 1u);
    touchDown(Vec2(150, 150));
    touchMove(Vec2(151, 150));
    touchUp(Vec2(151, 150));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(KDBaseSpriteTest, FixedPriorityTakesEffectAtOnce) {
    RecordingSpriteDelegate below, above;
    KDBaseSprite* lower = addSprite(Vec2(100, 100), &below);
    // This sprite covers the same square and is added later, so without the priority change it
    // would take the tap.
    addSprite(Vec2(100, 100), &above);
    lower->setTouchPriority(-1); // fixed priorities below 0 are asked before the scene graph
    tap(Vec2(150, 150));
    EXPECT_EQ(below.count("began"), 1);
    EXPECT_TRUE(above.calls.empty());
}

} // namespace
