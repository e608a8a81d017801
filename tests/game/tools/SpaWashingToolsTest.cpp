// The washing tools on the spa scene, through real touches: sponge and shampoo,
// shower head, soap, mask brushes and face towel.
#include "game/scenes/SpaSceneTestFixture.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/model/ModelRole.h"

#include <cmath>

namespace {

using engine::Color4B;
using engine::Vec2;

/// The hair picture's place in the model: 660 x 860 centred on (370, 464).
const Vec2 kHairOrigin(40, 34);

// Drives the spa tools with simulated touches and checks what they leave behind: nodes on the
// model, pixels on the paint canvases, sounds and notifications. Foam tests run in a fixed order:
// replace the hair picture, open the spa, pick a shampoo, then rub. The bubbles live in the
// `foamBubbles` list of the `GameController` singleton, which the sponge appends to, the shower
// takes from and the change to make-up empties. That list is reached through the singleton and not
// the scene, so a test that opens several spas must mind what the last one left in it.
class SpaWashingToolsTest : public testsupport::SpaSceneFixture {
protected:
    /// Hair that is bright only in a band from x = 150 to 330 of the picture; left of it clear,
    /// right of it clear below and dark above.
    void useTestHair() {
        // The two regions outside the band fail for different reasons: clear pixels lack opacity,
        // while the dark ones are opaque but not bright. Foam in either would show that one of the
        // two conditions is not applied.
        overridePicture("animation/hhair_1_1.png", 660, 860, [](int x, int y) {
            if (x >= kBrightFrom && x < kBrightTo) return Color4B(200, 150, 100, 255);
            if (x < kBrightFrom) return Color4B(0, 0, 0, 0);
            return y < 430 ? Color4B(0, 0, 0, 0) : Color4B(20, 20, 20, 255);
        });
    }
    // Columns of the hair picture, half open: 150 is bright and 330 is not. Add `kHairOrigin.x` to
    // get model coordinates, so the band runs from 190 to 370 there.
    static constexpr int kBrightFrom = 150;
    static constexpr int kBrightTo = 330;
    void pickShampoo(int n) {
        // The number selects the bottle by its picture name. Callers rub straight afterwards, so
        // the wait lets the sponge come to rest before it is grabbed.
        tap(worldOf(shelfTool("shampoo_" + std::to_string(n) + ".png")));
        runFor(1.6); // the hops
    }
    /// Rubs the sponge's foam point (its centre plus (28, 56)) along rows of the hair 70 apart,
    /// in finger steps of exactly `step`; the way to each row's start is made in small steps.
    void rubHair(float step, float fromY = 60, float toY = 880) {
        kids::KDTargetRectSprite* sponge = dragTool("sponge.png");
        grab(sponge);
        // Kept in the sponge's own coordinates, so that the same point can be converted to world
        // space again wherever the sponge has been dragged.
        const Vec2 foamPoint =
            Vec2(sponge->getContentSize().width / 2, sponge->getContentSize().height / 2) + Vec2(28, 56);
        bool right = true;
        // Both ends are inclusive: the defaults give twelve rows, at 60 to 830, and equal bounds
        // give exactly one.
        for (float y = fromY; y <= toY; y += 70) {
            const Vec2 start(right ? 50 : 600, y);
            const float way = (start - sponge->convertToWorldSpace(foamPoint)).length();
            // Rounding up keeps each approach step at 15 or less, under the 20 that makes no foam,
            // so only the row itself can lather. Going up 70 to the next row takes ceil(70 / 15) =
            // 5 steps of 14. The minimum of 1 covers a foam point that is already at the start.
            bringTo(sponge, foamPoint, start, std::max(1, static_cast<int>(std::ceil(way / 15))));
            // Whole-number finger positions keep every later step exactly `step` long.
            moveTo(Vec2(std::round(finger().x), std::round(finger().y)), 1);
            // Truncation keeps the row within its 550 width: a step of 25 gives 22 moves, 21 gives
            // 26 moves (546) and 20 gives 27 moves (540).
            const int steps = static_cast<int>(550 / step);
            for (int i = 0; i < steps; ++i) moveBy(Vec2(right ? step : -step, 0));
            right = !right;
        }
        runFor(0.4); // the bubbles grow
        drop();
        runFor(0.3);
    }
    /// A fresh spa whose upper hair was lathered with shampoo 1 and the sponge released. The
    /// bubbles are held by the list returned, so a removed one can still be asked for its parent.
    engine::Vector<engine::Node*> foamOnTheHair() {
        useTestHair();
        openSpa();
        pickShampoo(1);
        rubHair(25, 100, 380);
        return GameController::getInstance()->foamBubbles;
    }
    // These are plain pointers that keep no bubble alive. A test that looks at bubbles after their
    // removal must hold them in an `engine::Vector`, as `foamOnTheHair` does.
    std::vector<engine::Node*> foam() const { return GameController::getInstance()->foamBubbles.asStdVector(); }
    /// A finger on the shower head (above the shelf, which takes what lies inside its strip).
    static Vec2 showerGrip() { return Vec2(550, 400); }
};

TEST_F(SpaWashingToolsTest, TheSpongeWaitsForAShampooThenHopsThreeTimes) {
    openSpa();
    kids::KDTargetRectSprite* sponge = dragTool("sponge.png");
    const Vec2 home = sponge->getPosition();
    EXPECT_FALSE(sponge->getTouchable());
    grab(sponge);
    moveTo(finger() + Vec2(0, 300), 5);
    drop();
    EXPECT_EQ(sponge->getPosition(), home);
    // Touched too early: the bottles it waits for wiggle, with their sound played once, and
    // end as they stood.
    const char* const bottles[] = {"shampoo_1.png", "shampoo_2.png", "shampoo_3.png"};
    for (const char* bottle : bottles) EXPECT_TRUE(ToolHelper::isWiggling(shelfTool(bottle))) << bottle;
    // One sound for the three bottles together, not one for each.
    EXPECT_EQ(timesPlayed("shampoo_pick.mp3", false), 1);
    runFrames(30);
    for (const char* bottle : bottles) {
        EXPECT_FALSE(ToolHelper::isWiggling(shelfTool(bottle))) << bottle;
        EXPECT_NEAR(shelfTool(bottle)->getRotation(), 0.0f, 1e-3f) << bottle;
    }

    tap(worldOf(shelfTool("shampoo_2.png")));
    EXPECT_TRUE(sponge->getTouchable());
    EXPECT_EQ(spa()->getShampooHelper().getShampooIndex(), 2);
    // One play came from the early touch and the second from picking the bottle.
    EXPECT_EQ(timesPlayed("shampoo_pick.mp3", false), 2);
    int landings = 0;
    bool up = false;
    float highest = 0;
    // A landing counts only after the sponge has been above 2 and then falls under 0.5. The gap
    // between the two limits keeps small movements near the ground from being counted as extra
    // hops.
    for (int frame = 0; frame < 90; ++frame) {
        runFrames(1);
        const float height = sponge->getPosition().y - home.y;
        highest = std::max(highest, height);
        if (height > 2) up = true;
        if (up && height < 0.5f) {
            ++landings;
            up = false;
        }
    }
    EXPECT_EQ(landings, 3);
    // The height is sampled once per frame, so the true peak may fall between two samples; hence
    // the tolerance of 1.
    EXPECT_NEAR(highest, 35, 1);
    // Exact equality: the hops must not leave the sponge even slightly off its resting place.
    EXPECT_EQ(sponge->getPosition(), home);
    EXPECT_EQ(sponge->getNumberOfRunningActions(), 0u);
    // Once it can be used, a touch on it wiggles nothing.
    grab(sponge);
    for (const char* bottle : bottles) EXPECT_FALSE(ToolHelper::isWiggling(shelfTool(bottle))) << bottle;
    drop();
}

TEST_F(SpaWashingToolsTest, FoamGrowsOnlyOnBrightOpaqueHairAndNeverCrowds) {
    useTestHair();
    openSpa();
    pickShampoo(3);
    rubHair(25);
    const std::vector<engine::Node*> bubbles = foam();
    ASSERT_GT(bubbles.size(), 12u);
    // 301 and not 300, because a sponge that finds 300 bubbles may still add one.
    EXPECT_LE(bubbles.size(), 301u);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        // Each bubble sits on the hair point that was found bright.
        const Vec2 onHair = bubbles[i]->getPosition() - kHairOrigin;
        // The half-pixel shift fits a lookup at the nearest pixel: positions from 149.5 up to, but
        // not including, 329.5 round to columns 150 to 329, which are exactly the bright ones.
        EXPECT_GE(onHair.x, kBrightFrom - 0.5f) << onHair.x << "," << onHair.y;
        EXPECT_LT(onHair.x, kBrightTo - 0.5f) << onHair.x << "," << onHair.y;
        EXPECT_EQ(bubbles[i]->getParent(), model());
        EXPECT_EQ(bubbles[i]->getLocalZOrder(), 160);
        // The exact scale holds only once growth has ended, which is why `rubHair` waits before it
        // lets go.
        EXPECT_FLOAT_EQ(bubbles[i]->getScale(), 1.5f);
        // Starting at i + 1 compares each pair once and never a bubble with itself.
        for (size_t j = i + 1; j < bubbles.size(); ++j) {
            EXPECT_GE(bubbles[i]->getPosition().distance(bubbles[j]->getPosition()), 70.0f);
        }
    }
    auto* first = dynamic_cast<engine::Sprite*>(bubbles.front());
    EXPECT_EQ(first->getTexture(), engine::TextureCache::getInstance().addImage("bubble_3.png"));
    // All twelve rows are one drag without a lift, so the loop may start only once.
    EXPECT_EQ(timesPlayed("shampoo_use.mp3", true), 1);
    EXPECT_FALSE(loopPlaying("shampoo_use.mp3"));
}

TEST_F(SpaWashingToolsTest, AFingerStepOfTwentyMakesNoFoamAndTwentyOneDoes) {
    useTestHair();
    struct Case {
        float step;
        bool foams;
    };
    // The case without foam comes first, so the second one also starts with an empty bubble list.
    for (const Case& c : {Case{20.0f, false}, Case{21.0f, true}}) {
        openSpa();
        pickShampoo(1);
        // The sound count runs on across both cases, so each case compares with its own starting
        // value.
        const int loopsBefore = timesPlayed("shampoo_use.mp3", true);
        rubHair(c.step, 300, 300);
        EXPECT_EQ(!foam().empty(), c.foams) << c.step;
        EXPECT_EQ(timesPlayed("shampoo_use.mp3", true) > loopsBefore, c.foams) << c.step;
        runScene();
    }
}

TEST_F(SpaWashingToolsTest, AtThreeHundredAndOneBubblesTheSpongeOnlyPlays) {
    useTestHair();
    struct Case {
        int already;
        size_t after;
    };
    // With 300 bubbles the rub adds one and stops at 301; with 301 it adds none. The sound loop
    // must start in both cases, so a full list silences nothing.
    for (const Case& c : {Case{300, 301u}, Case{301, 301u}}) {
        openSpa();
        // Bubbles far off the hair, so none is too close to a new one.
        for (int i = 0; i < c.already; ++i) {
            engine::Sprite* far = engine::Sprite::create();
            // The fillers stand 100 apart, beyond the 70 spacing, and are only put in the list,
            // not added to the scene.
            far->setPosition(-5000.0f - 100.0f * i, -5000.0f);
            GameController::getInstance()->foamBubbles.pushBack(far);
        }
        pickShampoo(1);
        const int loopsBefore = timesPlayed("shampoo_use.mp3", true);
        rubHair(25, 300, 300);
        EXPECT_EQ(foam().size(), c.after) << c.already;
        EXPECT_EQ(timesPlayed("shampoo_use.mp3", true) - loopsBefore, 1) << c.already;
        runScene();
        // The list outlives the scene. Without this the second case would begin with the 301
        // bubbles of the first plus its own 301.
        GameController::getInstance()->foamBubbles.clear();
    }
}

TEST_F(SpaWashingToolsTest, ANewShampooColoursOnlyNewFoam) {
    useTestHair();
    openSpa();
    pickShampoo(1);
    rubHair(25, 100, 300);
    const size_t firstCount = foam().size();
    ASSERT_GT(firstCount, 0u);
    pickShampoo(2);
    // The first rub covered rows 100, 170 and 240. Starting at 450 leaves 210 between the two
    // areas, so the 70 spacing rule cannot keep the new foam out.
    rubHair(25, 450, 800);
    ASSERT_GT(foam().size(), firstCount);
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (size_t i = 0; i < foam().size(); ++i) {
        auto* bubble = dynamic_cast<engine::Sprite*>(foam()[i]);
        // Relies on new bubbles being appended: indexes below `firstCount` are from the first
        // shampoo and must keep its picture.
        EXPECT_EQ(bubble->getTexture(), textures.addImage(i < firstCount ? "bubble_1.png" : "bubble_2.png")) << i;
    }
}

TEST_F(SpaWashingToolsTest, NoFoamTravelsOnIntoMakeUp) {
    const engine::Vector<engine::Node*> made = foamOnTheHair();
    ASSERT_FALSE(made.empty());
    model()->changeToMakeUpModel();
    for (engine::Node* bubble : made) EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_TRUE(foam().empty());
}

TEST_F(SpaWashingToolsTest, TheShowerWashesOnlyFoamThatWasThereAtTheLastSpongeRelease) {
    const engine::Vector<engine::Node*> released = foamOnTheHair();
    ASSERT_FALSE(released.empty());
    kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
    // The sponge's release gave the shower one target rectangle per bubble.
    EXPECT_EQ(shower->getTargetRects().size(), released.size());

    // Second finger rubs new foam while the first one holds the shower head.
    kids::KDTargetRectSprite* sponge = dragTool("sponge.png");
    Vec2 spongeFinger = worldOf(sponge);
    // Touch id 1 is the sponge's finger and stays down until after the sweep, so no release can
    // hand the new foam to the shower.
    touchDown(spongeFinger, 1);
    spongeFinger += Vec2(0, 12);
    touchMove(spongeFinger, 1);
    const Vec2 foamPoint = sponge->convertToWorldSpace(
        Vec2(sponge->getContentSize().width / 2 + 28, sponge->getContentSize().height / 2 + 56));
    // Moves the finger by what the foam point still lacks to (50, 590). That height is 210 above
    // the last row already lathered, so old bubbles do not block new ones.
    spongeFinger += Vec2(50, 590) - foamPoint;
    touchMove(spongeFinger, 1);
    // Twelve moves of 25, each over the 20 limit, take the foam point from x = 50 to 350.
    for (int i = 0; i < 12; ++i) {
        spongeFinger += Vec2(25, 0);
        touchMove(spongeFinger, 1);
    }
    const size_t made = foam().size() - released.size();
    ASSERT_GT(made, 0u);
    engine::Vector<engine::Node*> fresh;
    // New bubbles follow the released ones in the list. Holding them here keeps them valid for the
    // parent check even if the shower should wrongly remove one.
    for (size_t i = released.size(); i < foam().size(); ++i) fresh.pushBack(foam()[i]);

    Vec2 hand = showerGrip();
    touchDown(hand);
    EXPECT_EQ(timesPlayed("showerhead_use.mp3", true), 1);
    // Sweep the working spot over the whole lower face and hair.
    for (float y = 60; y <= 960; y += 50) {
        for (float x = 0; x <= 640; x += 40) {
            const Vec2 step = Vec2(x, y) - hand;
            hand += step;
            touchMove(hand);
        }
    }
    touchUp(hand);
    // The sponge is lifted after the shower, so its release renews the targets only when the
    // washing is over.
    touchUp(spongeFinger, 1);
    for (engine::Node* bubble : released) EXPECT_EQ(bubble->getParent(), nullptr);
    for (engine::Node* bubble : fresh) EXPECT_EQ(bubble->getParent(), model());
    EXPECT_EQ(foam().size(), made);
    // The sponge's release hands the shower the foam that is left.
    EXPECT_EQ(shower->getTargetRects().size(), made);
}

TEST_F(SpaWashingToolsTest, EveryShowerUseLeavesOneWetFace) {
    openSpa();
    kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
    EXPECT_EQ(model()->getChildByName("water"), nullptr);
    touchDown(showerGrip());
    EXPECT_FALSE(shower->getChildByName("shadow")->isVisible());
    ASSERT_NE(spa()->getShowerHelper().getWaterParticles(), nullptr);
    EXPECT_TRUE(spa()->getShowerHelper().getWaterParticles()->isActive());
    EXPECT_GT(model()->getChildByName("hair")->getNumberOfRunningActions(), 0u);
    touchUp(showerGrip());
    EXPECT_TRUE(shower->getChildByName("shadow")->isVisible());
    EXPECT_FALSE(spa()->getShowerHelper().getWaterParticles()->isActive());
    EXPECT_EQ(model()->getChildByName("hair")->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(loopPlaying("showerhead_use.mp3"));
    engine::Node* water = model()->getChildByName("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getPosition(), Vec2(300, 590));
    // On the skin, under the hair.
    EXPECT_LT(water->getLocalZOrder(), ModelRole::kHairZOrder);
    EXPECT_GT(water->getLocalZOrder(), ModelRole::kFaceZOrder);
    tap(showerGrip());
    // The second use must keep the existing wet face: still one node, and the same one.
    EXPECT_EQ(countNamed(model(), "water"), 1);
    EXPECT_EQ(model()->getChildByName("water"), water);
}

TEST_F(SpaWashingToolsTest, SoapFinishesJustAboveAFifthAndNotAtAFifth) {
    // Lather of 100 x 100 counted pixels; the test lays the soap's coverage itself.
    overridePicture("bubble.png", 100, 100, [](int, int) { return Color4B(250, 250, 250, 255); });
    // A fully clear dirt picture adds no coloured pixels, so the counts below come from the laid
    // patches alone.
    overridePicture("dirty.png", 8, 8, [](int, int) { return Color4B(0, 0, 0, 0); });
    overridePicture("block_2000.png", 40, 50, [](int, int) { return Color4B(200, 120, 90, 255); });
    overridePicture("row_10.png", 10, 1, [](int, int) { return Color4B(200, 120, 90, 255); });
    openSpa();
    showPage(1);
    auto* dirt = model()->getChildByName<kids::KDScribbleNode*>("render_dirty");
    ASSERT_NE(dirt, nullptr);
    kids::KDScribbleNode* lather = spa()->getSoapHelper().getLatherLayer();
    ASSERT_NE(lather, nullptr);
    int posted = 0;
    // The callback writes to a local variable by reference, so the observer has to be removed
    // before the test returns.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&posted](engine::Ref*) { ++posted; }, "NotifySoapFinished", nullptr);
    auto lay = [lather](const char* picture, const Vec2& at) {
        engine::Sprite* patch = engine::Sprite::create(picture);
        patch->setPosition(at);
        lather->getRender()->drawNode(patch);
        // Drawing is only queued until the renderer runs; without this the pixels would not be
        // there to count.
        engine::Renderer::getCurrent()->render();
    };
    const Vec2 soap = worldOf(shelfTool("soap.png"));

    // Centred on (20, 25), the 40 x 50 block fills 2000 of 10000 pixels, exactly a fifth, which
    // must not be enough.
    lay("block_2000.png", Vec2(20, 25));
    ASSERT_EQ(colouredPixels(lather), 2000);
    // A tap grips and releases the soap without dragging it, so the coverage is judged while no
    // lather is added.
    tap(soap);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(dirt->getUserData(), 0);
    EXPECT_FALSE(spa()->getShowerHelper().isSoapFinished());

    // Ten more pixels make 2010, or 20.1 percent. The height of 60.5 puts the one-pixel row
    // squarely on y 60 to 61, clear of the block that ends at 50.
    lay("row_10.png", Vec2(5, 60.5f));
    tap(soap);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(dirt->getUserData(), 1);
    EXPECT_TRUE(spa()->getShowerHelper().isSoapFinished());
    EXPECT_TRUE(spa()->getFaceTowelHelper().isSoapFinished());
    runFor(0.3);
    tap(soap);
    // Each release above the limit posts again; the notice is not sent just once.
    EXPECT_EQ(posted, 2);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(SpaWashingToolsTest, TheDirtOnTheFaceDoesNotCountAsSoap) {
    openSpa();
    showPage(1);
    auto* dirt = model()->getChildByName<kids::KDScribbleNode*>("render_dirty");
    // The dirt canvas already has paint on it, so progress must be read from the separate lather
    // layer.
    ASSERT_GT(dirt->paintPercent(), 0.1f); // the dirt shown from the start
    int posted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&posted](engine::Ref*) { ++posted; }, "NotifySoapFinished", nullptr);
    // Three short moves over the face: far from a fifth of the lather.
    kids::KDTargetRectSprite* soap = dragTool("soap.png");
    grab(soap);
    bringTo(soap, Vec2(80, 55), Vec2(300, 500), 6);
    moveTo(finger() + Vec2(60, 0), 3);
    drop();
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(dirt->getUserData(), 0);
    const float soapOnly = spa()->getSoapHelper().getLatherLayer()->paintPercent();
    EXPECT_GT(soapOnly, 0.0f);
    EXPECT_LT(soapOnly, 0.2f);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(SpaWashingToolsTest, SoapLathersTheFaceAndThenTheShowerRinsesIt) {
    openSpa();
    showPage(1);
    auto* dirt = model()->getChildByName<kids::KDScribbleNode*>("render_dirty");
    const long dirtOnly = colouredPixels(dirt);
    kids::KDTargetRectSprite* soap = dragTool("soap.png");
    grab(soap);
    bringTo(soap, Vec2(80, 55), Vec2(180, 400), 10);
    // Six strokes of 260, right and left in turn, each climbing 60: the soap point zigzags between
    // x = 180 and 440 from y = 400 to 760.
    for (int row = 0; row < 6; ++row) moveTo(finger() + Vec2(row % 2 ? -260 : 260, 60), 12);
    drop();
    const long lathered = colouredPixels(dirt);
    EXPECT_GT(lathered, dirtOnly);
    EXPECT_EQ(timesPlayed("mask_use.mp3", true), 1);
    ASSERT_GT(dirt->paintPercent(), 0.2f);
    EXPECT_EQ(dirt->getUserData(), 1);

    Vec2 hand = showerGrip();
    touchDown(hand);
    // Ten steps of -10 and ten of -15 across, with 8 up each time, take the hand from (550, 400)
    // to (300, 560).
    for (int i = 0; i < 20; ++i) {
        hand += Vec2(i % 2 ? -15 : -10, 8);
        touchMove(hand);
    }
    touchUp(hand);
    EXPECT_LT(colouredPixels(dirt), lathered);
}

TEST_F(SpaWashingToolsTest, GoingToTheBackgroundEndsAUseWithoutFinishingIt) {
    openSpa();
    showPage(1);
    int posted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&posted](engine::Ref*) { ++posted; }, "NotifySoapFinished", nullptr);
    auto* dirt = model()->getChildByName<kids::KDScribbleNode*>("render_dirty");
    kids::KDTargetRectSprite* soap = dragTool("soap.png");
    grab(soap);
    bringTo(soap, Vec2(80, 55), Vec2(180, 400), 10);
    for (int row = 0; row < 6; ++row) moveTo(finger() + Vec2(row % 2 ? -260 : 260, 60), 12);
    // The same strokes finish the soap on a normal release in the test above, so what stays unset
    // below is due to the interruption.
    ASSERT_GT(dirt->paintPercent(), 0.2f);
    ASSERT_TRUE(loopPlaying("mask_use.mp3"));
    engine::NotificationCenter::getInstance()->postNotification(kids::KDSprite::kLoseFocusNotification);
    touchCancel(finger());
    EXPECT_FALSE(loopPlaying("mask_use.mp3"));
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(dirt->getUserData(), 0);

    kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
    touchDown(showerGrip());
    touchMove(showerGrip() + Vec2(-20, 20));
    engine::NotificationCenter::getInstance()->postNotification(kids::KDSprite::kLoseFocusNotification);
    touchCancel(showerGrip() + Vec2(-20, 20));
    EXPECT_FALSE(loopPlaying("showerhead_use.mp3"));
    EXPECT_TRUE(shower->getChildByName("shadow")->isVisible());
    EXPECT_EQ(model()->getChildByName("hair")->getNumberOfRunningActions(), 0u);
    // A completed shower use leaves a wet face; an interrupted one must not.
    EXPECT_EQ(model()->getChildByName("water"), nullptr);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(SpaWashingToolsTest, AnotherMaskClearsTheCanvasTheSameMaskKeepsIt) {
    openSpa();
    showPage(2);
    auto* mask = model()->getChildByName<kids::KDScribbleNode*>("render_mask");
    ASSERT_NE(mask, nullptr);
    int posted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&posted](engine::Ref*) { ++posted; }, "NotifyMaskFinished", nullptr);
    auto paintWith = [this](const char* still) {
        kids::KDTargetRectSprite* brush = dragTool(still);
        grab(brush);
        // The bristles (110 above the centre) over the cheeks.
        bringTo(brush, Vec2(45, 135 + 110), Vec2(200, 520), 10);
        moveTo(finger() + Vec2(240, 0), 12);
        drop();
        runFor(0.3);
    };
    paintWith("mask_1.png");
    const long first = colouredPixels(mask);
    EXPECT_GT(first, 0);
    EXPECT_EQ(posted, 1);

    tap(worldOf(dragTool("mask_1.png")));
    // Touching the brush used last must leave the paint as it was.
    EXPECT_EQ(colouredPixels(mask), first);
    EXPECT_EQ(posted, 2);

    tap(worldOf(dragTool("mask_2.png")));
    EXPECT_EQ(colouredPixels(mask), 0);
    EXPECT_EQ(spa()->getMaskHelper().getLastBrushTag(), 4101);
    // Posted although the canvas is now empty: unlike the soap, a mask counts as finished on
    // release whatever its coverage.
    EXPECT_EQ(posted, 3);
    EXPECT_TRUE(spa()->getShowerHelper().isMaskFinished());
    EXPECT_TRUE(spa()->getFaceTowelHelper().isMaskFinished());
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(SpaWashingToolsTest, TwentySixTowelStrokesDryAFreshWetFace) {
    openSpa();
    tap(showerGrip());
    auto* water = model()->getChildByName<engine::Sprite*>("water");
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->getOpacity(), 255);
    kids::KDTargetRectSprite* towel = sceneTool("towel.png");
    grab(towel);
    // Onto the wet face in steps too small to dry it.
    bringTo(towel, Vec2(140, 65), Vec2(250, 600), 40);
    EXPECT_EQ(water->getOpacity(), 255);
    EXPECT_EQ(spa()->getFaceTowelHelper().getWater(), water);
    // Each stroke takes 10 off the opacity, so 25 leave 255 - 250 = 5. Alternating the direction
    // keeps the towel over the wet face.
    for (int i = 0; i < 25; ++i) moveBy(Vec2(i % 2 ? -31 : 31, 0));
    EXPECT_EQ(water->getOpacity(), 5);
    EXPECT_EQ(water->getParent(), model());
    EXPECT_EQ(timesPlayed("towel_use.mp3", true), 1);
    // The 26th stroke uses up the last 5, and the water must then be gone from the model, the
    // helper and the towel's targets while the towel is still held.
    moveBy(Vec2(31, 0));
    EXPECT_EQ(model()->getChildByName("water"), nullptr);
    EXPECT_EQ(spa()->getFaceTowelHelper().getWater(), nullptr);
    EXPECT_TRUE(towel->getTargetRects().empty());
    drop();
    EXPECT_FALSE(loopPlaying("towel_use.mp3"));
}

} // namespace
