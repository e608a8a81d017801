// The spa scene: every tool on its page with its pictures, place, tag and working
// spot; the shelf and the buttons; the two confirmations; the way in from the model
// choice; and what the model carries away when the spa is gone.
#include "framework/launch/ScopedResolutionType.h"
#include "game/scenes/SpaSceneTestFixture.h"

#include "engine/base/NotificationCenter.h"
#include "engine/events/Menu.h"
#include "engine/scene/MenuItem.h"
#include "framework/widgets/KDRectMenu.h"
#include "game/layers/ButtonsLayer.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/RoleSelectScene.h"

#include <cmath>
#include <map>
#include <string>

namespace {

using engine::Rect;
using engine::Vec2;
using testsupport::SpaSceneFixture;

// Adds two finger-level helpers to the fixture. Both tap the point where a button stands on screen
// and then let time run, so a test reads the settled state afterwards instead of calling the
// scene's handlers directly.
class SpaSceneTest : public SpaSceneFixture {
protected:
    /// Taps a button of the buttons layer where it is on screen, unfolding the panel first if needed.
    void pressButton(int tag) {
        // Fetched anew on every call, because an answer or a button can replace the whole scene
        // between two presses.
        ButtonsLayer* buttons = spa()->getButtonsLayer();
        // Only the reset button gets this treatment; next and previous are tapped where they
        // stand. The wait comes before the reset button's centre is read below, so the tap uses
        // its place after unfolding.
        if (tag == TAG_BUTTONS_RESET && buttons->isFolded()) {
            tap(centreOf(buttons->getButton(TAG_BUTTONS_LIST)));
            runFor(0.5);
        }
        tap(centreOf(buttons->getButton(tag)));
        runFor(0.5);
    }
    /// Taps YES (tag 11) or NO (tag 12) of the open dialog.
    void answer(kids::KDDialog* dialog, int tag) {
        // A fatal assertion leaves only this helper, not the test that called it. The caller's own
        // checks still run after a missing dialog.
        ASSERT_NE(dialog, nullptr);
        engine::Node* button = dialog->getMenu()->getChildByTag(tag);
        ASSERT_NE(button, nullptr);
        runFor(0.4); // the pop-in
        // The centre is worked out after the wait, so the tap lands where the button stands once
        // the dialog has opened.
        tap(centreOf(button));
        runFor(0.6);
    }
};

// Checks the shelf against one table, child by child, then the two standing tools, then the
// shadows and loose pictures. P is the width of one page, so a tool at 4 * P + 450 stands 450
// points into page 4, counting from 0.
TEST_F(SpaSceneTest, EveryToolIsBuiltInOrderOnItsPage) {
    SpaScene* scene = openSpa();
    ASSERT_NE(scene, nullptr);
    const float P = kids::SCREEN_SIZE.width;
    struct Case {
        const char* still;
        const char* moving; // null: a tap-only sprite
        Vec2 at;
        int tag;
        Rect spot; // zero: none set
    };
    // The rows follow the order in which the tools sit in the page container, since they are
    // compared by index; a tool added to the shelf needs its row at the same place. Tags do not
    // identify a tool, as 8192 appears on several pages, so the still picture serves as the key.
    const Case shelfTools[] = {
        {"sponge.png", "sponge.png", {100, 150}, 8192, {50, 80, 90, 50}},
        {"shampoo_1.png", nullptr, {250, 180}, 8193, {}},
        {"shampoo_2.png", nullptr, {400, 180}, 8194, {}},
        {"shampoo_3.png", nullptr, {550, 180}, 8195, {}},
        {"blower.png", "blower.png", {P + 110, 150}, 8192, {}},
        {"bathtowel.png", "bathtowel_use.png", {P + 330, 150}, 8192, {12, 130, 90, 50}},
        {"soap.png", "soap.png", {P + 550, 150}, 8192, {45, 70, 75, 28}},
        {"mask_1.png", "maskbrash_use_1.png", {2 * P + 100, 150}, 4100, {}},
        {"mask_2.png", "maskbrash_use_2.png", {2 * P + 330, 155}, 4101, {}},
        {"mask_3.png", "maskbrash_use_3.png", {2 * P + 550, 150}, 4102, {}},
        {"eyepad_1.png", nullptr, {3 * P + 120, 150}, 8199, {}},
        {"eyepad_2.png", nullptr, {3 * P + 330, 150}, 8200, {}},
        {"eyepad_3.png", nullptr, {3 * P + 530, 150}, 8201, {}},
        {"tweezer_open.png", "tweezer_open.png", {4 * P + 200, 150}, 8192, {25, 125, 20, 18}},
        {"needle_shadow.png", "needle.png", {4 * P + 450, 150}, 8192, {10, 140, 15, 15}},
        {"nasalpaste.png", "nasalpaste_use_1.png", {5 * P + 170, 150}, 8192, {0, 0, 196, 126}},
        {"laser_shadow.png", "laser_use_1.png", {5 * P + 420, 150}, 8192, {10, 170, 50, 50}},
    };
    // The container also holds plain pictures. The cast keeps the tools alone, in child order.
    std::vector<kids::KDBaseSprite*> inOrder;
    for (engine::Node* child : shelf()->getPageContainer()->getChildren()) {
        if (auto* sprite = dynamic_cast<kids::KDBaseSprite*>(child)) inOrder.push_back(sprite);
    }
    // Fatal on purpose: with more tools than rows, the loop below would read past the end of the
    // table.
    ASSERT_EQ(inOrder.size(), std::size(shelfTools));
    for (size_t i = 0; i < inOrder.size(); ++i) {
        const Case& c = shelfTools[i];
        kids::KDBaseSprite* tool = inOrder[i];
        SCOPED_TRACE(c.still);
        // Ties the two ways of finding a tool together: looking it up by its still picture must
        // give the very object found at this index.
        EXPECT_EQ(tool, shelfTool(c.still));
        EXPECT_EQ(tool->getPosition(), c.at);
        EXPECT_EQ(tool->getTag(), c.tag);
        EXPECT_EQ(tool->getLocalZOrder(), 1);
        // Whole on its own page: nothing is cut off by the screen's edges.
        const float page = std::floor(c.at.x / P) * P;
        // For the needle, x is 4 * 640 + 450 = 3010, and floor(3010 / 640) * 640 gives 2560, so
        // its box must lie between 2560 and 3200.
        EXPECT_GE(tool->getBoundingBox().getMinX(), page);
        EXPECT_LE(tool->getBoundingBox().getMaxX(), page + P);
        // The sponge waits for a shampoo; every other tool can be picked up.
        EXPECT_EQ(tool->getTouchable(), std::string(c.still) != "sponge.png");
        auto* drag = dynamic_cast<kids::KDTargetRectSprite*>(tool);
        // Checks the type in both directions: a row with a moving picture must be a draggable
        // sprite, and a row with null must not be. The drag checks below are then skipped for
        // tap-only tools.
        ASSERT_EQ(drag != nullptr, c.moving != nullptr);
        if (!drag) continue;
        EXPECT_EQ(drag->getMovingTexture(), c.moving);
        EXPECT_EQ(drag->getStartLocation(), c.at);
        // Rows that leave the spot out compare with a zero rectangle, so a spot set on such a tool
        // by mistake also fails.
        EXPECT_EQ(drag->getCollisionRect(), c.spot);
    }
    // The strip and the bath towel decide their own way back; the others glide home.
    EXPECT_EQ(dragTool("nasalpaste.png")->getTouchEndHandleType(), kids::KDSpriteTouchEndHandleTypeNone);
    EXPECT_EQ(dragTool("bathtowel.png")->getTouchEndHandleType(), kids::KDSpriteTouchEndHandleTypeNone);
    EXPECT_EQ(dragTool("soap.png")->getTouchEndHandleType(), kids::KDSpriteTouchEndHandleTypeBack);

    // The standing tools belong to the scene and not to the shelf's pages, which is why they have
    // no row in the table and are found through another lookup.
    kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
    kids::KDTargetRectSprite* towel = sceneTool("towel.png");
    ASSERT_NE(shower, nullptr);
    ASSERT_NE(towel, nullptr);
    EXPECT_EQ(shower->getPosition(), Vec2(550, 360));
    EXPECT_EQ(shower->getTag(), 8208);
    EXPECT_EQ(shower->getLocalZOrder(), 9);
    // Origin first, then size: the spot spans x from -50 to 50 and y from 60 to 140. A negative
    // origin is allowed.
    EXPECT_EQ(shower->getCollisionRect(), Rect(-50, 60, 100, 80));
    EXPECT_EQ(towel->getPosition(), Vec2(80, 380));
    EXPECT_EQ(towel->getMovingTexture(), "towel_open.png");
    EXPECT_EQ(towel->getCollisionRect(), Rect(140, 65, 140, 60));

    // Shadows: children that travel with the tool, or pictures left on the shelf.
    engine::Node* showerShadow = shower->getChildByName("shadow");
    ASSERT_NE(showerShadow, nullptr);
    EXPECT_EQ(showerShadow->getLocalZOrder(), -1);
    EXPECT_EQ(showerShadow->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(showerShadow->getPosition(), Vec2(10, 10));
    for (const char* still : {"blower.png", "bathtowel.png"}) {
        kids::KDTargetRectSprite* tool = dragTool(still);
        engine::Node* shadow = tool->getChildByName("shadow");
        ASSERT_NE(shadow, nullptr) << still;
        // Half the tool's own size, so the shadow stays centred if the picture is exchanged for
        // one of another size.
        EXPECT_EQ(shadow->getPosition(), Vec2(tool->getContentSize().width / 2, tool->getContentSize().height / 2));
    }
    engine::Node* shining = dragTool("laser_shadow.png")->getChildByName("laser_shining");
    ASSERT_NE(shining, nullptr);
    // The shine is built together with the laser but starts hidden.
    EXPECT_FALSE(shining->isVisible());
    EXPECT_EQ(shining->getLocalZOrder(), -1);
    // The complement of the cast used for the tools, so the two loops together account for every
    // child. Pictures lie at order 0 and tools at 1.
    int shelfPictures = 0;
    for (engine::Node* child : shelf()->getPageContainer()->getChildren()) {
        if (!dynamic_cast<kids::KDBaseSprite*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 0);
            ++shelfPictures;
        }
    }
    // Sponge, three shampoos, soap, three masks, the dish.
    EXPECT_EQ(shelfPictures, 9);
}

// Places double, as the shower head's (550, 360) becomes (1100, 720). Working spots differ by
// tool: the soap's (45, 70, 75, 28) becomes (90, 140, 150, 56), while the sponge, bath towel and
// towel keep their numbers.
TEST_F(SpaSceneTest, TheHighResolutionLayoutDoublesPlacesButNotThePlainWorkingSpots) {
    // Must exist before the spa is built, because the places checked below are read straight after
    // building.
    const testsupport::ScopedResolutionType highResolution(1);
    openSpa();
    EXPECT_EQ(shelf()->getPosition(), Vec2(0, 120));
    EXPECT_EQ(sceneTool("showerhead.png")->getPosition(), Vec2(1100, 720));
    struct Case {
        const char* still;
        Vec2 at;
        Rect spot;
    };
    const Case cases[] = {
        {"sponge.png", {200, 300}, {50, 80, 90, 50}},
        {"bathtowel.png", {2 * (640 + 330), 300}, {12, 130, 90, 50}},
        {"soap.png", {2 * (640 + 550), 300}, {90, 140, 150, 56}},
        {"laser_shadow.png", {2 * (5 * 640 + 420), 300}, {20, 340, 100, 100}},
    };
    for (const Case& c : cases) {
        kids::KDTargetRectSprite* tool = dragTool(c.still);
        ASSERT_NE(tool, nullptr) << c.still;
        EXPECT_EQ(tool->getPosition(), c.at) << c.still;
        EXPECT_EQ(tool->getCollisionRect(), c.spot) << c.still;
    }
    EXPECT_EQ(sceneTool("towel.png")->getCollisionRect(), Rect(140, 65, 140, 60));
    // Puts up another scene while the high resolution is still set, since the local object above
    // lives until the test body ends.
    runScene();
}

TEST_F(SpaSceneTest, TheModelStandsBetweenBackgroundDeskShelfAndButtons) {
    SpaScene* scene = openSpa();
    ASSERT_NE(scene->getModel(), nullptr);
    // The controller and the scene must share one model object, not hold two equal ones.
    EXPECT_EQ(GameController::getInstance()->getModelRole(), scene->getModel());
    EXPECT_EQ(scene->getModel()->getLocalZOrder(), 1);
    EXPECT_EQ(scene->getModel()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(scene->getChildByTag(0)->getPosition(), Vec2(320, 480));
    // Above the shower head at 9 and below the buttons at 200. This is why a bottle on the shelf
    // can cover part of the shower head where they overlap.
    EXPECT_EQ(shelf()->getLocalZOrder(), 10);
    EXPECT_EQ(shelf()->getPosition(), Vec2(0, 60));
    // The tools stand on pages 0 to 5, so this getter answers with the last index and not the
    // number of pages. The flag layer has one child for each of the six.
    EXPECT_EQ(shelf()->getPageCount(), 5);
    EXPECT_EQ(shelf()->getPageFlagLayer()->getChildrenCount(), 6u);
    EXPECT_EQ(scene->getButtonsLayer()->getLocalZOrder(), 200);
    // Matched against the log text, so rewording these lines in the scene breaks the test.
    for (const char* line :
         {"SpaScene init -----------1", "SpaScene init -----------3", "SpaScene init -----------5"}) {
        EXPECT_TRUE(logContains(line)) << line;
    }
    EXPECT_EQ(ads.count("visible 2720 on"), 1);
}

TEST_F(SpaSceneTest, StandingToolsStayWhileTheShelfTurns) {
    openSpa();
    kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
    kids::KDBaseSprite* sponge = shelfTool("sponge.png");
    // Compared in world points, because turning the shelf moves the container and leaves the
    // sponge's position inside it unchanged.
    const Vec2 spongeBefore = worldOf(sponge);
    pressButton(TAG_BUTTONS_NEXT);
    EXPECT_EQ(shelf()->getCurrentPageIndex(), 1);
    EXPECT_EQ(worldOf(shower), Vec2(550, 360));
    EXPECT_EQ(worldOf(sponge), spongeBefore - Vec2(640, 0));
}

// A press that picks up a standing tool must keep the shelf still, while a press on a bottle plays
// its sound and still lets the shelf turn. Each round presses, listens, drags sideways and looks
// at what moved.
TEST_F(SpaSceneTest, AToolStandingOverTheShelfTakesTheTouchesOnItsOwnPixels) {
    // World points in the shelf's strip: the shower head's nozzle left of the third bottle
    // and over its clear corner, the bottle's cap drawn over the nozzle, the clear corner of
    // the shower head's picture, and the towel's lower half.
    struct Case {
        Vec2 at;
        const char* pickedBy; // the pick sound heard, or null for none
        bool shelfKeeps;      // a sideways drag then turns the shelf
    };
    const Case cases[] = {{{480, 320}, "showerhead_pick.mp3", false},
                          {{505, 320}, "showerhead_pick.mp3", false},
                          {{545, 320}, "shampoo_pick.mp3", true},
                          {{610, 300}, nullptr, true},
                          {{80, 340}, "towel_pick.mp3", false}};
    const char* picks[] = {"showerhead_pick.mp3", "shampoo_pick.mp3", "towel_pick.mp3"};
    for (const Case& c : cases) {
        // A fresh spa for each round, so a shelf or tool moved by the previous drag does not shift
        // the points in the table.
        openSpa();
        runFor(0.5);
        const float offsetBefore = shelf()->getScrollView()->getContentOffset().x;
        kids::KDTargetRectSprite* shower = sceneTool("showerhead.png");
        const Vec2 showerBefore = shower->getPosition();
        std::map<std::string, int> before;
        // Sounds are counted as differences from here. The shower head is picked in the first two
        // rounds, and each of them must add exactly one.
        for (const char* pick : picks) before[pick] = timesPlayed(pick, false);
        touchDown(c.at);
        for (const char* pick : picks) {
            // The null test has to come first, as a std::string must not be built from a null
            // pointer. The same holds for showerHeld below.
            const bool heard = c.pickedBy && std::string(pick) == c.pickedBy;
            EXPECT_EQ(timesPlayed(pick, false) - before[pick], heard ? 1 : 0)
                << pick << " at " << c.at.x << "," << c.at.y;
        }
        // Both moves are measured from the first touch, so the finger travels 80 points in all,
        // not 120.
        touchMove(c.at + Vec2(-40, 0));
        touchMove(c.at + Vec2(-80, 0));
        // Read while the finger is still down, before letting go can settle the shelf on a page.
        // Dragging to the left makes the offset smaller.
        EXPECT_EQ(shelf()->getScrollView()->getContentOffset().x < offsetBefore, c.shelfKeeps)
            << c.at.x << "," << c.at.y;
        const bool showerHeld = c.pickedBy && std::string(c.pickedBy) == "showerhead_pick.mp3";
        EXPECT_EQ(shower->getPosition() != showerBefore, showerHeld) << c.at.x << "," << c.at.y;
        touchUp(c.at + Vec2(-80, 0));
        runFor(1.0);
    }
}

TEST_F(SpaSceneTest, NextAndPreviousTurnPagesUntilTheShelfEnds) {
    openSpa();
    // The spa opens on page 0, so five presses lead through pages 1 to 5 and no dialog may appear
    // on the way.
    for (int page = 1; page <= 5; ++page) {
        pressButton(TAG_BUTTONS_NEXT);
        EXPECT_EQ(shelf()->getCurrentPageIndex(), page);
    }
    EXPECT_EQ(spa()->getCurrentDialog(), nullptr);
    // The last page hands over to make-up, which the fixture leaves unbuilt: the spa stays.
    pressButton(TAG_BUTTONS_NEXT);
    ASSERT_NE(spa(), nullptr);
    EXPECT_EQ(spa()->getRequestTag(), TAG_BUTTONS_NEXT);
    EXPECT_TRUE(logContains("GameController: the make-up scene could not be built; staying here"));
    // Starting at 4 also shows that the failed handover left the shelf on page 5.
    for (int page = 4; page >= 0; --page) {
        pressButton(TAG_BUTTONS_PREVIOUS);
        EXPECT_EQ(shelf()->getCurrentPageIndex(), page);
        EXPECT_EQ(spa()->getCurrentDialog(), nullptr);
    }
    // On page 0 there is nothing to turn back to, so the same button asks a question instead.
    pressButton(TAG_BUTTONS_PREVIOUS);
    ASSERT_NE(spa()->getCurrentDialog(), nullptr);
    EXPECT_TRUE(logContains(SpaScene::kChooseAnotherText));
    answer(spa()->getCurrentDialog(), kids::KDDialog::kPositiveTag);
    EXPECT_NE(runningLayer<RoleSelectScene>(), nullptr);
}

TEST_F(SpaSceneTest, ResetAsksAndYesBuildsAFreshSpaWithANewModel) {
    SpaScene* first = openSpa();
    ModelRole* firstModel = first->getModel();
    pressButton(TAG_BUTTONS_RESET);
    ASSERT_NE(spa()->getCurrentDialog(), nullptr);
    EXPECT_TRUE(logContains(SpaScene::kResetText));
    answer(spa()->getCurrentDialog(), kids::KDDialog::kNegativeTag);
    // The same object, not just another spa: NO must leave the scene untouched.
    EXPECT_EQ(spa(), first);
    EXPECT_EQ(spa()->getCurrentDialog(), nullptr);

    pressButton(TAG_BUTTONS_RESET);
    answer(spa()->getCurrentDialog(), kids::KDDialog::kPositiveTag);
    runFrames(1);
    ASSERT_NE(spa(), nullptr);
    // The old pointers are compared as addresses and not followed, since the first spa and its
    // model may already be destroyed.
    EXPECT_NE(spa(), first);
    EXPECT_NE(spa()->getModel(), firstModel);
    EXPECT_EQ(GameController::getInstance()->getModelRole(), spa()->getModel());
}

// The earlier question was about resetting. If YES still acted on that request, a new spa would be
// built and the last check would find it.
TEST_F(SpaSceneTest, YesToTheBackKeyGoesHomeEvenAfterAnEarlierResetQuestion) {
    openSpa();
    pressButton(TAG_BUTTONS_RESET);
    answer(spa()->getCurrentDialog(), kids::KDDialog::kNegativeTag);
    pressBack();
    runFor(0.1);
    answer(backKeyDialog(), kids::KDDialog::kPositiveTag);
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    EXPECT_EQ(spa(), nullptr);
}

TEST_F(SpaSceneTest, ChoosingAModelOpensTheSpaWithHerFace) {
    // The fixture leaves the flow without a spa; put the game's own back.
    GameController::getInstance()->setSceneFactory(GameController::SceneId::Spa, nullptr);
    runScene(RoleSelectScene::createScene());
    RoleSelectScene* select = runningLayer<RoleSelectScene>();
    // Three numberings meet here: the button tagged TAG_ROLE_MODEL_3 gives role ID 1, whose
    // pictures lie in the folder model_2.
    engine::Node* second = select->getModelMenu()->getChildByTag(TAG_ROLE_MODEL_3);
    tap(centreOf(second));
    runFor(0.3);
    ASSERT_NE(spa(), nullptr);
    EXPECT_EQ(GameController::getInstance()->getCurrentRoleID(), 1);
    // Relies on the cache handing out one shared texture per file, so equal pointers mean the face
    // was loaded from this picture.
    EXPECT_EQ(engine::TextureCache::getInstance().addImage("model_2/face.png"),
              dynamic_cast<engine::Sprite*>(model()->getChildByName("model_main"))->getTexture());
}

// The bath towel is put on the model and outlives the spa with her. Its links to the spa's helpers
// must be cleared by then, or a later touch event would reach destroyed objects.
TEST_F(SpaSceneTest, ToolsTheModelCarriesAwayForgetTheSpasHelpers) {
    openSpa();
    // The bath towel lies on page 1, so the shelf has to turn there before it can be grabbed.
    showPage(1);
    kids::KDTargetRectSprite* bathTowel = dragTool("bathtowel.png");
    grab(bathTowel);
    // The first point is the corner of the bath towel's working spot, as listed in the shelf
    // table.
    bringTo(bathTowel, Vec2(12, 130), Vec2(300, 850), 10);
    drop();
    // The new name shows that the model has taken the towel. Without that, the rest of the test
    // would prove nothing.
    ASSERT_EQ(bathTowel->getName(), "bath_towel");
    ModelRole* travelling = model();
    // Leaving the parent gives up the parent's reference, so the test holds one of its own until
    // the release at the end. Otherwise the model and the towel she carries could be destroyed in
    // between.
    travelling->retain();
    // What the make-up scene does: take the model, then the spa goes away.
    travelling->removeFromParentAndCleanup(false);
    engine::Scene* next = runScene();
    // Gives the old scene time to go, so the delegates are checked only after the spa is gone.
    runFrames(2);
    EXPECT_EQ(spa(), nullptr);
    next->addChild(travelling, 1);
    // Two separate links, one for the target rectangle and one for the plain sprite; clearing one
    // does not prove the other.
    EXPECT_EQ(bathTowel->getKDTargetRectSpriteDelegate(), nullptr);
    EXPECT_EQ(bathTowel->getKDSpriteDelegate(), nullptr);
    // Going to the background cancels every sprite's touch; nobody may call the dead helper.
    engine::NotificationCenter::getInstance()->postNotification(kids::KDSprite::kLoseFocusNotification);
    EXPECT_TRUE(travelling->eyePads.empty());
    // Balances the retain above. The next scene has its own hold on the model as her parent.
    travelling->release();
}

} // namespace
