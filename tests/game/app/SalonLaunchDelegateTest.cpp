/*
 * Launches the game through engine::Application with a SalonLaunchDelegate and checks the state a
 * launch leaves behind: search list, ads calls, music, log and running scene. The folder list test
 * reads static data alone, while the others build an application, launch it and then advance it by
 * frames or time with the fixture's helpers. Where a language matters it is overridden before
 * launch(), because the search list seen afterwards depends on it.
 */
#include "game/app/SalonLaunchDelegate.h"

#include "engine/core/Application.h"
#include "engine/files/FileUtils.h"
#include "game/app/GameFixture.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SalonLaunchDelegateTest : public testsupport::GameFixture {};

} // namespace

TEST_F(SalonLaunchDelegateTest, FortyFourContentFoldersHeadwearIconAfterHair) {
    const auto& folders = SalonLaunchDelegate::contentFolders();
    ASSERT_EQ(folders.size(), 44u);
    EXPECT_EQ(folders.front(), "/RXL_loading");
    EXPECT_EQ(folders.back(), "/dressup/top/icon");
    EXPECT_EQ(folders[34], "/dressup/headwear");
    EXPECT_EQ(folders[35], "/dressup/hair");
    EXPECT_EQ(folders[36], "/dressup/hair/icon");
    EXPECT_EQ(folders[37], "/dressup/headwear/icon");
    // The leading slash is a rule other code leans on: resolve() in ContentTest.cpp drops the
    // first character of each folder, so an entry without the slash would lose a letter of its
    // name.
    for (const std::string& folder : folders) EXPECT_EQ(folder.front(), '/') << folder;
}

// The whole launch, in French: search list, ads, the loading scene and then home.
TEST_F(SalonLaunchDelegateTest, LaunchInstallsTheSearchListAndRunsTheLoadingScene) {
    // The French folder has to exist before launch(); the Italian test below shows that a language
    // without one falls back to English.
    std::filesystem::create_directories(resourceDir() + "res-normal-fr");
    engine::Application app(std::make_unique<SalonLaunchDelegate>());
    app.setLanguageOverride("fr_FR.UTF-8");
    ASSERT_TRUE(app.launch());

    const std::vector<std::string>& paths = engine::FileUtils::getInstance()->getSearchPaths();
    // 89 entries are 44 French folders (0 to 43), the same 44 under res-normal (44 to 87) and
    // audio/ at 88.
    ASSERT_EQ(paths.size(), 89u);
    EXPECT_EQ(paths[0], "res-normal-fr/RXL_loading/");
    EXPECT_EQ(paths[43], "res-normal-fr/dressup/top/icon/");
    EXPECT_EQ(paths[44], "res-normal/RXL_loading/");
    EXPECT_EQ(paths[88], "audio/");
    EXPECT_TRUE(logContains("Localization::_initSearchPath() pLanuageCode =  fr"));
    EXPECT_TRUE(logContains("Localization::_initSearchPath() paths = res-normal-fr/RXL_loading"));

    EXPECT_EQ(ads.calls, (std::vector<std::string>{"preload", "show 2720", "visible 2720 off"}));
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.8f);

    runFrames(1);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    // The two runs bracket the change of scene: still loading after 2.4, at home after 2.6 in
    // total.
    runFor(2.4);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    runFor(0.2);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    EXPECT_EQ(sound().getMusicFile(), "main.mp3");
    EXPECT_TRUE(sound().isMusicLooping());
}

// A language the content has no folder for is shown in English, and says so once.
TEST_F(SalonLaunchDelegateTest, LanguageWithoutContentLaunchesInEnglish) {
    engine::Application app(std::make_unique<SalonLaunchDelegate>());
    app.setLanguageOverride("it-IT");
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(), "res-normal-en/RXL_loading/");
    EXPECT_TRUE(logContains("Localization: no content for language \"it\"; using English"));
    EXPECT_TRUE(logContains("Localization::_initSearchPath() pLanuageCode =  en"));
    EXPECT_EQ(engine::Label::getFallbackFonts(), std::vector<std::string>{SalonLaunchDelegate::kFallbackFont});
}

TEST_F(SalonLaunchDelegateTest, ReturningFromTheBackgroundAsksForTheAdsOverlayOnce) {
    engine::Application app(std::make_unique<SalonLaunchDelegate>());
    ASSERT_TRUE(app.launch());
    runFrames(1);
    // Drops the calls recorded during launch, so the count below covers the return to the
    // foreground alone.
    ads.calls.clear();
    // Two round trips take place before another frame runs, yet the two frames that follow may
    // give one "show 2722" between them.
    for (int i = 0; i < 2; ++i) {
        app.enterBackground();
        app.enterForeground();
    }
    runFrames(2);
    EXPECT_EQ(ads.count("show 2722"), 1);
}
