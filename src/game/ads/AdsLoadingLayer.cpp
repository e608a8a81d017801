#include "game/ads/AdsLoadingLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/LoadingScene.h"

#include <memory>

std::function<void()> AdsLoadingLayer::s_completion;

namespace {
AdsLoadingLayer* s_current = nullptr;
/// Tag of the show action waiting on the running scene (found by tag: the action
/// may have run and gone by the time the overlay leaves).
constexpr int kPendingShowTag = 0x4144;

int64_t wallSeconds() { return engine::Clock::get().wallTime().seconds; }
} // namespace

AdsLoadingLayer* AdsLoadingLayer::getCurrent() { return s_current; }

void AdsLoadingLayer::showLoading(bool crossPromotion, engine::Node* parent, int zOrder) {
    if (kids::AdsService::get().isFullScreenAdShowing()) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // The parent must still be there on the next frame; the reference goes with the action.
    const engine::RefPtr<engine::Node> held = parent;
    auto* show = engine::CallFunc::create([crossPromotion, held, zOrder] {
        engine::Node* parent = held.get();
        if (!s_current) {
            engine::Node* host = parent ? parent : engine::Director::getInstance()->getRunningScene();
            if (AdsLoadingLayer* layer = host ? create() : nullptr) {
                host->addChild(layer, zOrder);
                layer->requestAd(crossPromotion ? kids::AdKind::CrossPromotion : kids::AdKind::Interstitial);
            }
        }
    });
    show->setTag(kPendingShowTag);
    running->runAction(show);
}

AdsLoadingLayer* AdsLoadingLayer::create() { return engine::create<AdsLoadingLayer>(); }

AdsLoadingLayer::~AdsLoadingLayer() {
    if (s_current == this) s_current = nullptr;
}

bool AdsLoadingLayer::init() {
    if (!AdLoadingLayerBase::init()) return false;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    s_current = this;
    return true;
}

void AdsLoadingLayer::onEnter() {
    AdLoadingLayerBase::onEnter();
    scheduleUpdate();
    kids::AdsService::get().pause(kids::AdKind::Banner);
}

void AdsLoadingLayer::onExit() {
    unscheduleUpdate();
    // Drops the completion however the layer leaves; finishTask takes its copy before removal.
    s_completion = nullptr;
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        running->stopAllActionsByTag(kPendingShowTag);
    }
    kids::AdsService::get().resume(kids::AdKind::Banner);
    unsubscribe();
    // The layer may outlive its exit through other references, so the pointer is cleared here as
    // well as in the destructor.
    if (s_current == this) s_current = nullptr;
    AdLoadingLayerBase::onExit();
}

void AdsLoadingLayer::requestAd(kids::AdKind kind) {
    engine::log("AdsLoadingLayer: requesting ad %d", static_cast<int>(kind));
    m_kind = kind;
    m_requestSeconds = wallSeconds();
    m_accepted = false;
    m_mayEnd = false;
    m_adOnScreen = false;
    m_waitFinished = false;
    // Subscribing and resetting the flags come before show, so an event raised during that call is
    // heard and its end or on-screen flag isn't wiped.
    subscribe(kind);
    if (isRunning()) scheduleUpdate();
    m_accepted = kids::AdsService::get().show(kind);
}

void AdsLoadingLayer::onAdLoaded(kids::AdKind kind) {
    // Retries only if the earlier show was refused; once one is accepted, later loads don't ask
    // again.
    if (!m_accepted) m_accepted = kids::AdsService::get().show(kind);
}

// Only permits the end: update still holds the layer until kMinWaitSeconds have passed.
void AdsLoadingLayer::onAdLoadFailed(kids::AdKind) { m_mayEnd = true; }

void AdsLoadingLayer::showPicture(bool shown) {
    // Made when an ad first shows, not while the service answers (on the desktop a failure on
    // the next frame): the child never sees it flash over the game, and a hidden picture does
    // not hold a screen's worth of texture until the next scene's purge.
    if (shown && !m_picture) {
        m_picture = LoadingScene::createFullScreenPicture();
        addChild(m_picture);
    }
    if (m_picture) m_picture->setVisible(shown);
}

void AdsLoadingLayer::onAdExpanded(kids::AdKind) {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    m_mayEnd = true;
    m_adOnScreen = true;
    showPicture(true);
}

void AdsLoadingLayer::onAdCollapsed(kids::AdKind) {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    showPicture(false);
    if (m_waitFinished) finishTask();
    m_adOnScreen = false;
}

void AdsLoadingLayer::update(float) {
    // Wall time keeps counting while the director is paused, so time spent under an ad is
    // included.
    const int64_t elapsed = wallSeconds() - m_requestSeconds;
    const bool endedInTime = elapsed >= kMinWaitSeconds && m_mayEnd;
    const bool timedOut = elapsed >= kMaxWaitSeconds;
    if (!endedInTime && !timedOut) return;
    // An ad on screen is never cut off, even on time-out; the flag below passes the ending to
    // onAdCollapsed.
    if (!m_adOnScreen) finishTask();
    m_waitFinished = true;
}

void AdsLoadingLayer::finishTask() {
    unscheduleUpdate();
    if (m_finishing) return;
    m_finishing = true;
    runAction(engine::CallFunc::create([this] {
        // Removal may drop the last reference while this callback runs.
        engine::holdUntilPoolDrains(this);
        std::function<void()> done = s_completion;
        removeFromParentAndCleanup(true);
        if (done) done();
    }));
}
