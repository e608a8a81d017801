/*
 * Runs each libFuzzer input through the script checks and aborts when one fails.
 */
#include "FuzzMain.h"
#include "script/ScriptTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    salonfuzz::check(salonfuzz::runScriptInput(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
