// The `salon` program: the desktop window, or with --headless the scripted run.
#include "engine/files/FileUtils.h"
#include "framework/bridge/AdsService.h"
#include "game/scenes/ShareScene.h"
#include "platform/HostOptions.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/LogFile.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/shell/DesktopSystemFunctions.h"

#include <csignal>
#include <cstdio>

namespace {

// Where a parent finds what the game keeps, as this run would use it (options included).
void printFolders(const platform::HostOptions& options) {
    const std::string settings = engine::FileUtils::getInstance()->getWritablePath();
    const std::string pictures = options.storage.empty() ? shell::picturesFolder() : options.storage;
    std::printf(
        "\nfolders:\n"
        "  saved pictures  %s/%s\n"
        "  settings        %s (headless: a fresh folder unless --settings DIR)\n"
        "  log             %s\n"
        "  thumbnails      %s/thumbs\n"
        "  content         %s\n",
        pictures.empty() ? "(none: set HOME)" : pictures.c_str(), ShareScene::kAlbum, settings.c_str(),
        (platform::stateFolder(settings) + "salon.log").c_str(),
        shell::DesktopSystemFunctions(options.storage, options.cache).getCacheFolder().c_str(),
        (options.resources.empty() ? platform::defaultResourceFolder() : options.resources).c_str());
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and the save say so) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::HostOptions options;
    std::string error;
    if (!platform::parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "salon: %s\n%s", error.c_str(), platform::kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(platform::kUsage, stdout);
        printFolders(options);
        return 0;
    }
    if (options.version) {
        std::printf("salon %s\n", SALON_VERSION);
        return 0;
    }

    shell::installDesktopSystemFunctions(options.storage, options.cache);
    shell::DesktopAdsService ads;
    kids::AdsService::install(&ads);
    const int status = options.headless ? platform::runHeadless(options) : platform::runDesktop(options);
    kids::AdsService::install(nullptr);
    return status;
}
