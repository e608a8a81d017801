/*
 * Works out where the desktop build keeps pictures and cache files, and serves those folders to
 * the game through the bridge. Environment variables and user-dirs.dirs are read when a
 * DesktopSystemFunctions is constructed without explicit folders; the results then stay fixed for
 * that object's life. The storage folder is looked for on disk, and created if missing, only when
 * getStorageRoot() is called. installDesktopSystemFunctions() owns the one installed instance.
 */
#include "platform/shell/DesktopSystemFunctions.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace shell {

namespace {

// Far more than any real user-dirs.dirs (a few hundred bytes).
constexpr off_t kMaxUserDirsBytes = 64 * 1024;

// Stops at one character, so "/" stays the root while "/a//" becomes "/a"; an empty path stays
// empty.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The value of a user-dirs.dirs line `XDG_PICTURES_DIR="$HOME/Bilder"`, read the way
// xdg-user-dir's shell would: "$HOME/..." or an absolute path in double quotes, backslash
// escapes, the last assignment winning. Empty when the file names none.
std::string picturesFromUserDirs(const std::string& file, const std::string& home) {
    // Only a regular file is read: a FIFO or a device here must not hang the start (opened
    // without blocking, then looked at through the descriptor itself).
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat st {};
    std::string text;
    // The size is checked before the buffer is sized from it, so the limit also bounds the memory
    // used.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxUserDirsBytes) {
        text.resize(static_cast<size_t>(st.st_size));
        const ssize_t n = ::read(fd, text.data(), text.size());
        // Cuts the text to the bytes that arrived; a failed read leaves it empty, and then no
        // folder is found.
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    std::istringstream in(text);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing after blanks, so a line commented out with `#` doesn't
        // match.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value;
        bool closed = false;
        for (size_t i = start + key.size(); i < line.size(); ++i) {
            // The escaped character is taken as it is, so `\"` adds a quote instead of ending the
            // value.
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        // A skipped line leaves an earlier valid assignment in `found`.
        if (!closed) continue;
        // The character after $HOME must be a slash or nothing: with home "/home/a",
        // "$HOME/Bilder" gives "/home/a/Bilder", while "$HOMEX/b" matches neither branch and is
        // ignored.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found;
}

std::string userCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/salon";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.cache/salon";
    }
    return std::string();
}

} // namespace

std::string picturesFolder() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg) {
        return xdg;
    }
    const char* homeValue = std::getenv("HOME");
    // A relative HOME counts as unset, so neither the config folder nor the Pictures fallback is
    // built from it.
    const std::string home = homeValue && *homeValue == '/' ? homeValue : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder = config && *config == '/' ? config : home.empty() ? "" : home + "/.config";
    if (!configFolder.empty()) {
        const std::string named = picturesFromUserDirs(configFolder + "/user-dirs.dirs", home);
        if (!named.empty()) return named;
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

DesktopSystemFunctions::DesktopSystemFunctions(std::string storageRoot, std::string cacheFolder)
    : m_storageRoot(withoutTrailingSlash(storageRoot.empty() ? picturesFolder() : std::move(storageRoot))),
      m_cacheFolder(withoutTrailingSlash(cacheFolder.empty() ? userCacheFolder() : std::move(cacheFolder))) {}

// Looks at the disk on each call, so a folder removed during the run is made again. When creation
// fails the path is still returned; an empty result means no folder is known.
std::string DesktopSystemFunctions::getStorageRoot() {
    if (m_storageRoot.empty()) {
        engine::log(
            "DesktopSystemFunctions: no storage folder (neither --storage, XDG_PICTURES_DIR, user-dirs.dirs nor HOME)");
        return std::string();
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(m_storageRoot) && !files->createDirectory(m_storageRoot)) {
        engine::log("DesktopSystemFunctions: cannot create the storage folder %s", m_storageRoot.c_str());
    }
    return m_storageRoot;
}

void DesktopSystemFunctions::showMoreGame() {
    engine::log("DesktopSystemFunctions: the more-games page has no store on the desktop");
}

// Only sets the flag that isSessionEnded() reports; nothing here stops the process.
void DesktopSystemFunctions::endSession() {
    m_sessionEnded = true;
    engine::log("DesktopSystemFunctions: session ended");
}

void DesktopSystemFunctions::refreshGallery(const std::string& path) {
    // A desktop gallery watches its folders; there is nobody to tell.
    engine::log("DesktopSystemFunctions: new picture %s", path.c_str());
}

DesktopSystemFunctions& installDesktopSystemFunctions(const std::string& storageRoot, const std::string& cacheFolder) {
    static std::unique_ptr<DesktopSystemFunctions> instance;
    auto fresh = std::make_unique<DesktopSystemFunctions>(storageRoot, cacheFolder);
    // The bridge gets the new pointer before the assignment below destroys the previous instance,
    // so it never holds a dangling one. References returned by earlier calls do become invalid.
    kids::CFSystemFunction::setPlatform(fresh.get());
    instance = std::move(fresh);
    return *instance;
}

} // namespace shell
