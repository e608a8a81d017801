#pragma once
// The seed corpus and the regression inputs of one harness, for the replay tests of the
// regular build: every file under fuzz/<name>/corpus and fuzz/<name>/regressions.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace salonfuzz {

inline std::filesystem::path fuzzFolder() { return std::filesystem::path(__FILE__).parent_path(); }

/// Sorted, so a failure names the same file on every run. Hidden files are skipped.
inline std::vector<std::filesystem::path> replayFiles(const std::string& harness) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path dir = fuzzFolder() / harness / kind;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace salonfuzz
