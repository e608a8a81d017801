// The `salon` program: the desktop window, or with --headless the scripted run.
#include "framework/bridge/AdsService.h"
#include "platform/HostOptions.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/shell/DesktopSystemFunctions.h"

#include <csignal>
#include <cstdio>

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
