#pragma once
// One fuzz input through the comma-separated reader and the salon component table built on it.
// Returns "" when every property held, otherwise what broke. Shared by the libFuzzer harness
// and the corpus replay test of the regular build.
#include "engine/base/AutoreleasePool.h"
#include "framework/tables/CSVParse.h"
#include "framework/tables/KDCSVManager4Salon.h"

#include <cstdio>
#include <string>

namespace salonfuzz {

/// `scratchFile` is a file name the table may be written to (it is overwritten).
inline std::string runCsvInput(const std::string& text, const std::string& scratchFile) {
    kids::CSVParse parser(",");
    parser.parseText(text);

    // One row per line feed, the last line counting even without its line end.
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    if (parser.getRows() != lines) return "row count differs from the line count";

    const unsigned rows = parser.getRows();
    for (unsigned r = 0; r < rows; ++r) {
        const unsigned cols = parser.getCols(r);
        size_t bytes = 0;
        for (unsigned c = 0; c < cols; ++c) bytes += parser.getData(r, c).size();
        if (bytes > text.size()) return "a row holds more text than the file";
        if (!parser.getData(r, cols).empty()) return "a cell past the row's end is not empty";
        if (r == 0 && cols > 0 && parser.findColsData(0, parser.getData(0, 0)) != 0)
            return "header lookup misses cell 0";
    }
    if (!parser.getData(rows, 0).empty() || parser.getCols(rows) != 0) return "a row past the end is not empty";
    if (parser.findColsData(rows, "x") != -1) return "a header lookup past the end found something";

    // Several separators at once cut at every one of them.
    kids::CSVParse multi(",;\t");
    multi.parseText(text);
    if (multi.getRows() != lines) return "row count differs with several separators";

    // The table over the same bytes: every full row can be looked up again.
    if (FILE* f = std::fopen(scratchFile.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::string problem;
        {
            kids::KDCSVManager4Salon table(scratchFile);
            for (unsigned r = 0; r < rows && problem.empty(); ++r) {
                if (parser.getCols(r) < 10) continue;
                // The lookup takes C strings: a name with a zero byte in it cannot be asked for.
                if (parser.getData(r, 1).find('\0') != std::string::npos ||
                    parser.getData(r, 2).find('\0') != std::string::npos)
                    continue;
                const auto* list = table.getInfo(parser.getData(r, 1).c_str(), parser.getData(r, 2).c_str());
                if (!list || list->empty()) problem = "a full row cannot be looked up by its type and name";
            }
        }
        engine::AutoreleasePool::getInstance().clear();
        if (!problem.empty()) return problem;
    }
    return "";
}

} // namespace salonfuzz
