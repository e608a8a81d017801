#pragma once
// FileUtils: where resources are found and the one place the engine touches files.
//
//   --- search ---   resource root, ordered search paths, fullPathForFilename
//   --- reading ---  whole files as bytes or text, existence checks
//   --- writing ---  the writable folder, whole-file writes, folders
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // --- search ---
    /// The folder every relative search path is taken from; always searched last on its own.
    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return m_root; }
    /// Replaces the list. Relative entries are under the resource root; absolute ones stand as they are.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    /// The entries as given (each ending in "/").
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    /// The first existing file of that name along the search paths, then in the root.
    /// Absolute names are returned as they are. Empty when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);

    // --- reading ---
    /// The most getDataFromFile reads: more than any picture, sound or font of the game.
    static constexpr size_t kMaxReadBytes = 64u * 1024 * 1024;
    /// How a whole-file read ended. Only regular files are read: a FIFO, socket, device or
    /// folder that a user put at a path could block the game or feed it without end.
    struct ReadResult {
        enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
        Status status = Status::Read;
        int error = 0; ///< errno for Missing and Failed
        explicit operator bool() const { return status == Status::Read; }
        /// Why, in words for a log line: "it is a FIFO, not a regular file", "it is larger than ...".
        std::string describe(size_t maxBytes) const;
    };
    /// Reads the whole regular file at `path` (no search) into `out`, at most `maxBytes`. Opened
    /// without blocking and checked once open, so nothing can be swapped in between.
    /// `followLink` false refuses a link at the name itself (ELOOP).
    static ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                                      bool followLink = true);
    /// Names are resolved through fullPathForFilename. Empty when missing or unreadable; a file
    /// that is not a regular one, or larger than kMaxReadBytes, also costs one log line.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    /// Found through the search paths (or absolute and present); regular files only.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;

    // --- writing ---
    /// The folder for settings and saved files, ending in "/". Default: the user's
    /// configuration folder ($XDG_CONFIG_HOME or ~/.config) + "/salon/"; with neither
    /// set, a private folder (0700) made once for this run.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    /// Creates the folder and its missing parents (new ones get `mode`). True when it exists afterwards.
    bool createDirectory(const std::string& path, mode_t mode = 0755) const;
    /// Writes to a temporary file beside `fullPath`, then renames it over: readers see the old
    /// or the new contents, never a half-written file. False (and one log line) on failure.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    /// Removes the temporary files that writes to `fullPath` by processes now gone (killed half
    /// way) left beside it, and this process's own.
    void removeLeftoversOf(const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    /// Forgets the resolved names and the folder listings (done on every search-path change,
    /// and needed after files are added to a content folder by other means than this class).
    void purgeCachedEntries();
    /// Back to the start state (between tests).
    void reset();

private:
    FileUtils();
    static std::string withSlash(const std::string& path);
    /// Whether the folder's listing (made the first time it is asked) holds that file: one
    /// listing per folder instead of a file-system call per search path and name, which on
    /// the web goes through JavaScript.
    bool isListedFile(const std::string& path) const;
    /// Drops what is known of the file's folder, after it is written or removed here.
    void forgetFolderOf(const std::string& fullPath) const;

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_cache;
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> m_listings;
};

} // namespace engine
