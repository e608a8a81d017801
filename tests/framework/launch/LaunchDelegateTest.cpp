/*
 * Runs the launch delegate through a start, a trip to the background and back, and its ad
 * callbacks, then checks the director, the sound state or the captured log. A launch writes
 * process-wide screen values, so TearDown puts the plain 640 x 960 ones back before the base
 * fixture cleans up. The background test also listens for the notification sent on the way out.
 */
#include "framework/launch/LaunchDelegate.h"

#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "framework/launch/Resolution.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class TestDelegate : public kids::LaunchDelegate {
public:
    engine::Size initDesignSize() override { return {640, 960}; }
    bool isEnableHDDisplay() override { return false; }
};

class LaunchDelegateTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        kids::applyResolution(kids::computeResolution({640, 960}, {640, 960}, false, 0, 0));
        EngineTest::TearDown();
    }
    TestDelegate delegate;
};

} // namespace

TEST_F(LaunchDelegateTest, LaunchFixesTheScreenAndTheSound) {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setFrameSize(1200, 1920);
    // Half a second differs from the 1/60 checked below, so that check passes only if the launch
    // sets the interval.
    director->setAnimationInterval(0.5);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());

    // The width ratio 1200/640 = 1.875 is below the height ratio 1920/960 = 2 and wins. The screen
    // is then 1920/1.875 = 1024 units high, and the 64 units beyond the design height give an
    // offset of 32.
    EXPECT_EQ(kids::SCREEN_SIZE, engine::Size(640, 1024));
    EXPECT_EQ(kids::DESIGN_OFFSET, engine::Vec2(0, 32));
    EXPECT_FLOAT_EQ(kids::DESIGN_SCALE, 1.875f);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), engine::Size(640, 1024));
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 1.0f);
}

TEST_F(LaunchDelegateTest, LaunchWithoutAViewMakesOne) {
    engine::Director::getInstance()->setOpenGLView(nullptr);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    ASSERT_NE(engine::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getViewName(), "CF");
}

TEST_F(LaunchDelegateTest, BackgroundStopsEverythingAndTellsTheSprites) {
    int told = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&told](engine::Ref*) { ++told; }, "NotifyGLViewWillLoseFocus", nullptr);
    // Music and effects are treated differently: the music is paused and goes on after the return,
    // while the list of playing effects is emptied.
    sound().playBackgroundMusic("main.mp3");
    sound().playEffect("a.mp3", true);

    delegate.applicationDidEnterBackground();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(sound().isMusicPaused());
    EXPECT_TRUE(sound().getPlayingEffects().empty());
    EXPECT_EQ(told, 1);

    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(sound().isMusicPaused());
    // The observer's lambda refers to the local told, so it has to be gone before the test
    // returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(LaunchDelegateTest, AdsCallbacksLogTheirLine) {
    using Callback = void (kids::LaunchDelegate::*)();
    const std::pair<Callback, const char*> cases[] = {
        {&kids::LaunchDelegate::onBannerAdLoaded, "banner ads load successfully!"},
        {&kids::LaunchDelegate::onBannerAdLoadFailed, "banner ads load failed!"},
        {&kids::LaunchDelegate::onBannerAdClicked, "on banner ads clicked "},
        {&kids::LaunchDelegate::onBannerAdDismiss, "on banner ads dismiss"},
        {&kids::LaunchDelegate::onInterstitialAdLoaded, "interstitial ads load successfully!"},
        {&kids::LaunchDelegate::onInterstitialAdLoadFailed, "Interstitial ads load failed!"},
        {&kids::LaunchDelegate::onInterstitialAdShown, "interstitial ads is showing!"},
        {&kids::LaunchDelegate::onInterstitialAdDismiss, "interstitial dismissed"},
    };
    for (const auto& [callback, text] : cases) {
        // Cleared for each callback, so the count of one covers that callback alone.
        clearLog();
        (delegate.*callback)();
        ASSERT_EQ(logLines().size(), 1u) << text;
        EXPECT_EQ(logLines()[0], text);
    }
}
