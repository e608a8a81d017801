#pragma once
// One fuzz input as the settings file: read it, write it back, read that again. Every value
// read the first time must read the same the second time. Returns "" when that held,
// otherwise what broke.
#include "engine/core/UserDefault.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace salonfuzz {

namespace detail {
struct SettingsSnapshot {
    std::vector<std::string> values;
    bool operator==(const SettingsSnapshot& o) const { return values == o.values; }
};

inline SettingsSnapshot readEvery(const std::set<std::string>& keys) {
    engine::UserDefault* s = engine::UserDefault::getInstance();
    SettingsSnapshot snap;
    for (const std::string& key : keys) {
        snap.values.push_back(std::to_string(s->getBoolForKey(key, true)) + "|" +
                              std::to_string(s->getIntegerForKey(key, -7)) + "|" +
                              std::to_string(s->getDoubleForKey(key, -7.5)) + "|" +
                              std::to_string(s->getFloatForKey(key, -7.5f)) + "|" + s->getStringForKey(key, "?"));
    }
    return snap;
}
} // namespace detail

/// `file` is a scratch file (overwritten).
inline std::string runSettingsInput(const std::string& text, const std::string& file) {
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        return "";
    }
    // The keys the file may hold: the text between the first two tabs of each line, with
    // and without escapes undone, and the game's own key.
    std::set<std::string> keys = {"music_state", ""};
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        const size_t t1 = line.find('\t');
        if (t1 != std::string::npos) {
            const size_t t2 = line.find('\t', t1 + 1);
            std::string raw = line.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1);
            keys.insert(raw);
            std::string plain;
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\\' && i + 1 < raw.size()) {
                    const char e = raw[++i];
                    plain += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                } else {
                    plain += raw[i];
                }
            }
            keys.insert(plain);
        }
        begin = end + 1;
    }

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    engine::UserDefault::setFilePath(file);
    const detail::SettingsSnapshot first = detail::readEvery(keys);
    std::string problem;
    // Writing back replaces the input with what was understood of it; reading that must agree.
    if (settings->flush()) {
        engine::UserDefault::setFilePath(file);
        if (!(detail::readEvery(keys) == first)) problem = "a value read differently after being written back";
    }
    engine::UserDefault::setFilePath("");
    return problem;
}

} // namespace salonfuzz
