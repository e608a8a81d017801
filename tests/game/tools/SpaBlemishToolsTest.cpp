// The blemish tools on the spa scene, through real touches: tweezers, acne needle,
// laser pen and the blackhead strip with its peel.
#include "framework/launch/ScopedResolutionType.h"
#include "game/scenes/SpaSceneTestFixture.h"

#include "engine/actions/Action.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using engine::Vec2;

// Each scene test goes openSpa, showPage, then dragTool, since the lookups run on the live shelf
// and the helpers are reached through spa(). A gesture is then grab, bringTo or moveTo, and drop.
// They share one stored finger position, so each step goes on from where the last one left it.
class SpaBlemishToolsTest : public testsupport::SpaSceneFixture {
protected:
    // The middle of the node in its own coordinates, which is what bringTo expects. Tip offsets
    // count from the centre, so centreOfContent plus an offset gives the tip as a local point.
    static Vec2 centreOfContent(const engine::Node* node) {
        return Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
    }
    kids::KDScribbleNode* layer(const char* name) const { return model()->getChildByName<kids::KDScribbleNode*>(name); }
    // Compares texture pointers: the cache hands back the same texture for a picture already
    // loaded, so equal pointers mean the same picture.
    bool shows(engine::Sprite* sprite, const char* picture) const {
        return sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }
};

TEST_F(SpaBlemishToolsTest, TweezersSnapOncePerDragAndPluckAtTheirTips) {
    openSpa();
    showPage(4);
    kids::KDTargetRectSprite* tweezers = dragTool("tweezer_open.png");
    kids::KDScribbleNode* brows = layer("render_eye_brow");
    // The count before any plucking. It has to be above zero, or the comparison at the end of the
    // test could not show that hairs were removed.
    const long hairs = colouredPixels(brows);
    ASSERT_GT(hairs, 0);
    HelperTweezer& helper = spa()->getTweezerHelper();

    // The sound counts run on over both drags, so the expected count equals the drag number: 1
    // after the first, 2 after the second.
    for (int drag = 1; drag <= 2; ++drag) {
        SCOPED_TRACE(drag);
        grab(tweezers);
        EXPECT_EQ(timesPlayed("tweezers_pick.mp3", false), drag);
        // The working spot onto the stray hairs, then along the brows.
        bringTo(tweezers, Vec2(25, 125), Vec2(170, 630), 10);
        EXPECT_TRUE(helper.isSnapping());
        // Kept so the loop below can compare pointers: a snap restarted by a later move would show
        // up as another action.
        engine::Action* snap = helper.getSnapAnimation();
        ASSERT_NE(snap, nullptr);
        // Fifteen moves of 20 carry the spot 300 to the right, from x 170 to 470. The y step
        // alternates between -3 and 3, so it ends just 3 lower.
        for (int i = 0; i < 15; ++i) {
            moveBy(Vec2(20, i % 2 ? 3 : -3));
            EXPECT_EQ(tweezers->getNumberOfRunningActions(), 1u);
            EXPECT_EQ(helper.getSnapAnimation(), snap);
        }
        EXPECT_EQ(timesPlayed("tweezers_use.mp3", true), drag);
        runFor(0.25);
        // The snap may be at either picture after 0.25 s, so the test notes which one shows and
        // expects the same one after the release.
        const bool closed = shows(tweezers, "tweezer_close.png"), open = shows(tweezers, "tweezer_open.png");
        EXPECT_TRUE(closed || open);
        drop();
        EXPECT_FALSE(helper.isSnapping());
        EXPECT_FALSE(loopPlaying("tweezers_use.mp3"));
        // Only the glide home runs; the last frame stays.
        EXPECT_EQ(tweezers->getNumberOfRunningActions(), 1u);
        EXPECT_TRUE(shows(tweezers, closed ? "tweezer_close.png" : "tweezer_open.png"));
        // Lets the glide home finish, so the next grab starts from the shelf place again.
        runFor(0.3);
    }
    EXPECT_LT(colouredPixels(brows), hairs);
}

TEST_F(SpaBlemishToolsTest, ErasersOffTheirLayerDoNothing) {
    openSpa();
    showPage(4);
    kids::KDTargetRectSprite* tweezers = dragTool("tweezer_open.png");
    kids::KDScribbleNode* brows = layer("render_eye_brow");
    const long hairs = colouredPixels(brows);
    grab(tweezers);
    moveTo(finger() + Vec2(0, 150), 10); // well below the brows
    drop();
    EXPECT_FALSE(spa()->getTweezerHelper().isSnapping());
    EXPECT_EQ(spa()->getTweezerHelper().getSnapAnimation(), nullptr);
    EXPECT_EQ(timesPlayed("tweezers_use.mp3", true), 0);
    // Exact equality: a single erased hair would fail it.
    EXPECT_EQ(colouredPixels(brows), hairs);
}

TEST_F(SpaBlemishToolsTest, TheNeedleErasesPimplesSilently) {
    openSpa();
    showPage(4);
    kids::KDTargetRectSprite* needle = dragTool("needle_shadow.png");
    kids::KDScribbleNode* acne = layer("render_acne");
    const long pimples = colouredPixels(acne);
    grab(needle);
    EXPECT_EQ(timesPlayed("acnecream_pick.mp3", false), 1);
    EXPECT_TRUE(shows(needle, "needle.png"));
    // Its point is 142.5 left of and 79.5 above its centre.
    bringTo(needle, centreOfContent(needle) + Vec2(-142.5f, 79.5f), Vec2(200, 450), 10);
    // Zigzag with the point: from (200, 450) to (420, 480), back to (200, 510) and so on. Eight
    // rows of 30 end at (200, 690), so the strokes cross x 200 to 420 at rising heights.
    for (int row = 0; row < 8; ++row) moveTo(finger() + Vec2(row % 2 ? -220 : 220, 30), 10);
    drop();
    EXPECT_LT(colouredPixels(acne), pimples);
    // The pick sound may still be in this list; what must be missing is a looping effect, the kind
    // the tweezers play while they work.
    for (const auto& effect : sound().getPlayingEffects()) EXPECT_FALSE(effect.loop) << effect.filename;
}

TEST_F(SpaBlemishToolsTest, TipOffsetsFollowTheLayout) {
    struct Case {
        int resolutionType;
        Vec2 laserStart, laserEnd, needle;
    };
    // Type 1 expects exactly twice the offsets of type 0, for example -142.5 and 79.5 become -285
    // and 159. The layout object lives for one pass of the loop, so each case is checked under its
    // own type.
    for (const Case& c :
         {Case{0, {-104.5f, 81.5f}, {-104, 81.5f}, {-142.5f, 79.5f}}, Case{1, {-209, 163}, {-208, 163}, {-285, 159}}}) {
        const testsupport::ScopedResolutionType layout(c.resolutionType);
        EXPECT_EQ(HelperLaser::strokeStartOffset(), c.laserStart) << c.resolutionType;
        EXPECT_EQ(HelperLaser::strokeEndOffset(), c.laserEnd) << c.resolutionType;
        EXPECT_EQ(HelperNeedle::tipOffset(), c.needle) << c.resolutionType;
        // The tweezers' and the washing tools' tips stay put in either layout.
        EXPECT_EQ(HelperTweezer::tipOffset(), Vec2(-101, 58));
        EXPECT_EQ(HelperShower::tipOffset(), Vec2(-55, -20));
    }
}

TEST_F(SpaBlemishToolsTest, TheLaserShinesWhileHeldAndErasesSpotsAtItsBeam) {
    openSpa();
    showPage(5);
    kids::KDTargetRectSprite* laser = dragTool("laser_shadow.png");
    kids::KDScribbleNode* spots = layer("render_aestates");
    engine::Node* shining = laser->getChildByName("laser_shining");
    const long before = colouredPixels(spots);
    // Declared outside the loop so the second drag can be checked against the particle system of
    // the first: it is reused, not created again.
    engine::ParticleSystem* sparkle = nullptr;
    for (int drag = 1; drag <= 2; ++drag) {
        grab(laser);
        EXPECT_TRUE(shining->isVisible());
        ASSERT_NE(spa()->getLaserHelper().getLaserParticles(), nullptr);
        if (drag == 1) sparkle = spa()->getLaserHelper().getLaserParticles();
        EXPECT_EQ(spa()->getLaserHelper().getLaserParticles(), sparkle);
        EXPECT_TRUE(sparkle->isActive());
        EXPECT_EQ(sparkle->getParent(), laser);
        // Counted in the laser's own coordinates, because the sparkle is its child and so travels
        // with it.
        EXPECT_EQ(sparkle->getPosition(), Vec2(33, 198));
        bringTo(laser, centreOfContent(laser) + HelperLaser::strokeEndOffset(), Vec2(200, 450), 10);
        for (int row = 0; row < 8; ++row) moveTo(finger() + Vec2(row % 2 ? -220 : 220, 30), 10);
        drop();
        EXPECT_FALSE(shining->isVisible());
        // The drop stops the sparkle but must keep it alive, as the pointer is read here and again
        // in the next drag.
        EXPECT_FALSE(sparkle->isActive());
        runFor(0.3);
    }
    EXPECT_LT(colouredPixels(spots), before);
}

TEST_F(SpaBlemishToolsTest, TheStripGoesOnTheNoseOnceAndPeelsOff) {
    openSpa();
    showPage(5);
    kids::KDTargetRectSprite* strip = dragTool("nasalpaste.png");
    engine::Node* blackHeads = model()->getChildByName("black_head");
    ASSERT_NE(blackHeads, nullptr);
    const Vec2 home = strip->getStartLocation();
    // Serves both a usable and a used-up strip: the picture must change on the grab exactly when
    // the strip is movable, so on the second call both sides are expected to be false.
    auto stickOnNose = [&] {
        grab(strip);
        EXPECT_EQ(shows(strip, "nasalpaste_use_1.png"), strip->isMovable());
        bringTo(strip, centreOfContent(strip), worldOf(blackHeads), 12);
        drop();
    };
    stickOnNose();
    // A node of its own, not the shelf strip: this one sits on the model while the shelf strip is
    // hidden and goes home.
    kids::KDTargetRectSprite* applied = spa()->getBlackHeadHelper().getAppliedStrip();
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->getParent(), model());
    EXPECT_EQ(applied->getLocalZOrder(), 500);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->isMovable());
    EXPECT_EQ(strip->getUserData(), 1);
    runFor(1.1);
    // Both nodes are children of the model, so their positions can be compared directly.
    EXPECT_EQ(applied->getPosition(), blackHeads->getPosition());
    EXPECT_EQ(blackHeads->getOpacity(), 0);
    EXPECT_EQ(strip->getPosition(), home);

    // The shelf strip is hidden and takes no touch: a second drag cannot stick another one,
    // nor does it sound.
    EXPECT_FALSE(strip->getTouchable());
    const int picks = timesPlayed("nosemask_pick.mp3", false);
    stickOnNose();
    runFor(0.3);
    EXPECT_EQ(timesPlayed("nosemask_pick.mp3", false), picks);
    EXPECT_EQ(countNamed(model(), "nasalpaste_use"), 1);
    EXPECT_EQ(strip->getPosition(), home);

    // Peel: it curls up in four frames, slides off and the shelf strip is back.
    tap(worldOf(applied));
    EXPECT_EQ(timesPlayed("nosecleaner_suction_booger.mp3", false), 1);
    EXPECT_TRUE(spa()->getBlackHeadHelper().isPeeling());
    tap(worldOf(applied)); // a second touch while it peels does nothing more
    runFor(0.7);
    EXPECT_TRUE(shows(applied, "nasalpaste_use_4.png"));
    // Halfway through the peel the last picture already shows, but the strip has not begun to
    // slide.
    EXPECT_EQ(applied->getPosition(), blackHeads->getPosition());
    runFor(0.7);
    // The helper has let go of the strip by now, so `applied` is not read again below.
    EXPECT_EQ(spa()->getBlackHeadHelper().getAppliedStrip(), nullptr);
    EXPECT_EQ(timesPlayed("nosecleaner_suction_booger.mp3", false), 1);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->isMovable());
    EXPECT_TRUE(strip->getTouchable());
    EXPECT_EQ(strip->getPosition(), home);
    EXPECT_EQ(strip->getUserData(), 0);

    // Usable again; the blackheads are gone already, so nothing fades twice.
    stickOnNose();
    ASSERT_NE(spa()->getBlackHeadHelper().getAppliedStrip(), nullptr);
    // A repeated fade would show up as a running action on this node.
    EXPECT_EQ(blackHeads->getNumberOfRunningActions(), 0u);
}

TEST_F(SpaBlemishToolsTest, AStripOverTheNoseWhenTheGameLeavesGoesHomeUnapplied) {
    openSpa();
    showPage(5);
    kids::KDTargetRectSprite* strip = dragTool("nasalpaste.png");
    engine::Node* blackHeads = model()->getChildByName("black_head");
    const Vec2 home = strip->getStartLocation();
    grab(strip);
    bringTo(strip, centreOfContent(strip), worldOf(blackHeads), 12);
    // As the application leaves: the view cancels the finger, then the sprites hear the news.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Takes the place of drop(): the touch ends by cancelling, so the strip must not stick
    // although it lies where a normal release would apply it.
    view->setTouchesSuspended(true);
    engine::NotificationCenter::getInstance()->postNotification(kids::KDSprite::kLoseFocusNotification);
    view->setTouchesSuspended(false);
    runFor(0.5);
    EXPECT_EQ(spa()->getBlackHeadHelper().getAppliedStrip(), nullptr);
    EXPECT_EQ(strip->getPosition(), home);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(shows(strip, "nasalpaste.png"));
}

TEST_F(SpaBlemishToolsTest, AStripDroppedOffTheNoseGoesBackToTheShelf) {
    openSpa();
    showPage(5);
    kids::KDTargetRectSprite* strip = dragTool("nasalpaste.png");
    const Vec2 home = strip->getStartLocation();
    grab(strip);
    // Six moves of 20, on top of the 18 that grab already went up.
    moveTo(finger() + Vec2(0, 120), 6);
    drop();
    runFor(0.3);
    EXPECT_EQ(strip->getPosition(), home);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(spa()->getBlackHeadHelper().getAppliedStrip(), nullptr);
    // Shows that the strip really was picked up, so its return home is not just a drag that failed
    // to start.
    EXPECT_EQ(timesPlayed("nosemask_pick.mp3", false), 1);
}

} // namespace
