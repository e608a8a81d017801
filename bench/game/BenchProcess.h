// What the game benchmarks ask of their process: its resident memory and where the
// generated content lies.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace benchprocess {

inline long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// $SALON_RESOURCES, else <build>/resources beside the <build>/bench the program is built into.
inline std::string resourcesFolder() {
    if (const char* env = std::getenv("SALON_RESOURCES")) return env;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string exe = n > 0 ? std::string(path, size_t(n)) : std::string("./salon_bench");
    return exe.substr(0, exe.rfind('/') + 1) + "../resources";
}

} // namespace benchprocess
