// AlbumPictures: which files of the album folder are the game's own saved
// pictures, newest first. The share screen names a picture by the time in
// milliseconds ("1766650000123.jpg"); when that name is taken the save adds a
// counter ("1766650000123-1.jpg"). Everything else in the folder (other
// programs' files, half-written temporary files) is not ours and is left alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct AlbumPicture {
    std::string path; ///< folder + "/" + name
    std::string name;
    int64_t milliseconds = 0;
    int counter = 0; ///< 0 for the plain name
};

class AlbumPictures {
public:
    /// Whether the name is one the game's saves give; fills the time and the counter.
    static bool parseName(const std::string& name, int64_t& milliseconds, int& counter);

    /// The game's pictures in the folder, newest first (later time, then higher counter).
    /// A missing folder is an empty album. An unreadable one is an empty album too, with one log line.
    static std::vector<AlbumPicture> list(const std::string& folder);
};
