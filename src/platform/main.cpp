// The `salon` program: the desktop window, or with --headless the scripted run.
#include "engine/core/Application.h"
#include "platform/HostOptions.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/shell/DesktopSystemFunctions.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    platform::HostOptions options;
    std::string error;
    if (!platform::parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr,
                     "salon: %s\n"
                     "usage: salon [--frame WxH] [--lang CODE] [--resources DIR] [--storage DIR] [--cache DIR]\n"
                     "             [--verbose]\n"
                     "       salon --headless --script FILE [--shots DIR] [--storage DIR] [--cache DIR]\n"
                     "                [--resources DIR] [--settings DIR]\n",
                     error.c_str());
        return 2;
    }

    shell::installDesktopSystemFunctions(options.storage, options.cache);
    shell::DesktopAdsService ads;
    shell::AdsService::install(&ads);

    engine::Application app{std::unique_ptr<engine::ApplicationDelegate>(engine::createApplicationDelegate())};
    const int status = options.headless ? platform::runHeadless(app, options) : platform::runDesktop(app, options);
    shell::AdsService::install(nullptr);
    return status;
}
