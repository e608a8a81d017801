/*
 * Finds the pictures in a folder by their file names and lists them newest first. list reads the
 * folder, lets parseName take the time and counter out of each name, skips names that do not fit
 * and entries that are not files, and sorts the rest by those numbers.
 */
#include "game/album/AlbumPictures.h"

#include "engine/base/Log.h"
#include "framework/util/FileUtility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

/// Reads a run of digits at `at`; false when there is none or it is too long for a time.
bool readNumber(const std::string& text, size_t& at, int64_t& value) {
    constexpr size_t kMaxDigits = 18;
    const size_t start = at;
    value = 0;
    // Eighteen digits always fit in an int64_t, so value cannot overflow.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < kMaxDigits) {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    // Fails when a digit follows the run, so a 19-digit number is refused rather than cut short.
    return at > start && (at >= text.size() || text[at] < '0' || text[at] > '9');
}

} // namespace

bool AlbumPictures::parseName(const std::string& name, int64_t& milliseconds, int& counter) {
    static const std::string kSuffix = ".jpg";
    if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return false;
    }
    const std::string stem = name.substr(0, name.size() - kSuffix.size());
    size_t at = 0;
    if (!readNumber(stem, at, milliseconds)) return false;
    counter = 0;
    if (at == stem.size()) return true;
    // The counter of a taken name: "-N", "_N" or " (N)".
    int64_t number = 0;
    if (stem[at] == '-' || stem[at] == '_') {
        ++at;
        if (!readNumber(stem, at, number) || at != stem.size()) return false;
    } else if (stem.compare(at, 2, " (") == 0) {
        at += 2;
        // The rest after the number must be exactly ")", so "12 (3).jpg" gives counter 3 and "12
        // (3)x.jpg" is refused.
        if (!readNumber(stem, at, number) || stem.compare(at, std::string::npos, ")") != 0) return false;
    } else {
        return false;
    }
    // Zero is refused, leaving counter 0 for names without one; the upper limit keeps the cast to
    // int exact.
    if (number <= 0 || number > 1000000) return false;
    counter = static_cast<int>(number);
    return true;
}

std::vector<AlbumPicture> AlbumPictures::list(const std::string& folder) {
    std::vector<AlbumPicture> pictures;
    std::vector<std::string> names;
    int error = 0;
    if (!kids::FileUtility::listDirectory(folder, names, &error)) {
        // A folder that does not exist yet is simply an empty album and is not logged.
        if (error != ENOENT) {
            engine::log("Album: cannot read the album folder %s: %s", folder.c_str(), std::strerror(error));
        }
        return pictures;
    }
    for (const std::string& name : names) {
        AlbumPicture picture;
        if (!parseName(name, picture.milliseconds, picture.counter)) continue;
        std::string path;
        kids::FileUtility::get_file_path(folder, name, path);
        // A folder or a link wearing one of our names is not a picture we saved.
        if (!kids::FileUtility::is_file(path)) continue;
        picture.path = path;
        picture.name = name;
        pictures.push_back(std::move(picture));
    }
    std::sort(pictures.begin(), pictures.end(), [](const AlbumPicture& a, const AlbumPicture& b) {
        if (a.milliseconds != b.milliseconds) return a.milliseconds > b.milliseconds;
        if (a.counter != b.counter) return a.counter > b.counter;
        // Names such as "12-1.jpg" and "12_1.jpg" have equal numbers, so the name settles their
        // order.
        return a.name < b.name;
    });
    return pictures;
}
