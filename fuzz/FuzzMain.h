#pragma once
// What every harness shares: a quiet log, and scratch files of this process removed at exit.
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace salonfuzz {

inline std::vector<std::string>& scratchFiles() {
    static std::vector<std::string> files;
    return files;
}

/// A file name of this process's own under $TMPDIR (or /tmp).
inline std::string scratchFile(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/salon-fuzz-" + std::to_string(getpid()) + "-" + name;
    if (scratchFiles().empty()) {
        std::atexit([] {
            for (const std::string& f : scratchFiles()) std::remove(f.c_str());
        });
    }
    scratchFiles().push_back(path);
    return path;
}

/// Millions of log lines would be all the fuzzer does.
inline void quietLog() {
    engine::setLogSink([](const std::string&) {});
    engine::setAssertHandler([](const char*, const char*, const char*, int) {});
}

/// A broken property is a finding: stop so libFuzzer keeps the input.
inline void check(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "property broken: %s\n", problem.c_str());
        std::abort();
    }
}

} // namespace salonfuzz
