// Every dialog text of every language, shown as the game shows it over the generated
// content: no character without a glyph, the question inside its box and clear of the
// buttons, each answer on one line inside its button.
#include "game/ContentRoot.h"
#include "game/app/GameFixture.h"

#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/dialog/KDDialog.h"
#include "framework/launch/Localization.h"
#include "framework/tables/KDTextTable.h"
#include "game/app/SalonLaunchDelegate.h"
#include "game/app/TextKeys.h"
#include "game/layers/ButtonsLayer.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/ShareScene.h"
#include "game/scenes/SpaScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace key = salon::textkey;

// One dialog to check. key, positive and negative are keys into the text table, while english is
// the finished English wording, used to measure the baseline.
struct Question {
    const char* key;
    const char* english;
    const char* positive;
    const char* negative; // "" for a notice
};

// The order matters within a run: the English heights are stored by position and read back with
// the same index. kReturnToMenu is listed twice because two English constants share that key, and
// each gives its own baseline height.
const Question kQuestions[] = {
    {key::kExitGame, HomeScene::kExitText, key::kYes, key::kNo},
    {key::kReturnToMenu, LayerBase::kReturnToMenuText, key::kYes, key::kNo},
    {key::kReturnToMenu, ButtonsLayer::kHomeDialogText, key::kYes, key::kNo},
    {key::kReset, SpaScene::kResetText, key::kYes, key::kNo},
    {key::kChooseAnother, SpaScene::kChooseAnotherText, key::kYes, key::kNo},
    {key::kSaved, ShareScene::kSavedText, key::kOk, ""},
    {key::kSavedToPictures, ShareScene::kSavedToPicturesText, key::kOk, ""},
    {key::kSavedToAlbum, ShareScene::kSavedToAlbumText, key::kOk, ""},
    {key::kNotSaved, ShareScene::kNotSavedText, key::kOk, ""},
    {key::kSavedForVisit, ShareScene::kSavedForVisitText, key::kOk, ""},
};

// Supplies the default word passed to the table lookup along with an answer key. Whatever is
// neither kYes nor kNo gets kOk, so a new kind of answer needs its own branch here.
const char* englishAnswer(const std::string& answerKey) {
    return answerKey == key::kYes ? LayerBase::kYes : answerKey == key::kNo ? LayerBase::kNo : ShareScene::kOk;
}

class LanguageDialogTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const std::string root = testsupport::contentRoot();
        // The marker name is appended without a separator, so root has to end in one. A skip here
        // leaves SetUp at once and the test body does not run, but TearDown still does.
        if (!std::filesystem::exists(root + ".salon_assetgen")) GTEST_SKIP() << "no generated content at " << root;
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(root);
        engine::Label::setFallbackFonts({SalonLaunchDelegate::kFallbackFont});
        engine::Scene* scene = runScene();
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        // The fallback list is set through a static call and would outlive this test, so it is
        // emptied again for the tests that follow.
        engine::Label::setFallbackFonts({});
        GameFixture::TearDown();
    }

    // Switches the content to one language by listing its folder ahead of the plain one: for "fr"
    // that is res-normal-fr, then res-normal.
    void speak(const std::string& code) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(
            kids::Localization::joinPaths({"res-normal-" + code, "res-normal"}, SalonLaunchDelegate::contentFolders()));
        // Paths already resolved for the previous language would otherwise still be answered from
        // the cache.
        files->purgeCachedEntries();
    }

    /// The height the label's text takes at its size and width, however tall its box.
    static float textHeight(const engine::Label* label) {
        // A height of 0 leaves the new label unbounded, so its content height follows from the
        // wrapped lines. The width is kept because it decides where the lines break.
        engine::Label* free =
            engine::Label::createWithTTF(label->getString(), label->getTTFConfig().fontFilePath,
                                         label->getTTFConfig().fontSize, engine::Size(label->getDimensions().width, 0));
        return free ? free->getContentSize().height : 0.0f;
    }

    engine::Layer* layer = nullptr;
};

TEST_F(LanguageDialogTest, EveryTextFitsItsDialogInEveryLanguage) {
    // English is measured first, since its heights are part of the limit for the other languages.
    speak("en");
    std::vector<float> englishHeights;
    for (const Question& q : kQuestions) {
        // negative[0] is the terminating zero when the string is empty, so a notice gets an empty
        // second answer.
        kids::KDDialog* d =
            kids::KDDialog::show9(layer, q.english, LayerBase::kYes, q.negative[0] ? LayerBase::kNo : "", 9909);
        // Measured before the dialog is removed, because the label belongs to it.
        englishHeights.push_back(textHeight(d->getMessageLabel()));
        d->removeFromParent();
    }
    for (const char* code : {"fr", "es", "de", "pt", "zh", "ja"}) {
        speak(code);
        for (size_t i = 0; i < std::size(kQuestions); ++i) {
            const Question& q = kQuestions[i];
            const std::string where = std::string(code) + " " + q.key;
            // With an empty default, a text missing from the table comes back empty and stops the
            // test, where an English default would hide the gap.
            const std::string message = kids::KDTextTable::text(q.key, "");
            ASSERT_FALSE(message.empty()) << where;
            kids::KDDialog* d = kids::KDDialog::show9(
                layer, message, kids::KDTextTable::text(q.positive, englishAnswer(q.positive)),
                q.negative[0] ? kids::KDTextTable::text(q.negative, englishAnswer(q.negative)) : "", 9909);
            ASSERT_NE(d, nullptr) << where;
            const engine::Label* text = d->getMessageLabel();
            EXPECT_EQ(text->getMissingGlyphCount(), 0) << where;
            const float height = textHeight(text);
            EXPECT_LE(height, text->getDimensions().height) << where << ": cut at the bottom of its box";
            // The box reaches down behind the buttons; the words must stop above them, or be no
            // taller than the English ones where those already reach them.
            const engine::Node* button = d->getMenu()->getChildByTag(kids::KDDialog::kPositiveTag);
            // Space between the label's y position and the top edge of the Yes or OK button,
            // taking y as the button's middle. With the text at 300 and a button 80 high at 100,
            // the room is 300 - 140 = 160. An English height of 150 leaves the limit at 160, one
            // of 180 raises it to 180.
            const float room = text->getPositionY() - (button->getPositionY() + button->getContentSize().height * 0.5f);
            EXPECT_LE(height, std::max(room, englishHeights[i])) << where << ": runs into the buttons";
            // A label may be null, as when a notice has no second answer, and is then passed over.
            for (const engine::Label* answer : {d->getPositiveLabel(), d->getNegativeLabel()}) {
                if (!answer) continue;
                EXPECT_EQ(answer->getMissingGlyphCount(), 0) << where << " " << answer->getString();
                EXPECT_EQ(answer->getLineCount(), 1) << where << " " << answer->getString();
            }
            d->removeFromParent();
        }
    }
}

} // namespace
