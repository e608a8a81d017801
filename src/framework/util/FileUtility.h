#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kids {

/// Files and folders of the device's file system. Paths are plain byte
/// strings; failures show in the results (the picture-saving calls also log why).
class FileUtility {
public:
    /// Creates one folder with permissions 0755 regardless of the process's
    /// file-creation mask; true when it was made or already existed. On false,
    /// errno holds the cause.
    static bool createDirectory(const std::string& path);
    static bool isFileExist(const std::string& path);
    /// Creates the file or empties it.
    static bool createFile(const std::string& path);
    /// The text before the last "/" when that lies at index 2 or later, else the whole path.
    static std::string getFileDirectory(const std::string& path);
    /// Removes a regular file, or everything inside a folder (the folder stays).
    /// Symbolic links are removed, never followed.
    static bool removeDir(const std::string& path);

    /// output = directory + "/" (unless it already ends with one) + name.
    static void get_file_path(const std::string& directory, const std::string& name, std::string& output);
    /// The path itself, not what a symbolic link points to.
    static bool is_dir(const std::string& path);
    static bool is_file(const std::string& path);

    /// The names in a folder (without "." and ".."), in no particular order. False when the
    /// folder cannot be opened; `error` (when given) then holds the reason (errno). With
    /// `regularFilesOnly`, only plain files (no folders, links or devices), told by what the
    /// listing itself says of each entry where it can, so a large folder costs no stat per name.
    static bool listDirectory(const std::string& path, std::vector<std::string>& names, int* error = nullptr,
                              bool regularFilesOnly = false);
    /// What one look at a folder tells of the names in it: adding, removing or renaming a name
    /// moves the folder's modification and change times, and another folder put in its place
    /// has another inode, so a listing read under one stamp holds while the folder keeps it.
    struct FolderStamp {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modified = 0; ///< nanoseconds since the epoch, as are the others
        int64_t changed = 0;
        int64_t size = 0;
        uint64_t links = 0;
        /// The wall clock when the stamp was taken.
        int64_t takenAt = 0;

        /// The same folder with the same names, whenever either stamp was taken.
        bool sameAs(const FolderStamp& other) const;
        /// Whether a listing read after this stamp holds for as long as the folder keeps it.
        /// Not while its last change is more recent than the coarsest timestamps go (two
        /// seconds on FAT): a name added within the same tick would leave both times as
        /// they are. A time in the future (a clock set back) is never settled either.
        bool isSettled() const;
    };
    /// How long a folder's last change must lie back before a listing of it can be trusted.
    static constexpr int64_t kSettleNanoseconds = 3000000000;
    /// False when there is no folder there; `error` (when given) then holds the reason (errno).
    static bool folderStamp(const std::string& path, FolderStamp& stamp, int* error = nullptr);

    /// Removes one regular file; anything else (a folder, a link) is left as it is.
    static bool removeFile(const std::string& path);
    /// The last change of a regular file's contents, in nanoseconds since the epoch; 0 when
    /// there is no such file.
    static int64_t modificationTime(const std::string& path);
    /// Replaces a file that can be made again (a cache entry): written under a temporary name
    /// beside it, then renamed over it, so a reader sees the old or the new whole file. Not
    /// flushed to the disk: after a crash the entry may be lost or empty, and is made again.
    static bool writeCacheFile(const std::vector<uint8_t>& bytes, const std::string& path);

    // --- pictures that must never be lost ---
    /// Writes bytes as a new file `name` into `folder` so that the file is there whole
    /// or not at all: a temporary file, flushed to the disk, moved to its name without
    /// ever replacing a file, then the folder flushed. When `name` is taken,
    /// "stem-1.ext", "stem-2.ext"... is used instead. The folder is created (mode 0755;
    /// its parent must exist) and refused when it is a symbolic link or not a folder.
    /// The name written, or empty and one log line naming the path and the cause
    /// (nothing stays behind).
    static std::string writeNewFileAtomically(const std::string& folder, const std::string& name,
                                              const std::vector<uint8_t>& bytes);
    /// Removes the hidden parts that killed saves left in `folder` (their process gone), as
    /// every save does first; a missing folder, or a link, is left alone.
    static void removeLeftoverParts(const std::string& folder);
};

} // namespace kids
