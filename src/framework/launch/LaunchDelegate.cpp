/*
 * Carries an application through launch and through its moves to and from the background. Launch
 * first makes sure the director has a view, then derives the resolution values from that view's
 * frame, and only then creates the localisation object, which reads those values to choose
 * resource folders. Going to the background halts the director before the sound, and coming back
 * restarts the director and the music. The advertisement callbacks only write log lines.
 */
#include "framework/launch/LaunchDelegate.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/SoundEngine.h"
#include "framework/launch/Localization.h"
#include "framework/launch/Resolution.h"
#include "framework/scenes/KDGameControllerBase.h"

namespace kids {

bool LaunchDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already installed is kept, so a caller may set up its own before launching.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::GLView::create("CF"));
    }
    applyDesignResolution();
    director->setAnimationInterval(kFrameInterval);
    // Reads RESOLUTION_TYPE, so only after the resolution step.
    Localization::getInstance();
    KDGameControllerBase* controller = KDGameControllerBase::getInstance();
    // The setter receives the value just read, so it runs once at launch without changing the
    // switch.
    controller->setSoundState(controller->getSoundState());
    return true;
}

void LaunchDelegate::applyDesignResolution() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without a view the frame counts as 640 x 960, which gives scale 1 and no offset for a design
    // of that same size.
    const engine::Size frame = view ? view->getFrameSize() : engine::Size(640, 960);
    engine::Application* app = engine::Application::getInstance();
    const int platform = app ? static_cast<int>(app->getTargetPlatform()) : 0;
    // RESOLUTION_TYPE goes in with its value from before this step, because applyResolution
    // overwrites it just below.
    const ResolutionValues values =
        computeResolution(frame, initDesignSize(), isEnableHDDisplay(), platform, RESOLUTION_TYPE);
    applyResolution(values);
    if (view) {
        // This size is the frame divided by one common scale, so it has the frame's proportions
        // and both axes scale alike.
        view->setDesignResolutionSize(values.viewDesignSize.width, values.viewDesignSize.height,
                                      engine::ResolutionPolicy::NoBorder);
    }
}

void LaunchDelegate::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    engine::SoundEngine* sound = engine::SoundEngine::getInstance();
    sound->pauseBackgroundMusic();
    // Effects are stopped rather than paused, so returning to the foreground resumes the music
    // alone.
    sound->stopAllEffects();
    engine::NotificationCenter::getInstance()->postNotification(kNotifyGLViewWillLoseFocus);
}

void LaunchDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    engine::SoundEngine::getInstance()->resumeBackgroundMusic();
}

// These handlers are virtual and change no state, so a derived game can replace any of them
// without calling the base.
void LaunchDelegate::onBannerAdLoaded() { engine::log("banner ads load successfully!"); }
void LaunchDelegate::onBannerAdLoadFailed() { engine::log("banner ads load failed!"); }
void LaunchDelegate::onBannerAdClicked() { engine::log("on banner ads clicked "); }
void LaunchDelegate::onBannerAdDismiss() { engine::log("on banner ads dismiss"); }
void LaunchDelegate::onInterstitialAdLoaded() { engine::log("interstitial ads load successfully!"); }
void LaunchDelegate::onInterstitialAdLoadFailed() { engine::log("Interstitial ads load failed!"); }
void LaunchDelegate::onInterstitialAdDismiss() { engine::log("interstitial dismissed"); }
void LaunchDelegate::onInterstitialAdShown() { engine::log("interstitial ads is showing!"); }

} // namespace kids
