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
        std::fprintf(stderr,
                     "salon: %s\n"
                     "usage: salon [--frame WxH] [--lang CODE] [--resources DIR] [--storage DIR] [--cache DIR]\n"
                     "             [--verbose]\n"
                     "       salon --headless --script FILE [--shots DIR] [--storage DIR] [--cache DIR]\n"
                     "                [--resources DIR] [--settings DIR] [--frame WxH] [--lang CODE]\n",
                     error.c_str());
        return 2;
    }

    shell::installDesktopSystemFunctions(options.storage, options.cache);
    shell::DesktopAdsService ads;
    kids::AdsService::install(&ads);
    const int status = options.headless ? platform::runHeadless(options) : platform::runDesktop(options);
    kids::AdsService::install(nullptr);
    return status;
}
