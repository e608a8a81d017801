/*
 * Gives each album picture a small JPEG copy and decides when a kept copy still serves. load and
 * prepare both ask isFresh first and otherwise go to makeFromPicture, which decodes the picture
 * scaled down, encodes it and passes it to keep. Copies are files in the cache folder until
 * m_inMemory is set; from then on they are looked up and stored in m_memory alone, and nothing
 * here sets it back.
 */
#include "game/album/AlbumThumbnails.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "framework/util/FileUtility.h"

#include <cinttypes>
#include <cstdio>
#include <sys/stat.h>

namespace {

/// FNV-1a: a stable name for a path, the same in every run.
uint64_t pathHash(const std::string& path) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : path) {
        // XOR before multiply is what makes this FNV-1a; another order or constant would rename
        // every cache file, and the ones already kept would not be found.
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// lstat looks at the link itself, where stat would follow it and S_ISLNK could not be true. A
// folder that does not exist yet fails lstat and goes on to createDirectory.
AlbumThumbnails::AlbumThumbnails(const std::string& folder) : m_folder(folder) {
    if (m_folder.empty()) {
        m_inMemory = true;
        engine::log("Album: no cache folder; thumbnails are kept in memory");
    } else if (struct stat st{}; ::lstat(m_folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Refused like a link at the album's name: what it points at is no one's to write.
        fallBackToMemory("is a symbolic link");
    } else if (!engine::FileUtils::getInstance()->createDirectory(m_folder)) {
        fallBackToMemory("cannot be made");
    }
}

void AlbumThumbnails::fallBackToMemory(const char* why) {
    // Only the first reason is logged.
    if (m_inMemory) return;
    m_inMemory = true;
    engine::log("Album: thumbnails are kept in memory: the cache folder %s %s", m_folder.c_str(), why);
}

std::string AlbumThumbnails::cachePath(const AlbumPicture& picture) const {
    // 16 hex digits, ".jpg" and the terminator take 21 bytes, so the name is not cut.
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".jpg", pathHash(picture.path));
    std::string path;
    kids::FileUtility::get_file_path(m_folder, name, path);
    return path;
}

bool AlbumThumbnails::isFresh(const AlbumPicture& picture) const {
    const int64_t pictureTime = kids::FileUtility::modificationTime(picture.path);
    if (m_inMemory) {
        const auto kept = m_memory.find(picture.path);
        return kept != m_memory.end() && kept->second.modified >= pictureTime;
    }
    const int64_t thumbTime = kids::FileUtility::modificationTime(cachePath(picture));
    // Equal times count as fresh. Zero is ruled out first, or a picture whose time also reads 0
    // would pass as 0 >= 0.
    return thumbTime != 0 && thumbTime >= pictureTime;
}

bool AlbumThumbnails::load(const AlbumPicture& picture, engine::Image& image) {
    if (isFresh(picture)) {
        bool decoded = false;
        if (m_inMemory) {
            // isFresh has just found this entry, so the lookup adds none.
            const std::vector<uint8_t>& bytes = m_memory[picture.path].bytes;
            decoded = image.initWithImageData(bytes.data(), bytes.size());
        } else {
            const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(cachePath(picture));
            decoded = image.initWithImageData(bytes.data(), bytes.size());
        }
        // A damaged cache file is simply made again.
        if (decoded) return true;
    }
    return makeFromPicture(picture, image);
}

bool AlbumThumbnails::prepare(const AlbumPicture& picture) {
    if (isFresh(picture)) return true;
    engine::Image image;
    return makeFromPicture(picture, image);
}

bool AlbumThumbnails::makeFromPicture(const AlbumPicture& picture, engine::Image& image) {
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(picture.path);
    if (!image.initWithJpegDataScaled(bytes.data(), bytes.size(), kBoxWidth, kBoxHeight)) {
        engine::log("Album: %s is not a picture I can decode; it is left out", picture.path.c_str());
        return false;
    }
    std::vector<uint8_t> encoded;
    // When encoding fails the image is still good for the caller; nothing is kept, and the next
    // request starts from the picture again.
    if (image.encode(true, encoded)) keep(picture, encoded);
    return true;
}

void AlbumThumbnails::keep(const AlbumPicture& picture, const std::vector<uint8_t>& encoded) {
    // Not flushed: a thumbnail lost in a crash is only made again, and flushing each one would
    // make filling a large album wait on the disk.
    if (!m_inMemory && !kids::FileUtility::writeCacheFile(encoded, cachePath(picture))) {
        fallBackToMemory("cannot be written");
    }
    // Not an else: a failed write above has just switched to memory, and this same thumbnail must
    // land there.
    if (m_inMemory) {
        // The picture's own time is stored, so the entry goes stale once the picture's time moves
        // past it.
        m_memory[picture.path] = Kept{kids::FileUtility::modificationTime(picture.path), encoded};
    }
}

void AlbumThumbnails::forget(const AlbumPicture& picture) {
    m_memory.erase(picture.path);
    // Also a file kept before the cache became unwritable.
    if (!m_folder.empty()) kids::FileUtility::removeFile(cachePath(picture));
}
