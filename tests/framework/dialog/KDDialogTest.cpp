/*
 * Shows dialogs on a layer in a running scene and operates them as a player would, with taps,
 * back-key presses and steps of simulated time. A dialog pops in, takes one answer, shrinks, and
 * after a pause reports to its delegate and leaves the layer; the tests check the state before,
 * during and after that sequence. Most waits of 0.3 seconds let the pop-in finish, and those of
 * 0.45 or 0.5 let a close finish. Picture names and one panel pointer are class-wide, so tests
 * that touch them must leave them usable for the next dialog.
 */
#include "framework/dialog/KDDialog.h"

#include "framework/scenes/FrontEndFixture.h"
#include "framework/scenes/KDKeyboardDispatcher.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <tuple>

using kids::KDDialog;

namespace {

// Writes down the callbacks in the order they arrive. The dismiss callback brings no dialog, so an
// answered dialog leaves two entries in calls but one in dialogs. The stored pointers are for
// comparing identity only, as the dialog may be gone by then.
struct Recorder : kids::KDDialogDelegate {
    std::vector<std::string> calls;
    std::vector<KDDialog*> dialogs;
    void onNegativeClicked(KDDialog* d) override {
        calls.push_back("negative");
        dialogs.push_back(d);
    }
    void onPositiveClicked(KDDialog* d) override {
        calls.push_back("positive");
        dialogs.push_back(d);
    }
    void onDialogDismiss() override { calls.push_back("dismiss"); }
};

class KDDialogTest : public testsupport::FrontEndFixture {
protected:
    // The pictures and the font must exist before the first show9. The button picture is 160 by
    // 60, which is where the label centre (80, 30) and the limit of 160 in later tests come from.
    // The icon pictures are left out on purpose, because one test needs them missing at first.
    void SetUp() override {
        FrontEndFixture::SetUp();
        writePicture("dialog_bg.png", 150, 150);
        writePicture("dialog_btn.png", 160, 60);
        installFont();
        layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // Null when the menu has no child with this tag or the child is not a menu item, so a layout
    // test can assert on it. buttonCentre does not check, and needs a tag that exists.
    engine::MenuItem* button(KDDialog* dialog, int tag) {
        return dynamic_cast<engine::MenuItem*>(dialog->getMenu()->getChildByTag(tag));
    }
    /// Where the button's centre is on screen once the pop-in has finished.
    engine::Vec2 buttonCentre(KDDialog* dialog, int tag) {
        engine::MenuItem* item = button(dialog, tag);
        const engine::Size s = item->getContentSize();
        // The conversion uses the transforms of this moment, so a position taken during the pop-in
        // or the shrink is not the resting one.
        return item->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    engine::Layer* layer = nullptr;
};

} // namespace

// An empty negative text selects the one-button form. On the 600 wide panel that button sits in
// the middle, at 300; with two, the positive one sits at a quarter, 150, and the negative one at
// three quarters, 450.
TEST_F(KDDialogTest, OneAndTwoButtonLayouts) {
    struct Case {
        const char* negative;
        kids::KDDialogType type;
        std::vector<std::pair<int, engine::Vec2>> buttons;
    };
    const Case cases[] = {
        {"", kids::KDDialogTypeOneButton, {{KDDialog::kPositiveTag, {300, 66}}}},
        {"NO",
         kids::KDDialogTypeTwoButtons,
         {{KDDialog::kPositiveTag, {150, 66}}, {KDDialog::kNegativeTag, {450, 66}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.negative);
        KDDialog* dialog = KDDialog::show9(layer, "Sure?", "YES", c.negative, 9909);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getType(), c.type);
        EXPECT_EQ(dialog->getLocalZOrder(), 9909);
        EXPECT_EQ(dialog->getParent(), layer);
        EXPECT_EQ(dialog->getPanelSize(), engine::Size(600, 330));
        EXPECT_EQ(dialog->getMenu()->getChildrenCount(), c.buttons.size());
        for (const auto& [tag, position] : c.buttons) {
            ASSERT_NE(button(dialog, tag), nullptr) << tag;
            EXPECT_EQ(button(dialog, tag)->getPosition(), position) << tag;
        }
        engine::Label* message = dialog->getMessageLabel();
        ASSERT_NE(message, nullptr);
        // 0.8 of the panel wide; from 0.8 of its height down to 8 above the 60-high buttons.
        EXPECT_EQ(message->getDimensions(), engine::Size(480, 264 - (66 + 30) - 8));
        // The anchor is the top centre, so the text box hangs down from y 264. It is 264 - 96 - 8
        // = 160 high and ends at 104, which is 8 above the buttons' top edge at 96.
        EXPECT_EQ(message->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        EXPECT_EQ(message->getPosition(), engine::Vec2(300, 264));
        EXPECT_EQ(message->getString(), "Sure?");
        // The panel sits at the screen centre and pops in from nothing.
        EXPECT_EQ(dialog->getPanel()->getPosition(), engine::Vec2(320, 480));
        EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 0.0f);
        runFor(0.3);
        EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 1.0f);
        // Takes the dialog away without an answer, so the next case starts on an empty layer.
        dialog->removeFromParent();
    }
}

TEST_F(KDDialogTest, TheCallerTextsReplaceYesAndNo) {
    KDDialog* dialog = KDDialog::show9(layer, "Reset?", "Sure", "Never", 9909);
    ASSERT_NE(dialog->getPositiveLabel(), nullptr);
    ASSERT_NE(dialog->getNegativeLabel(), nullptr);
    EXPECT_EQ(dialog->getPositiveLabel()->getString(), "Sure");
    EXPECT_EQ(dialog->getNegativeLabel()->getString(), "Never");
}

TEST_F(KDDialogTest, AQuestionsAnswersCarryATickAndACrossBesideTheirWords) {
    // No pictures yet: the words alone, centred on their buttons.
    KDDialog* plain = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
    EXPECT_EQ(plain->getPositiveIcon(), nullptr);
    EXPECT_EQ(plain->getNegativeIcon(), nullptr);
    EXPECT_EQ(plain->getPositiveLabel()->getPosition(), engine::Vec2(80, 30));
    plain->removeFromParent();

    // These files appear after a dialog has already been shown without them, so a later show9 has
    // to find them and must not rely on the earlier miss.
    writePicture("dialog_yes.png", 56, 56);
    writePicture("dialog_no.png", 56, 56);
    KDDialog* question = KDDialog::show9(layer, "Sure?", "OUI", "NON", 9909);
    for (const auto& [tag, icon, label] :
         {std::tuple{KDDialog::kPositiveTag, question->getPositiveIcon(), question->getPositiveLabel()},
          std::tuple{KDDialog::kNegativeTag, question->getNegativeIcon(), question->getNegativeLabel()}}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getParent(), button(question, tag));
        // Two thirds of the 60-high button, at its left; the word in the rest of the width.
        EXPECT_NEAR(icon->getBoundingBox().size.height, 39.6f, 0.01f);
        // The icon picture is 56 high and is scaled to 0.66 of the button: 0.66 * 60 = 39.6.
        EXPECT_NEAR(icon->getPosition().x, 33.6f, 0.01f);
        // The label's edges are its position minus and plus half its width. The icon may reach
        // over the left edge by at most 1 unit, and the right edge has to stay on the 160 wide
        // button.
        EXPECT_LE(icon->getBoundingBox().getMaxX(), label->getPosition().x - label->getDimensions().width * 0.5f + 1);
        EXPECT_LE(label->getPosition().x + label->getDimensions().width * 0.5f, 160.0f);
    }
    EXPECT_EQ(question->getPositiveLabel()->getString(), "OUI");
    EXPECT_EQ(question->getNegativeLabel()->getString(), "NON");
    question->removeFromParent();

    // A notice's one button keeps its word alone.
    KDDialog* notice = KDDialog::show9(layer, "Saved.", "OK", "", 9909);
    // The icon files exist by now, so it is the one-button form that leaves the icon out, not a
    // missing picture.
    EXPECT_EQ(notice->getPositiveIcon(), nullptr);
    EXPECT_EQ(notice->getPositiveLabel()->getPosition(), engine::Vec2(80, 30));
}

TEST_F(KDDialogTest, AnswerArrivesAfterTheShrinkAndPauseThenTheDialogIsGone) {
    for (int tag : {KDDialog::kPositiveTag, KDDialog::kNegativeTag}) {
        SCOPED_TRACE(tag);
        Recorder recorder;
        KDDialog* dialog = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
        dialog->setDelegate(&recorder);
        runFor(0.3);
        tap(buttonCentre(dialog, tag));
        // A second press while closing must not answer twice.
        runFor(0.1);
        // The centre is computed again because the button moves and shrinks with the closing
        // panel; the old position might miss it and prove nothing.
        tap(buttonCentre(dialog, tag));
        runFor(0.25);
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_EQ(dialog->getParent(), layer);
        runFor(0.1);
        const std::string answer = tag == KDDialog::kPositiveTag ? "positive" : "negative";
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{answer, "dismiss"}));
        ASSERT_EQ(recorder.dialogs.size(), 1u);
        EXPECT_EQ(recorder.dialogs[0], dialog);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        // A second answer started by the later tap would arrive about 0.1 seconds after the first
        // one, so the test waits well past that before counting again.
        runFor(0.5);
        EXPECT_EQ(recorder.calls.size(), 2u);
    }
}

// Calling dismiss directly gives no answer, just the dismiss callback, and without a delegate it
// must simply close. The second dialog is dismissed with no wait after show9, so closing also has
// to work before the pop-in has run.
TEST_F(KDDialogTest, DismissWithoutDelegateOnlyCloses) {
    KDDialog* dialog = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
    runFor(0.3);
    dialog->dismiss();
    runFor(0.45);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    Recorder recorder;
    dialog = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
    dialog->setDelegate(&recorder);
    dialog->dismiss();
    runFor(0.45);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"dismiss"});
}

TEST_F(KDDialogTest, TouchesOutsideThePanelGoNowhere) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, as a real control on the layer would. The first tap, made
    // with no dialog open, proves that the listener works, so the unchanged count later means the
    // dialog held the touches back.
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    tap({10, 10});
    EXPECT_EQ(below, 1);

    Recorder recorder;
    KDDialog* dialog = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
    dialog->setDelegate(&recorder);
    runFor(0.3);
    // The panel is 600 by 330 around (320, 480) and covers x 20 to 620 and y 315 to 645, so both
    // points lie outside it. The taps must neither reach the layer nor close the dialog.
    tap({10, 10});
    tap({320, 700});
    runFor(0.5);
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(dialog->getParent(), layer);
}

// Two dialogs open at once (a scene's confirmation, then the back key's over it):
// answering the newer one must leave the older one able to close its own panel.
TEST_F(KDDialogTest, EachDialogClosesItsOwnPanel) {
    Recorder older, newer;
    KDDialog* first = KDDialog::show9(layer, "Reset?", "YES", "NO", 9909);
    first->setDelegate(&older);
    runFor(0.3);
    KDDialog* second = KDDialog::show9(layer, "Return?", "YES", "NO", 9909);
    second->setDelegate(&newer);
    runFor(0.3);

    tap(buttonCentre(second, KDDialog::kPositiveTag));
    runFor(0.5);
    EXPECT_EQ(newer.calls, (std::vector<std::string>{"positive", "dismiss"}));
    EXPECT_TRUE(older.calls.empty());
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    // Both dialogs share a layer and a z-order. If closing went through the class-wide panel
    // pointer, the older panel could be the one that shrinks, or the newer one could be left
    // standing.
    EXPECT_FLOAT_EQ(first->getPanel()->getScale(), 1.0f);

    tap(buttonCentre(first, KDDialog::kNegativeTag));
    // Stops in the middle of the close to see this dialog's own panel shrinking; together with the
    // next step the wait is 0.5 seconds, enough for it to finish.
    runFor(0.2);
    EXPECT_LT(first->getPanel()->getScale(), 1.0f);
    runFor(0.3);
    EXPECT_EQ(older.calls, (std::vector<std::string>{"negative", "dismiss"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The class-wide panel does not point at a removed panel.
    EXPECT_EQ(KDDialog::m_pDialogBg9, nullptr);
}

TEST_F(KDDialogTest, MissingPicturesStillGiveAnAnswerableDialog) {
    engine::TextureCache::getInstance().removeAllTextures();
    const std::string bg = KDDialog::m_strResBg;
    // The names are class-wide and are swapped just around show9, so the dialog must have used
    // them by the time it returns.
    KDDialog::m_strResBg = "no_such_panel.png";
    KDDialog::m_strResBtn = "no_such_button.png";
    Recorder recorder;
    KDDialog* dialog = KDDialog::show9(layer, "Sure?", "YES", "NO", 9909);
    // Put back before the ASSERT, whose early return would otherwise leave the wrong names for
    // every later dialog.
    KDDialog::m_strResBg = bg;
    KDDialog::m_strResBtn = "dialog_btn.png";
    ASSERT_NE(dialog, nullptr);
    dialog->setDelegate(&recorder);
    runFor(0.3);
    // The tap hits only if the button has a usable place and size without its picture.
    tap(buttonCentre(dialog, KDDialog::kPositiveTag));
    runFor(0.45);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"positive", "dismiss"}));
    EXPECT_TRUE(logContains("no_such_panel.png"));
}

// Back counts as NO in a question and as OK in a one-button message. With the owner flag set the
// dialog ignores the key: both presses reach the layer's delegate and the dialog stays open. In
// the other two cases neither press gets through, not even the one made while the dialog is
// closing.
TEST_F(KDDialogTest, TheBackKeyAnswersTheTopDialogAsItsClosingButtonDoes) {
    struct Case {
        const char* what;
        const char* negativeText; // "" for a one-button message
        bool forOwner;
        std::vector<std::string> answer; // what the dialog's delegate hears
        std::vector<std::string> below;  // what the layer's own back-key delegate hears, two presses
    };
    struct Below : kids::KDKeyboardDispatcherDelegate {
        std::vector<std::string>* heard = nullptr;
        bool onKeyReleased() override {
            heard->push_back("layer");
            return false;
        }
    };
    for (const Case& c : {Case{"a question: NO", "NO", false, {"negative", "dismiss"}, {}},
                          Case{"a message: OK", "", false, {"positive", "dismiss"}, {}},
                          Case{"a question its owner closes", "NO", true, {}, {"layer", "layer"}}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> below;
        Below owner;
        owner.heard = &below;
        // Registered before the dialog is shown, so the dialog is the newer listener and has to be
        // asked first for the expected lists to hold.
        kids::KDKeyboardDispatcher::getInstance()->addDelegate(&owner);
        Recorder recorder;
        KDDialog* dialog = KDDialog::show9(layer, "Sure?", "OK", c.negativeText, 9909);
        dialog->setDelegate(&recorder);
        dialog->setBackKeyForOwner(c.forOwner);
        runFor(0.3);
        pressBack();
        // A second press while it closes has no effect at all.
        runFor(0.1);
        pressBack();
        runFor(0.5);
        EXPECT_EQ(recorder.calls, c.answer);
        EXPECT_EQ(below, c.below);
        // The delegate is a local of this loop round, so it must be taken out of the shared
        // dispatcher before it is destroyed.
        kids::KDKeyboardDispatcher::getInstance()->removeDelegate(&owner);
        // Nothing has closed this dialog, as its delegate heard no answer, so the test removes it
        // itself before checking that the layer is empty.
        if (c.forOwner) dialog->removeFromParent();
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
}

// One press must answer one dialog. The second is both newer and higher in z-order, so the test
// does not tell which of the two decides. The wait of 0.5 seconds would also bring out a wrongly
// triggered answer from the first.
TEST_F(KDDialogTest, TheBackKeyAnswersOnlyTheNewestOfTwoDialogs) {
    Recorder older, newer;
    KDDialog* first = KDDialog::show9(layer, "First?", "YES", "NO", 9909);
    first->setDelegate(&older);
    KDDialog* second = KDDialog::show9(layer, "Second?", "YES", "NO", 9910);
    second->setDelegate(&newer);
    runFor(0.3);
    pressBack();
    runFor(0.5);
    EXPECT_EQ(newer.calls, (std::vector<std::string>{"negative", "dismiss"}));
    EXPECT_TRUE(older.calls.empty());
    EXPECT_EQ(first->getParent(), layer);
}
