/*
 * Checks the overlay that covers the game while a full-screen ad is awaited: when it appears,
 * which ad it asks for, and what makes it leave. A request only takes effect on the next frame, so
 * tests run a frame before they look at the overlay. The fixture's ads service then plays the
 * network's part: it counts the requests made to it, and the tests send its load, expand and
 * collapse notices by hand. A layer below the overlay counts the touches that get past it.
 */
#include "game/ads/AdsLoadingLayer.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/app/GameFixture.h"
#include "platform/shell/DesktopAdsService.h"

#include <gtest/gtest.h>

using kids::AdKind;

namespace {

class AdsLoadingLayerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        below = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Counts touches that nothing above `below` has taken. The count stays at zero while the
        // overlay blocks them.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++belowTouches;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        scene = engine::Scene::create();
        scene->addChild(below);
        runScene(scene);
    }
    engine::Scene* scene = nullptr;
    engine::Layer* below = nullptr;
    int belowTouches = 0;
};

} // namespace

TEST_F(AdsLoadingLayerTest, OneOverlayForRepeatedRequests) {
    // Both requests come before the overlay exists. The first one decides: `true` asks for cross
    // promotion, so the interstitial that the second call wants is never requested.
    AdsLoadingLayer::showLoading(true, nullptr, 0);
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr); // it comes on the next frame
    runFrames(1);
    AdsLoadingLayer* layer = AdsLoadingLayer::getCurrent();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getRequestedKind(), AdKind::CrossPromotion);
    EXPECT_EQ(ads.count("show 2723"), 1);
    EXPECT_EQ(ads.count("show 2722"), 0);
    EXPECT_EQ(ads.count("pause 2720"), 1);
    runFrames(2);
    // A request made while the overlay is already up must not add another one either.
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(2);
    int overlays = 0;
    // Counts the scene's children by type, because getCurrent() can name only one overlay and
    // would hide a second.
    for (engine::Node* child : scene->getChildren()) overlays += dynamic_cast<AdsLoadingLayer*>(child) ? 1 : 0;
    EXPECT_EQ(overlays, 1);
}

TEST_F(AdsLoadingLayerTest, NothingWhileAFullScreenAdIsShowing) {
    ads.fullScreenShowing = true;
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(2);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
}

TEST_F(AdsLoadingLayerTest, GivesUpAfterFiveWholeSecondsAndBlocksTouchesUntilThen) {
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(1);
    ASSERT_NE(AdsLoadingLayer::getCurrent(), nullptr);
    tap({320, 480});
    EXPECT_EQ(belowTouches, 0);
    // 4.8 s is just short of the 5 s limit and the next 0.5 s takes the wait past it, so the two
    // checks enclose the moment of giving up.
    runFor(4.8);
    EXPECT_NE(AdsLoadingLayer::getCurrent(), nullptr);
    runFor(0.5);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
    // Only `below` is left in the scene, so the overlay has been removed and not merely hidden.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(ads.count("resume 2720"), 1);
    tap({320, 480});
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(AdsLoadingLayerTest, AFailedLoadEndsTheWaitAtOnce) {
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(1);
    // The overlay waits for an interstitial here, so only a failure of that kind may end the wait.
    ads.notifyLoadFailed(AdKind::Banner); // another kind: not ours
    runFrames(3);
    ASSERT_NE(AdsLoadingLayer::getCurrent(), nullptr);
    ads.notifyLoadFailed(AdKind::Interstitial);
    runFrames(3);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
}

TEST_F(AdsLoadingLayerTest, AnAdOnScreenPausesTheGameAndTheOverlayWaitsForItToClose) {
    AdsLoadingLayer::showLoading(true, nullptr, 0);
    runFrames(1);
    engine::Director* director = engine::Director::getInstance();
    // The loading picture shows only while the ad is up, and is not loaded before.
    EXPECT_EQ(AdsLoadingLayer::getCurrent()->getPicture(), nullptr);
    ads.notifyExpanded(AdKind::CrossPromotion);
    ASSERT_NE(AdsLoadingLayer::getCurrent()->getPicture(), nullptr);
    EXPECT_TRUE(AdsLoadingLayer::getCurrent()->getPicture()->isVisible());
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    // Time passes well beyond 5 s while the ad is up.
    clock().advance(7.0);
    runFrames(3);
    ASSERT_NE(AdsLoadingLayer::getCurrent(), nullptr);

    ads.notifyCollapsed(AdKind::CrossPromotion);
    EXPECT_FALSE(AdsLoadingLayer::getCurrent()->getPicture()->isVisible());
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    runFrames(3);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
}

TEST_F(AdsLoadingLayerTest, ARefusedRequestIsRepeatedWhenTheAdHasLoaded) {
    // The service still counts a show request that it refuses, so the first attempt is visible as
    // 1 and the repeat as 2.
    ads.acceptShows = false;
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(1);
    EXPECT_EQ(ads.count("show 2722"), 1);
    ads.acceptShows = true;
    ads.notifyLoaded(AdKind::Interstitial);
    EXPECT_EQ(ads.count("show 2722"), 2);
    ads.notifyLoaded(AdKind::Interstitial); // accepted now: no third request
    EXPECT_EQ(ads.count("show 2722"), 2);
}

TEST_F(AdsLoadingLayerTest, AGivenParentAndZOrderAreUsed) {
    AdsLoadingLayer::showLoading(false, below, 42);
    runFrames(1);
    ASSERT_NE(AdsLoadingLayer::getCurrent(), nullptr);
    EXPECT_EQ(AdsLoadingLayer::getCurrent()->getParent(), below);
    // 42 is an arbitrary value; it shows that the caller's order is passed through unchanged.
    EXPECT_EQ(AdsLoadingLayer::getCurrent()->getLocalZOrder(), 42);
}

// The desktop has no ads network: the request fails on the next frame and the overlay goes.
TEST_F(AdsLoadingLayerTest, DesktopServiceFailsEveryShowOnTheNextFrame) {
    // This test replaces the fixture's `ads` with the real desktop service, so no notice is sent
    // by hand: the failure has to come from the service itself.
    shell::DesktopAdsService desktop;
    kids::AdsService::install(&desktop);
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    runFrames(1);
    ASSERT_NE(AdsLoadingLayer::getCurrent(), nullptr);
    // No ad is ever shown, so nothing of the overlay is drawn (or loaded) while it waits.
    EXPECT_EQ(AdsLoadingLayer::getCurrent()->getPicture(), nullptr);
    runFrames(3);
    EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
    EXPECT_FALSE(desktop.isFullScreenAdShowing());
    // The service is installed by address and `desktop` ends with this scope, so the fixture's own
    // service goes back in.
    kids::AdsService::install(&ads);
}
