#pragma once
#include "engine/base/RefPtr.h"
#include "game/ads/AdLoadingLayerBase.h"

#include <cstdint>
#include <functional>

namespace engine {
class Action;
class Node;
} // namespace engine

/// The overlay that waits for a full-screen ad over the running scene, taking every
/// touch, until the ad failed, was shown and closed, or 5 whole seconds of wall-clock
/// time passed. Its loading picture shows only while an ad is on screen. At most one
/// exists at a time.
class AdsLoadingLayer : public AdLoadingLayerBase {
public:
    static constexpr int64_t kMinWaitSeconds = 0;
    static constexpr int64_t kMaxWaitSeconds = 5;

    /// On the next frame (unless a full-screen ad is already showing), adds an
    /// overlay to parent (the running scene when null) at zOrder, if none exists,
    /// and requests a cross-promotion (true) or interstitial (false) ad on it.
    static void showLoading(bool crossPromotion, engine::Node* parent, int zOrder);
    /// The overlay now, or null.
    static AdsLoadingLayer* getCurrent();
    /// Run once the overlay has gone (empty in this game).
    static std::function<void()> s_completion;

    static AdsLoadingLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void requestAd(kids::AdKind kind);
    kids::AdKind getRequestedKind() const { return m_kind; }
    bool isWaitFinished() const { return m_waitFinished; }
    bool isAdOnScreen() const { return m_adOnScreen; }
    /// The loading picture over the game while an ad is up; null until an ad first shows.
    engine::Node* getPicture() const { return m_picture; }

    void onAdLoaded(kids::AdKind kind) override;
    void onAdLoadFailed(kids::AdKind kind) override;
    void onAdExpanded(kids::AdKind kind) override;
    void onAdCollapsed(kids::AdKind kind) override;

protected:
    friend struct engine::Creation;
    AdsLoadingLayer() = default;
    ~AdsLoadingLayer() override;

    /// Stops the time check and removes the overlay on the next frame.
    void finishTask();
    void showPicture(bool shown);

    kids::AdKind m_kind = kids::AdKind::Interstitial;
    int64_t m_requestSeconds = 0;
    bool m_accepted = false;
    bool m_mayEnd = false;
    bool m_adOnScreen = false;
    bool m_waitFinished = false;
    bool m_finishing = false;
    /// The loading picture, a child of the layer once made.
    engine::Node* m_picture = nullptr;
};
