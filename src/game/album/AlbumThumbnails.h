// AlbumThumbnails: small pictures of the album's pictures, decoded scaled down
// by the JPEG decoder and kept as small JPEG files in a cache folder, so the
// next opening reads a few kilobytes instead of a whole picture. A thumbnail
// older than its picture is made again. Where the cache folder cannot be
// written the thumbnails are kept in memory (encoded) for as long as the album
// lives.
#pragma once
#include "game/album/AlbumPictures.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Image;
}

class AlbumThumbnails {
public:
    /// A thumbnail fills the fit of its picture into this box (in pixels).
    static constexpr int kBoxWidth = 160;
    static constexpr int kBoxHeight = 240;

    /// An empty folder keeps every thumbnail in memory. The folder (and its parents) is made
    /// when missing; when that fails the thumbnails are kept in memory, with one log line.
    explicit AlbumThumbnails(const std::string& folder);

    /// The picture's thumbnail into `image`: the kept one when it is at least as new as the
    /// picture, else made from the picture and kept. False (and one log line) when the
    /// picture does not decode; the picture itself is never touched.
    bool load(const AlbumPicture& picture, engine::Image& image);
    /// Makes and keeps the thumbnail when there is no fresh one, without decoding a kept one.
    bool prepare(const AlbumPicture& picture);
    /// Drops the kept thumbnail of a deleted picture.
    void forget(const AlbumPicture& picture);

    bool isInMemory() const { return m_inMemory; }
    /// The cache file for a picture (one per picture path, so two albums never share one).
    std::string cachePath(const AlbumPicture& picture) const;

private:
    struct Kept {
        int64_t modified = 0;
        std::vector<uint8_t> bytes;
    };

    bool isFresh(const AlbumPicture& picture) const;
    bool makeFromPicture(const AlbumPicture& picture, engine::Image& image);
    void keep(const AlbumPicture& picture, const std::vector<uint8_t>& encoded);
    void fallBackToMemory(const char* why);

    std::string m_folder;
    bool m_inMemory = false;
    std::unordered_map<std::string, Kept> m_memory;
};
