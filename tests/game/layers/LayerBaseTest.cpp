/*
 * Checks how a screen answers the back key and how a title screen builds its buttons. The fixture
 * puts a SceneLayer in a running scene; pressBack goes through the keyboard dispatcher to the
 * newest layer, which opens its question or closes the one it has. Timing is part of the contract:
 * a closing dialog stays in the tree for a while under another tag, so the tests step time with
 * runFor between presses. The title screen tests make their own layers and put them on stage only
 * where a real tap is needed.
 */
#include "game/layers/LayerBase.h"

#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "game/app/GameFixture.h"
#include "game/layers/HomeLayerBase.h"
#include "game/scenes/HomeScene.h"

#include <gtest/gtest.h>

namespace {

// LayerBase with nothing added, so what the back-key tests see is the base class's own behaviour.
class SceneLayer : public LayerBase {
public:
    static SceneLayer* create() {
        auto* layer = new SceneLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

// HomeLayerBase made concrete, for calling its button builders directly.
class TitleLayer : public HomeLayerBase {
public:
    static TitleLayer* create() {
        auto* layer = new TitleLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

// Title screen that notes the tags of pressed buttons instead of acting on them.
class RecordingTitle : public TitleLayer {
public:
    // Hides the inherited create, which would build a plain TitleLayer without the recording.
    static RecordingTitle* create() {
        auto* layer = new RecordingTitle();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onBottonClicked(engine::Ref* sender) override {
        // A sender that is not a node has no tag, so the cast turns it to null and it is left out.
        if (auto* node = dynamic_cast<engine::Node*>(sender)) clicked.push_back(node->getTag());
    }
    std::vector<int> clicked;
};

class LayerBaseTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::getInstance(); // points the framework's way home at the game
        layer = SceneLayer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }
    /// The centre of the back-key dialog's button of that tag.
    engine::Vec2 dialogButton(int tag) {
        // Call it only while the back-key dialog is open, since the pointer is used straight away.
        kids::KDDialog* dialog = backKeyDialog();
        return centreOf(dialog->getMenu()->getChildByTag(tag));
    }
    SceneLayer* layer = nullptr;
};

} // namespace

TEST_F(LayerBaseTest, BackOpensClosesIgnoresWhileClosingThenOpensAgain) {
    pressBack();
    kids::KDDialog* dialog = backKeyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), LayerBase::kBackKeyDialogTag);
    EXPECT_EQ(dialog->getParent(), layer);
    EXPECT_EQ(dialog->getLocalZOrder(), 9909);
    // The expected text begins and ends with a space, and both belong to the comparison; the
    // question of ButtonsLayer has the same words without them.
    EXPECT_EQ(dialog->getMessageLabel()->getString(),
              " Are you sure you want to return to the main menu? Your current progress will be lost. ");
    EXPECT_TRUE(logContains("********* LayerBase::onKeyReleased()::create *********"));
    runFor(0.3);

    pressBack();
    EXPECT_EQ(dialog->getTag(), LayerBase::kClosingDialogTag);
    EXPECT_TRUE(logContains("********* LayerBase::onKeyReleased()->dismiss *********"));
    // The close is followed in two steps: at 0.2 seconds the dialog is still there and a press is
    // ignored, and at 0.2 + 0.25 = 0.45 seconds it is gone.
    runFor(0.2);
    // Empties the log so that the two checks for absent lines are not met by the messages of the
    // earlier presses.
    clearLog();
    pressBack(); // during the close: nothing new
    EXPECT_EQ(backKeyDialog(), dialog);
    EXPECT_FALSE(logContains("->dismiss"));
    EXPECT_FALSE(logContains("::create"));
    runFor(0.25);
    EXPECT_EQ(backKeyDialog(), nullptr);
    // The dialog was the layer's only child, so a count of 0 proves it was removed and not just
    // hidden.
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    pressBack();
    EXPECT_NE(backKeyDialog(), nullptr);
}

TEST_F(LayerBaseTest, YesGoesHomeNoOnlyCloses) {
    pressBack();
    runFor(0.3);
    tap(dialogButton(kids::KDDialog::kNegativeTag));
    runFor(0.45);
    EXPECT_EQ(backKeyDialog(), nullptr);
    // Comparing with the original pointer shows that No left the very same layer running.
    EXPECT_EQ(runningLayer<SceneLayer>(), layer);

    pressBack();
    runFor(0.3);
    tap(dialogButton(kids::KDDialog::kPositiveTag));
    runFor(0.45);
    EXPECT_TRUE(logContains("___________LayerBase::onPositiveClicked 10000"));
    // Yes has been handled by now, but the new scene is running only after another frame.
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

TEST_F(LayerBaseTest, LayersAreAskedNewestFirstWhileOnStage) {
    SceneLayer* popup = SceneLayer::create();
    layer->addChild(popup, 400);
    // Held by reference, so the same variable shows the list after the popup has left.
    const auto& delegates = kids::KDKeyboardDispatcher::getInstance()->getDelegates();
    // A lower bound is enough, because other layers may be registered too; what counts is the end
    // of the list, where the newest stands.
    ASSERT_GE(delegates.size(), 2u);
    EXPECT_EQ(delegates.back(), popup);
    popup->removeFromParent();
    EXPECT_EQ(delegates.back(), layer);
}

// A timer can replace the scene while the dialog is open; the next scene's back key
// must not reach the dialog that went with the old scene.
TEST_F(LayerBaseTest, ADialogThatLeftWithItsSceneIsForgotten) {
    pressBack();
    ASSERT_NE(backKeyDialog(), nullptr);
    // The old layer and its dialog go with the replaced scene, so the fixture's layer pointer must
    // not be used from here on.
    SceneLayer* next = SceneLayer::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(next);
    runScene(scene);
    EXPECT_EQ(backKeyDialog(), nullptr);
    pressBack();
    ASSERT_NE(backKeyDialog(), nullptr);
    EXPECT_EQ(backKeyDialog()->getParent(), next);
}

TEST_F(LayerBaseTest, HomeButtonsOnlyForTheirSlotsAndTags) {
    TitleLayer* title = TitleLayer::create();
    // Slots are numbered from 257 in list order, so the two named pictures become 257 and 258 and
    // the three empty names give no button.
    title->initButtons({"home_btn_play.png", "home_btn_more.png", "", "", ""}, {{100, 100}, {200, 100}});
    // Neither the music tag nor 256, one below the first slot, is accepted by initButton, so the
    // menu still holds two children afterwards.
    title->initButton("home_btn_play.png", {300, 300}, TAG_HOME_BUTTON_MUSIC);
    title->initButton("home_btn_play.png", {300, 300}, 256);
    std::vector<int> tags;
    for (engine::Node* child : title->getMenu()->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{257, 258}));
    EXPECT_EQ(title->getMenu()->getLocalZOrder(), 200);
    EXPECT_EQ(title->getMenu()->getChildByTag(258)->getPosition(), engine::Vec2(200, 100));
}

// A damaged or missing picture of Play must not leave the home screen without a way in.
TEST_F(LayerBaseTest, AHomeButtonWithoutItsPictureIsDrawnPlainAndStillWorks) {
    RecordingTitle* title = RecordingTitle::create();
    engine::Scene* scene = engine::Scene::create();
    // This title goes on stage, unlike the one in the slot test, because the tap below has to find
    // it in the running scene.
    scene->addChild(title);
    runScene(scene);
    clearLog();
    title->initButtons({"no_such_play_button.png", "", "", "", ""}, {{320, 480}});
    engine::Node* play = title->getMenu()->getChildByTag(TAG_HOME_BUTTON_1);
    ASSERT_NE(play, nullptr);
    // The plain button needs a real area of its own, as there is no picture to give it one and a
    // tap has to hit it.
    EXPECT_GT(play->getContentSize().width, 100.0f);
    EXPECT_GT(play->getContentSize().height, 100.0f);
    EXPECT_TRUE(logContains("no picture no_such_play_button.png; its button is drawn plain"));
    runFor(0.5); // past the new screen's settle time
    tap(centreOf(play));
    EXPECT_EQ(title->clicked, (std::vector<int>{TAG_HOME_BUTTON_1}));
}

TEST_F(LayerBaseTest, MusicButtonTwiceRestoresStateAndPicture) {
    TitleLayer* title = TitleLayer::create();
    title->initSoundMuteButton("home_btn_music_on.png", "home_btn_music_off.png", {97.5f, 97.5f});
    engine::MenuItemSprite* music = title->getMusicButton();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getTag(), TAG_HOME_BUTTON_MUSIC);
    EXPECT_TRUE(shows(music, "home_btn_music_on.png"));

    // The handler is called directly because this title is not on stage and could not receive a
    // tap.
    title->onBottonClicked(music);
    EXPECT_FALSE(kids::KDGameControllerBase::getInstance()->getSoundState());
    EXPECT_TRUE(shows(music, "home_btn_music_off.png"));
    // Muting shows in three places that have to agree: the controller's state, the button's
    // picture and the music volume.
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.0f);

    title->onBottonClicked(music);
    EXPECT_TRUE(kids::KDGameControllerBase::getInstance()->getSoundState());
    EXPECT_TRUE(shows(music, "home_btn_music_on.png"));
}
