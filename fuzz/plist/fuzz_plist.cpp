/*
 * Runs each libFuzzer input through the property-list checks, with the log silenced once on the
 * first call.
 */
#include "FuzzMain.h"
#include "plist/PlistTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (salonfuzz::quietLog(), true);
    (void)quiet;
    salonfuzz::check(salonfuzz::runPlistInput(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
