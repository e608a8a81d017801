/*
 * Runs each libFuzzer input through the settings round trip, reusing one scratch file whose path
 * is chosen on the first call.
 */
#include "FuzzMain.h"
#include "settings/SettingsTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = (salonfuzz::quietLog(), salonfuzz::scratchFile("settings.txt"));
    salonfuzz::check(salonfuzz::runSettingsInput(std::string(reinterpret_cast<const char*>(data), size), scratch));
    return 0;
}
