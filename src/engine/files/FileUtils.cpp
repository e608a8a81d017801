#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// With no home at all (a service, a bare container) a fixed folder under /tmp could be made
// beforehand by another user, or be a link: this run gets a folder of its own instead (0700).
std::string privateRunFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/salon-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            log("FileUtils: no home and no private folder (%s): %s", pattern.c_str(), std::strerror(errno));
            return std::string();
        }
        log("FileUtils: no HOME; this run keeps its files in %s", pattern.c_str());
        return pattern + "/";
    }();
    return folder;
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/salon/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/salon/";
    return privateRunFolder();
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* utils = new FileUtils();
    return utils;
}

FileUtils::FileUtils() = default;

std::string FileUtils::withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

void FileUtils::reset() {
    m_root.clear();
    m_searchPaths.clear();
    m_writablePath.clear();
    purgeCachedEntries();
}

// --- search ---

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    // A relative root would make every full path relative too, and a relative full path is
    // searched for again under the root: anchor it at the working folder now.
    std::error_code ignored;
    m_root = withSlash(root.empty() || isAbsolutePath(root) ? root : std::filesystem::absolute(root, ignored).string());
    m_cache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) m_searchPaths.push_back(withSlash(p));
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string p = withSlash(path);
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), p);
    } else {
        m_searchPaths.push_back(p);
    }
    purgeCachedEntries();
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

void FileUtils::purgeCachedEntries() {
    m_cache.clear();
    m_listings.clear();
}

bool FileUtils::isListedFile(const std::string& path) const {
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    auto listing = m_listings.find(folder);
    if (listing == m_listings.end()) {
        std::unordered_set<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code ignored;
            if (it->is_regular_file(ignored)) names.insert(it->path().filename().string());
        }
        listing = m_listings.emplace(folder, std::move(names)).first;
    }
    return listing->second.count(path.substr(slash + 1)) != 0;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return filename;
    auto cached = m_cache.find(filename);
    if (cached != m_cache.end()) return cached->second;
    for (const std::string& dir : m_searchPaths) {
        const std::string candidate = (isAbsolutePath(dir) ? dir : m_root + dir) + filename;
        if (isListedFile(candidate)) {
            m_cache[filename] = candidate;
            return candidate;
        }
    }
    const std::string inRoot = m_root + filename;
    if (isListedFile(inRoot)) {
        m_cache[filename] = inRoot;
        return inRoot;
    }
    return "";
}

// --- reading ---

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    uint8_t buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return isRegularFile(fullPathForFilename(filename));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    const std::string full = isAbsolutePath(path) ? path : m_root + path;
    struct stat st {};
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// --- writing ---

std::string FileUtils::getWritablePath() const {
    return m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) { m_writablePath = withSlash(path); }

bool FileUtils::createDirectory(const std::string& path, mode_t mode) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            log("FileUtils: can't create folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    const std::string temporary = fullPath + ".tmp" + std::to_string(::getpid());
    // Never through a link planted under the temporary name; the rename then replaces a link
    // at fullPath instead of writing where it points.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: can't write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<size_t>(n);
    }
    const bool complete = written == data.size() && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        log("FileUtils: can't write %s: %s", fullPath.c_str(), std::strerror(complete ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    forgetFolderOf(fullPath);
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (::unlink(fullPath.c_str()) != 0) return false;
    forgetFolderOf(fullPath);
    return true;
}

void FileUtils::forgetFolderOf(const std::string& fullPath) const {
    m_listings.erase(fullPath.substr(0, fullPath.rfind('/') + 1));
    for (auto it = m_cache.begin(); it != m_cache.end();) it = it->second == fullPath ? m_cache.erase(it) : std::next(it);
}

} // namespace engine
