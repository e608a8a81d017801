#pragma once
#include "engine/core/Application.h"
#include "engine/math/Size.h"

namespace kids {

/// The framework's application delegate: design resolution, frame interval,
/// base search folders and the stored sound switch. The game derives from it.
class LaunchDelegate : public engine::ApplicationDelegate {
public:
    ~LaunchDelegate() override = default;

    /// The framework's part of launching (view, resolution, interval, folders, sound).
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, pauses music and effects, posts "NotifyGLViewWillLoseFocus".
    void applicationDidEnterBackground() override;
    /// Resumes the engine and the music.
    void applicationWillEnterForeground() override;

    virtual engine::Size initDesignSize() = 0;
    virtual bool isEnableHDDisplay() = 0;

    virtual void onBannerAdLoaded();
    virtual void onBannerAdLoadFailed();
    virtual void onBannerAdClicked();
    virtual void onBannerAdDismiss();
    virtual void onInterstitialAdLoaded();
    virtual void onInterstitialAdLoadFailed();
    virtual void onInterstitialAdDismiss();
    virtual void onInterstitialAdShown();

    static constexpr const char* kNotifyGLViewWillLoseFocus = "NotifyGLViewWillLoseFocus";
    static constexpr double kFrameInterval = 1.0 / 60.0;

protected:
    /// The resolution step: reads the frame, writes the resolution values and the view's design size.
    void applyDesignResolution();
};

} // namespace kids
