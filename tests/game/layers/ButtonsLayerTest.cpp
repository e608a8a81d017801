/*
 * Drives the game's button layer with simulated taps and back-key presses, and checks where the
 * buttons sit, what they report, which sounds they play and how the home dialog behaves. The tests
 * call build, which puts a ButtonsLayer on a StationLayer in a running scene; a tap then travels
 * through the menu to buttonCallback, which appends the sender's tag to clicks. Buttons in the
 * folding column are tapped after unfold has opened it. Screen size and sound state are set before
 * build, because the layer takes them up when it is created.
 */
#include "game/layers/ButtonsLayer.h"

#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "game/app/GameFixture.h"
#include "game/scenes/HomeScene.h"

#include <gtest/gtest.h>

namespace {

// Bare LayerBase that stands in for a game screen, so the back key has a layer to reach beneath
// the buttons.
class StationLayer : public LayerBase {
public:
    static StationLayer* create() {
        auto* layer = new StationLayer();
        layer->init();
        // The autorelease pool holds the new layer from here, so it has to be added to a parent,
        // which retains it, before the pool is drained.
        layer->autorelease();
        return layer;
    }
};

class ButtonsLayerTest : public testsupport::GameFixture {
protected:
    void build() {
        station = StationLayer::create();
        buttons = ButtonsLayer::create();
        station->addChild(buttons, ButtonsLayer::kZOrder);
        buttons->setPosition(0, 0);
        // Records the tags in order of arrival, so a test can compare the whole sequence and
        // notice a press that was swallowed or reported twice.
        buttons->buttonCallback = [this](engine::Ref* sender) {
            clicks.push_back(static_cast<engine::Node*>(sender)->getTag());
        };
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(station);
        runScene(scene);
    }
    // Taps the screen at the button's centre instead of calling its handler, so folding and the
    // menu lock have their real effect.
    void press(int tag) { tap(centreOf(buttons->getButton(tag))); }
    // Waits long enough for both the opening and the click lock to end, then drops the list
    // button's own tag so that clicks starts empty.
    void unfold() {
        press(TAG_BUTTONS_LIST);
        runFor(0.35);
        clicks.clear();
    }

    StationLayer* station = nullptr;
    ButtonsLayer* buttons = nullptr;
    std::vector<int> clicks;
};

} // namespace

TEST_F(ButtonsLayerTest, PositionsOnATallScreen) {
    // The width is fitted to 640 units: 1920 * 640 / 1200 = 1024. The top row then sits at 1024 -
    // 61.5 = 962.5, with Next at 640 - 61.5 = 578.5 and its neighbour 103 units further in.
    setScreen(1200, 1920); // 640 x 1024 design units
    build();
    struct Case {
        int tag;
        engine::Vec2 position;
    };
    const Case cases[] = {
        {TAG_BUTTONS_NEXT, {578.5f, 962.5f}}, {TAG_BUTTONS_PREVIOUS, {475.5f, 962.5f}},
        {TAG_BUTTONS_LIST, {61.5f, 962.5f}},  {TAG_BUTTONS_MORE, {164.5f, 962.5f}},
        {TAG_BUTTONS_HOME, {44, 70}},         {TAG_BUTTONS_RESET, {44, 170}},
        {TAG_BUTTONS_MUSIC, {44, 270}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(buttons->getButton(c.tag), nullptr) << c.tag;
        EXPECT_EQ(buttons->getButton(c.tag)->getPosition(), c.position) << c.tag;
    }
    // The panel is anchored at the middle of its top edge, so scaling it in y folds it up towards
    // the list button, which shares its x of 61.5.
    EXPECT_EQ(buttons->getFoldPanel()->getPosition(), engine::Vec2(61.5f, 934));
    EXPECT_EQ(buttons->getFoldPanel()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(buttons->getButton(TAG_BUTTONS_HOME)->getParent(), buttons->getFoldMenu());
    EXPECT_EQ(buttons->getButton(TAG_BUTTONS_NEXT)->getParent(), buttons->getTopMenu());
}

TEST_F(ButtonsLayerTest, StartsFoldedAndTheListButtonUnfolds) {
    build();
    EXPECT_TRUE(buttons->isFolded());
    // The folding sound is already the newest effect right after build, before the list button has
    // been touched.
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_setting_out.mp3");
    // Folded in the very first frame, not folding from open.
    EXPECT_FLOAT_EQ(buttons->getFoldPanel()->getScaleY(), 0.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(buttons->getFoldPanel()->getScaleY(), 0.0f);
    press(TAG_BUTTONS_LIST);
    runFor(0.15);
    EXPECT_FALSE(buttons->isFolded());
    EXPECT_FLOAT_EQ(buttons->getFoldPanel()->getScaleY(), 1.0f);
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_setting_in.mp3");
    EXPECT_EQ(clicks, std::vector<int>{TAG_BUTTONS_LIST});
}

TEST_F(ButtonsLayerTest, OnlyTheTopMenuIsLockedAfterAClick) {
    build();
    // Next is pressed at 0, 0.1 and 0.35 seconds. The second press falls within the lock and is
    // dropped, the third comes after it and counts.
    press(TAG_BUTTONS_NEXT);
    runFor(0.1);
    press(TAG_BUTTONS_NEXT);
    EXPECT_EQ(clicks, std::vector<int>{TAG_BUTTONS_NEXT});
    runFor(0.25);
    press(TAG_BUTTONS_NEXT);
    EXPECT_EQ(clicks, (std::vector<int>{TAG_BUTTONS_NEXT, TAG_BUTTONS_NEXT}));

    // Lets the lock from the last Next press run out, or unfold's press on the list button could
    // be lost.
    runFor(0.35);
    unfold();
    press(TAG_BUTTONS_RESET);
    // Follows Reset with no time in between, and both tags arrive: the column's menu has no such
    // lock.
    press(TAG_BUTTONS_HOME);
    EXPECT_EQ(clicks, (std::vector<int>{TAG_BUTTONS_RESET, TAG_BUTTONS_HOME}));
}

TEST_F(ButtonsLayerTest, ClickSoundsAndTheMusicSwitch) {
    build();
    struct Case {
        int tag;
        const char* sound;
    };
    for (const Case& c : {Case{TAG_BUTTONS_NEXT, "button_next.mp3"}, Case{TAG_BUTTONS_PREVIOUS, "button_previous.mp3"},
                          Case{TAG_BUTTONS_MORE, "button_common1.mp3"}}) {
        press(c.tag);
        EXPECT_EQ(sound().getPlayingEffects().back().filename, c.sound) << c.tag;
        // Without this pause the next button in the list would be pressed while the top menu is
        // still locked.
        runFor(0.35);
    }
    unfold();
    engine::MenuItemSprite* music = buttons->getButton(TAG_BUTTONS_MUSIC);
    EXPECT_TRUE(shows(music, "public_btn_music_on.png"));
    press(TAG_BUTTONS_MUSIC);
    EXPECT_FALSE(kids::KDGameControllerBase::getInstance()->getSoundState());
    EXPECT_TRUE(shows(music, "public_btn_music_off.png"));
    EXPECT_EQ(clicks, std::vector<int>{TAG_BUTTONS_MUSIC});
}

TEST_F(ButtonsLayerTest, MusicOffAtStartShowsTheOffPicture) {
    // Has to come before build, as the test is about the picture chosen at creation.
    kids::KDGameControllerBase::getInstance()->setSoundState(false);
    build();
    EXPECT_TRUE(shows(buttons->getButton(TAG_BUTTONS_MUSIC), "public_btn_music_off.png"));
}

TEST_F(ButtonsLayerTest, BackClosesTheHomeDialogOrReachesTheScene) {
    build();
    unfold();
    press(TAG_BUTTONS_HOME);
    kids::KDDialog* home = buttons->getHomeDialog();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getMessageLabel()->getString(),
              "Are you sure you want to return to the main menu? Your current progress will be lost.");
    runFor(0.3);
    pressBack();
    // The tag changes as soon as the key is handled, while the dialog itself stays until its
    // closing has run. The missing back-key dialog shows that the press went no further than the
    // buttons.
    EXPECT_EQ(home->getTag(), LayerBase::kClosingDialogTag);
    EXPECT_EQ(backKeyDialog(), nullptr);
    runFor(0.45);
    EXPECT_EQ(buttons->getHomeDialog(), nullptr);

    // With the home dialog gone, the same key now reaches the station, which opens its own
    // question.
    pressBack();
    ASSERT_NE(backKeyDialog(), nullptr);
    EXPECT_EQ(backKeyDialog()->getParent(), station);
}

TEST_F(ButtonsLayerTest, BackWithTheColumnOpenFoldsItAsTheSceneAsks) {
    build();
    unfold();
    ASSERT_FALSE(buttons->isFolded());
    pressBack();
    // The scene's question comes, and the column folds with it.
    ASSERT_NE(backKeyDialog(), nullptr);
    EXPECT_EQ(backKeyDialog()->getParent(), station);
    EXPECT_TRUE(buttons->isFolded());
    runFor(0.35);
    EXPECT_FLOAT_EQ(buttons->getFoldPanel()->getScaleY(), 0.0f);
}

TEST_F(ButtonsLayerTest, YesOnTheHomeDialogGoesHome) {
    build();
    unfold();
    press(TAG_BUTTONS_HOME);
    runFor(0.3);
    tap(centreOf(buttons->getHomeDialog()->getMenu()->getChildByTag(kids::KDDialog::kPositiveTag)));
    // The buttons go with their scene: watch them, do not hold them.
    const engine::WeakRef<ButtonsLayer> watched = buttons;
    runFor(0.45);
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_common1.mp3");
    // The scene change takes effect on a following frame, so one more is run before looking for
    // HomeScene.
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    // The weak reference is tested first, because the layer may already be destroyed and must not
    // be used then.
    EXPECT_TRUE(!watched || !watched->getHomeDialog());
}
