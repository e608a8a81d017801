#pragma once
#include "framework/launch/LaunchDelegate.h"

#include <string>
#include <vector>

/// The game's application delegate: 640 x 960 design, normal resources only.
class SalonLaunchDelegate : public kids::LaunchDelegate {
public:
    SalonLaunchDelegate() = default;

    /// Search folders, ads, the loading scene, then the component table.
    bool applicationDidFinishLaunching() override;
    /// Adds the ads-loading overlay request to the framework's resume.
    void applicationWillEnterForeground() override;

    engine::Size initDesignSize() override { return engine::Size(640, 960); }
    bool isEnableHDDisplay() override { return false; }

    /// The 44 content folders, in search order.
    static const std::vector<std::string>& contentFolders();
    static constexpr const char* kAudioFolder = "audio";
    static constexpr const char* kComponentTable = "componet.csv";
    /// Drawn by every label for the characters the game's font lacks (Chinese, Japanese).
    static constexpr const char* kFallbackFont = "fonts/DroidSansFallbackFull.ttf";
};
