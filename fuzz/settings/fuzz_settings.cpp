#include "FuzzMain.h"
#include "settings/SettingsTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// A folder of its own: reading the settings looks through their folder for what killed writes
// left, and a file that is no settings is set aside beside them.
std::string scratchSettings() {
    salonfuzz::quietLog();
    static const std::string folder = salonfuzz::scratchFile("settings");
    ::mkdir(folder.c_str(), 0700);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder + "/settings.txt";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = scratchSettings();
    salonfuzz::check(salonfuzz::runSettingsInput(std::string(reinterpret_cast<const char*>(data), size), scratch));
    return 0;
}
