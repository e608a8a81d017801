/*
 * Runs each libFuzzer input through the CSV checks, silencing the log and choosing one scratch
 * path on the first call.
 */
#include "FuzzMain.h"
#include "csv/CsvTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = (salonfuzz::quietLog(), salonfuzz::scratchFile("componet.csv"));
    salonfuzz::check(salonfuzz::runCsvInput(std::string(reinterpret_cast<const char*>(data), size), scratch));
    return 0;
}
