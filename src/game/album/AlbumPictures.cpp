#include "game/album/AlbumPictures.h"

#include "engine/base/Log.h"
#include "framework/util/FileUtility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

/// Reads a run of digits at `at`, before `end`; false when there is none or it is too long for a time.
bool readNumber(const std::string& text, size_t end, size_t& at, int64_t& value) {
    constexpr size_t kMaxDigits = 18;
    const size_t start = at;
    value = 0;
    while (at < end && text[at] >= '0' && text[at] <= '9' && at - start < kMaxDigits) {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at > start && (at >= end || text[at] < '0' || text[at] > '9');
}

} // namespace

bool AlbumPictures::parseName(const std::string& name, int64_t& milliseconds, int& counter) {
    // Read in place: an album of thousands is listed whenever its folder changed.
    static const std::string kSuffix = ".jpg";
    if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return false;
    }
    const size_t end = name.size() - kSuffix.size();
    size_t at = 0;
    if (!readNumber(name, end, at, milliseconds)) return false;
    counter = 0;
    if (at == end) return true;
    // The counter of a taken name: "-N", "_N" or " (N)".
    int64_t number = 0;
    if (name[at] == '-' || name[at] == '_') {
        ++at;
        if (!readNumber(name, end, at, number) || at != end) return false;
    } else if (name.compare(at, 2, " (") == 0) {
        at += 2;
        if (!readNumber(name, end, at, number) || at + 1 != end || name[at] != ')') return false;
    } else {
        return false;
    }
    if (number <= 0 || number > 1000000) return false;
    counter = static_cast<int>(number);
    return true;
}

std::vector<AlbumPicture> AlbumPictures::list(const std::string& folder) {
    std::vector<AlbumPicture> pictures;
    std::vector<std::string> names;
    int error = 0;
    // A folder or a link wearing one of our names is not a picture we saved.
    if (!kids::FileUtility::listDirectory(folder, names, &error, true)) {
        if (error != ENOENT) {
            engine::log("Album: cannot read the album folder %s: %s", folder.c_str(), std::strerror(error));
        }
        return pictures;
    }
    // Sorted by small keys, the pictures moved once into their order: an album of thousands is
    // listed whenever its folder changed.
    struct Key {
        int64_t milliseconds;
        int counter;
        uint32_t index;
    };
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        Key key{0, 0, static_cast<uint32_t>(i)};
        if (parseName(names[i], key.milliseconds, key.counter)) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), [&names](const Key& a, const Key& b) {
        if (a.milliseconds != b.milliseconds) return a.milliseconds > b.milliseconds;
        if (a.counter != b.counter) return a.counter > b.counter;
        return names[a.index] < names[b.index];
    });
    pictures.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        AlbumPicture& picture = pictures[i];
        picture.milliseconds = keys[i].milliseconds;
        picture.counter = keys[i].counter;
        kids::FileUtility::get_file_path(folder, names[keys[i].index], picture.path);
        picture.name = std::move(names[keys[i].index]);
    }
    return pictures;
}
