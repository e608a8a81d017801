/*
 * Checks in which order background and foreground changes are reported, and how the language code
 * is chosen. The delegate and the notification observers write to one shared list, so their order
 * can be compared. Language depends on the process environment, so the fixture unsets the locale
 * variables before a test and restores them after it. The last test gives tags straight to the
 * static parser.
 */
#include "engine/core/Application.h"

#include "engine/base/NotificationCenter.h"
#include "support/EngineTest.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;

// One list for the whole process, reached by the delegate and by observers that capture nothing;
// SetUp empties it.
std::vector<std::string>& lifecycle() {
    static std::vector<std::string> events;
    return events;
}

class RecordingDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        lifecycle().push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { lifecycle().push_back("delegate.background"); }
    void applicationWillEnterForeground() override { lifecycle().push_back("delegate.foreground"); }
};

class ApplicationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lifecycle().clear();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            // An empty value marks a variable that TearDown unsets instead of setting.
            saved.emplace_back(name, v ? v : "");
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        EngineTest::TearDown();
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(ApplicationTest, RenderTargetsHearOfTheBackgroundFirstAndOfTheForegroundLast) {
    Application app(std::make_unique<RecordingDelegate>());
    EXPECT_EQ(Application::getInstance(), &app);
    int observer;
    NotificationCenter::getInstance()->addObserver(
        &observer, [](Ref*) { lifecycle().push_back("posted.background"); }, "event_come_to_background", nullptr);
    NotificationCenter::getInstance()->addObserver(
        &observer, [](Ref*) { lifecycle().push_back("posted.foreground"); }, "event_come_to_foreground", nullptr);
    ASSERT_TRUE(app.launch());
    app.enterBackground();
    app.enterBackground(); // focus lost and minimised: one trip
    app.enterForeground();
    // The repeated calls add nothing: one launch and two reports for each direction make five
    // events. The posted notice precedes the delegate on the way out and follows it on the way
    // back.
    app.enterForeground();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"launched", "posted.background", "delegate.background",
                                                     "delegate.foreground", "posted.foreground"}));
}

TEST_F(ApplicationTest, LanguageComesFromTheOptionThenTheLocaleThenEnglish) {
    Application app(std::make_unique<RecordingDelegate>());
    EXPECT_EQ(app.getCurrentLanguageCode(), "en");
    // "C" names no language, so the answer stays English.
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguageCode(), "en");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguageCode(), "fr");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::French);
    // LANG still says French here, so this shows that LC_ALL is asked before it.
    setenv("LC_ALL", "de_DE", 1);
    EXPECT_EQ(app.getCurrentLanguageCode(), "de");
    // The override wins over both variables, and its upper case is folded to "es".
    app.setLanguageOverride("ES");
    EXPECT_EQ(app.getCurrentLanguageCode(), "es");
    app.setLanguageOverride("pt-BR"); // as a browser reports it
    EXPECT_EQ(app.getCurrentLanguageCode(), "pt");
    // An unusable override must not leave the earlier "pt" in force. The answer comes from LC_ALL,
    // still set to German.
    app.setLanguageOverride("9"); // names no language: the locale decides
    EXPECT_EQ(app.getCurrentLanguageCode(), "de");
}

TEST(LanguageTag, RegionsScriptsAndEncodingsFoldToTheBaseLanguage) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // The code is what precedes the first separator, in lower case: "zh-Hans-CN" gives "zh". Two
    // or three letters pass, as "fil" does, but the lone "e" does not. "-fr" has nothing before
    // its separator. An empty result means that no language is named, which also holds for "C" and
    // "POSIX".
    for (const Case& c : {Case{"pt_BR", "pt"}, Case{"pt-BR", "pt"}, Case{"zh_CN.UTF-8", "zh"}, Case{"zh-Hans-CN", "zh"},
                          Case{"ja_JP.eucJP", "ja"}, Case{"de_DE@euro", "de"}, Case{"FR", "fr"}, Case{"fil-PH", "fil"},
                          Case{"en", "en"}, Case{"", ""}, Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""},
                          Case{"e", ""}, Case{"-fr", ""}}) {
        EXPECT_EQ(Application::languageCodeOf(c.tag), c.code) << '"' << c.tag << '"';
    }
}

} // namespace
