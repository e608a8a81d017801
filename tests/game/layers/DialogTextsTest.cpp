// Every dialog text of the game in its dialog, drawn from the generated content, on the
// default frame and on the tallest and widest frames: the message fits the panel's text
// box above the button row, at or above the smallest font size.
#include "framework/dialog/KDDialog.h"

#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "game/layers/ButtonsLayer.h"
#include "game/layers/LayerBase.h"
#include "game/model/ModelFixture.h"
#include "game/scenes/DressUpScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/MakeUpScene.h"
#include "game/scenes/ShareScene.h"
#include "game/scenes/SpaScene.h"

#include <gtest/gtest.h>

namespace {

using kids::KDDialog;

class DialogTextsTest : public testsupport::ModelFixture {};

TEST_F(DialogTextsTest, EveryMessageFitsAboveTheButtonsOnEveryFrame) {
    struct Text {
        const char* message;
        const char* positive;
        const char* negative;
    };
    const Text texts[] = {
        {HomeScene::kExitText, LayerBase::kYes, LayerBase::kNo},
        {LayerBase::kReturnToMenuText, LayerBase::kYes, LayerBase::kNo},
        {ButtonsLayer::kHomeDialogText, LayerBase::kYes, LayerBase::kNo},
        {SpaScene::kResetText, LayerBase::kYes, LayerBase::kNo},
        {SpaScene::kChooseAnotherText, LayerBase::kYes, LayerBase::kNo},
        {MakeUpScene::kResetText, LayerBase::kYes, LayerBase::kNo},
        {DressUpScene::kResetText, LayerBase::kYes, LayerBase::kNo},
        {ShareScene::kSavedText, ShareScene::kOk, ""},
        {ShareScene::kNotSavedText, ShareScene::kOk, ""},
    };
    // The default frame, the tallest phone frame (9:21) and the widest tablet frame (3:4).
    const engine::Size frames[] = {{640, 960}, {1080, 2520}, {1536, 2048}};
    for (const engine::Size& frame : frames) {
        setScreen(frame.width, frame.height);
        engine::Scene* scene = runScene();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        for (const Text& text : texts) {
            SCOPED_TRACE(std::string(text.message) + " on " + std::to_string(static_cast<int>(frame.width)) + "x" +
                         std::to_string(static_cast<int>(frame.height)));
            KDDialog* dialog = KDDialog::show9(layer, text.message, text.positive, text.negative, 9909);
            ASSERT_NE(dialog, nullptr);
            runFor(0.35); // the pop-in
            engine::Label* message = dialog->getMessageLabel();
            ASSERT_NE(message, nullptr);
            EXPECT_GE(message->getFittedFontSize(), KDDialog::kMessageMinFontSize);
            EXPECT_LE(message->getTextHeight(), message->getContentSize().height);
            const float messageBottom = message->convertToWorldSpace(engine::Vec2(0, 0)).y;
            for (engine::Node* button : dialog->getMenu()->getChildren()) {
                const float buttonTop = button->convertToWorldSpace(engine::Vec2(0, button->getContentSize().height)).y;
                EXPECT_GT(messageBottom, buttonTop);
            }
            dialog->removeFromParent();
        }
    }
}

} // namespace
