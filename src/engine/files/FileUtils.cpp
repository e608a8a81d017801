/*
 * Turns resource names into full paths, reads whole files under a size cap, and replaces files so
 * that a failed write leaves the old one in place. A name goes through fullPathForFilename, which
 * tries the search folders in order and then the root; reads by name go on to readRegularFile,
 * while the writing calls take full paths and search nothing. Lookups share a map of resolved
 * names and a map of folder listings, which must be dropped when files or search folders change.
 * Const methods fill both maps without a lock, so sharing the object between threads needs one
 * outside.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Asks the file system on each call, unlike isListedFile. stat follows links, so a link to a
// regular file passes; the empty path of a failed search gives false.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// With no home at all (a service, a bare container) a fixed folder under /tmp could be made
// beforehand by another user, or be a link: this run gets a folder of its own instead (0700).
std::string privateRunFolder() {
    // Runs once per process: the folder, or the empty string after a failure, is remembered, so
    // later calls neither make a second folder nor try again.
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/salon-XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern must be a writable buffer and holds the
        // real folder name afterwards.
        if (!::mkdtemp(pattern.data())) {
            log("FileUtils: no home and no private folder (%s): %s", pattern.c_str(), std::strerror(errno));
            return std::string();
        }
        log("FileUtils: no HOME; this run keeps its files in %s", pattern.c_str());
        return pattern + "/";
    }();
    return folder;
}

// The first absolute value wins and a relative one counts as unset. With XDG_CONFIG_HOME unset and
// HOME=/home/u the result is /home/u/.config/salon/, which is only named here, not created.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/salon/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/salon/";
    return privateRunFolder();
}

} // namespace

// Made on first use and never deleted, so it can still be used while other static objects are
// being destroyed.
FileUtils* FileUtils::getInstance() {
    static FileUtils* utils = new FileUtils();
    return utils;
}

FileUtils::FileUtils() = default;

// An empty path stays empty: as "/" it would turn a relative prefix into the file-system root.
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
    // Resolved names depend on the root and must go; listings are keyed by folder path, so they
    // can stay.
    m_cache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) m_searchPaths.push_back(withSlash(p));
    purgeCachedEntries();
}

// Order is priority: an entry added in front is searched before the others and may now win for
// names resolved earlier, hence the purge.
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
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the folder is then empty and the
    // whole path is the file name.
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
        // A folder that is missing or can't be read is stored as an empty set, so it keeps
        // answering no until its listing is dropped.
        listing = m_listings.emplace(folder, std::move(names)).first;
    }
    return listing->second.count(path.substr(slash + 1)) != 0;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // Returned without checking that the file exists; isFileExist and the readers find that out
    // themselves.
    if (isAbsolutePath(filename)) return filename;
    auto cached = m_cache.find(filename);
    if (cached != m_cache.end()) return cached->second;
    for (const std::string& dir : m_searchPaths) {
        // With root "/r/" and search folder "hd/", "a.png" is tried as "/r/hd/a.png"; an absolute
        // search folder replaces the root.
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
    // A miss is not put in m_cache, but the folder listings make repeating it cheap.
    return "";
}

// --- reading ---

namespace {

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

} // namespace

// maxBytes must be the cap the read was given, since the result doesn't keep it. A cap of 67108864
// prints as "64 MB", one of 1000 as "1000 bytes".
std::string FileUtils::ReadResult::describe(size_t maxBytes) const {
    switch (status) {
    case Status::Read: return "read";
    case Status::NotRegular:
        // For NotRegular the error field holds the file-type bits of st_mode, not an errno.
        return std::string("it is ") + kindOfFile(static_cast<mode_t>(error)) + ", not a regular file";
    case Status::TooLarge: {
        const size_t mb = 1024 * 1024;
        return "it is larger than " +
               (maxBytes % mb == 0 ? std::to_string(maxBytes / mb) + " MB" : std::to_string(maxBytes) + " bytes");
    }
    case Status::Missing:
    case Status::Failed: break;
    }
    return std::strerror(error);
}

FileUtils::ReadResult FileUtils::readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                                                 bool followLink) {
    using Status = ReadResult::Status;
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // Saved first, because the stat below may overwrite errno.
        const int error = errno;
        struct stat st {};
        // A socket can't be opened at all (ENXIO): still name it for what it is.
        if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return {Status::NotRegular, static_cast<int>(st.st_mode & S_IFMT)};
        }
        return {error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Failed, error};
    }
    ReadResult result;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = {Status::Failed, errno};
    } else if (!S_ISREG(st.st_mode)) {
        result = {Status::NotRegular, static_cast<int>(st.st_mode & S_IFMT)};
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result = {Status::TooLarge, 0};
    } else {
        // The size is only a hint (a file may grow while read, /proc reports 0): the cap holds anyway.
        out.reserve(static_cast<size_t>(st.st_size));
        uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal cut the read short before any data came; nothing is lost by asking again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = {Status::Failed, errno};
                break;
            }
            if (n == 0) break;
            // Checked before the insert, so out never grows past the cap; a file of exactly
            // maxBytes still passes.
            if (out.size() + static_cast<size_t>(n) > maxBytes) {
                result = {Status::TooLarge, 0};
                break;
            }
            out.insert(out.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    // A failure part of the way through hands back no partial data, and the reserved memory is
    // released too.
    if (!result) {
        out.clear();
        out.shrink_to_fit();
    }
    return result;
}

// An empty result can mean not found, failed or a file with no bytes; callers who must tell them
// apart need readRegularFile.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return data;
    const ReadResult read = readRegularFile(path, kMaxReadBytes, data);
    // A missing file is the caller's to report; these would otherwise go unexplained.
    if (read.status == ReadResult::Status::NotRegular || read.status == ReadResult::Status::TooLarge) {
        log("FileUtils: not reading %s: %s", path.c_str(), read.describe(kMaxReadBytes).c_str());
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// The search may answer from a remembered path, so the file is checked again on disk.
bool FileUtils::isFileExist(const std::string& filename) const { return isRegularFile(fullPathForFilename(filename)); }

// Relative paths are taken from the root only; the search folders are not tried.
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

// Makes each prefix in turn, parents first. For "/a/b" the search starts past the leading slash,
// giving "/a" and then, when no slash is left, the whole "/a/b".
bool FileUtils::createDirectory(const std::string& path, mode_t mode) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        // EEXIST is no failure here, but it is also what mkdir reports for a plain file of that
        // name; the stat at the end rules that out for the last part.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            log("FileUtils: can't create folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

/// Named after the writing process, so a later run can tell a killed write's file from one under way.
const char* const kTemporarySuffix = ".tmp";

} // namespace

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    // Process 1234 writing "save" uses "save.tmp1234". It must lie in the same folder, as rename
    // can't cross file systems, and removeLeftoversOf relies on this form.
    const std::string temporary = fullPath + kTemporarySuffix + std::to_string(::getpid());
    // Never through a link planted under the temporary name; the rename then replaces a link
    // at fullPath instead of writing where it points.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: can't write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so it goes on from where it stopped. Empty data skips
    // the loop and gives an empty file.
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // fsync comes before the rename, so the new name doesn't point at contents that have not
    // reached the disk.
    const bool complete = written == data.size() && ::fsync(fd) == 0;
    // close may change errno, and the log line below needs the reason the write or fsync failed.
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

// Must not run while this process is still writing fullPath: its own temporary file counts as a
// leftover.
void FileUtils::removeLeftoversOf(const std::string& fullPath) const {
    const size_t slash = fullPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
    const std::string prefix = fullPath.substr(slash + 1) + kTemporarySuffix;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* digitsEnd = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &digitsEnd, 10);
        // Only a positive number with nothing after it is a process id. Zero and negative values
        // must not reach kill, where they stand for process groups.
        if (pid <= 0 || !digitsEnd || *digitsEnd != '\0') continue;
        // Signal 0 sends nothing and only tests whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, means it may be alive, so its file stays.
        if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            // unlink never follows a link; a folder of that name is not ours and stays.
            if (::unlink(it->path().c_str()) == 0) {
                log("FileUtils: removed %s, left by a write that was cut off", it->path().c_str());
            }
        }
    }
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (::unlink(fullPath.c_str()) != 0) return false;
    forgetFolderOf(fullPath);
    return true;
}

void FileUtils::forgetFolderOf(const std::string& fullPath) const {
    // The key is cut as in isListedFile, up to and including the last slash; otherwise the erase
    // would miss the listing.
    m_listings.erase(fullPath.substr(0, fullPath.rfind('/') + 1));
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = it->second == fullPath ? m_cache.erase(it) : std::next(it);
}

} // namespace engine
