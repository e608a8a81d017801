#include "framework/util/FileUtility.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace kids {

bool FileUtility::createDirectory(const std::string& path) {
    const mode_t previous = umask(0);
    // Not 0777: without a sticky bit any local account could delete or replace what is inside.
    const int result = mkdir(path.c_str(), 0755);
    const int error = errno;
    umask(previous);
    errno = error;
    return result == 0 || error == EEXIST;
}

bool FileUtility::isFileExist(const std::string& path) {
    // Not by opening it: opening a FIFO waits for a writer.
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

std::string FileUtility::getFileDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash < 2) {
        return path;
    }
    return path.substr(0, slash);
}

bool FileUtility::removeDir(const std::string& path) {
    if (is_file(path)) {
        return std::remove(path.c_str()) == 0;
    }
    if (!is_dir(path)) {
        return true;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        std::string child;
        get_file_path(path, entry->d_name, child);
        if (is_dir(child)) {
            removeDir(child);
            rmdir(child.c_str());
        } else {
            // Files and links alike: unlink never follows a link.
            unlink(child.c_str());
        }
    }
    closedir(dir);
    return true;
}

void FileUtility::get_file_path(const std::string& directory, const std::string& name, std::string& output) {
    output = directory;
    if (output.empty() || output.back() != '/') {
        output += '/';
    }
    output += name;
}

bool FileUtility::is_dir(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtility::is_file(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// Hidden, and named after the writing process so that a later save can tell the
// leftovers of a killed one (a crash, a power cut) from a save still under way.
const char* const kPartPrefix = ".salon-part-";

std::string partName(pid_t pid) { return kPartPrefix + std::to_string(pid); }

/// Removes what killed saves left in the folder: parts whose process is gone, and any
/// part carrying this process's id (its saves finish before they return).
void removeDeadParts(int dir) {
    const int listFd = dup(dir);
    DIR* list = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!list) {
        if (listFd >= 0) close(listFd);
        return;
    }
    const size_t prefix = std::strlen(kPartPrefix);
    while (const dirent* entry = readdir(list)) {
        if (std::strncmp(entry->d_name, kPartPrefix, prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name + prefix, &end, 10);
        if (!end || *end != '\0' || pid <= 0) continue;
        if (pid == getpid() || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            unlinkat(dir, entry->d_name, 0);
        }
    }
    closedir(list);
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

/// "stem.ext" for 0, "stem-N.ext" after.
std::string numberedName(const std::string& name, int counter) {
    if (counter == 0) return name;
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + "-" + std::to_string(counter) + ext;
}

/// Moves `from` to `to` in the folder; fails with EEXIST rather than replace a file.
int renameNoReplace(int dir, const char* from, const char* to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither the no-replace rename nor hard links, and lives in
    // this one page: nothing else can come between the check and the rename.
    struct stat info;
    if (fstatat(dir, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(dir, from, dir, to);
#else
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (linkat(dir, from, dir, to, 0) != 0) return -1;
    unlinkat(dir, from, 0);
    return 0;
#endif
}

// Enough for any run of saves within one millisecond.
constexpr int kMaxNameCounter = 1000;

/// The folder, created when missing, open for the *at calls; -1 and one log line when it
/// cannot be made or is a link or not a folder.
int openFolderNoFollow(const std::string& path) {
    if (!FileUtility::createDirectory(path)) {
        engine::log("FileUtility: cannot create the folder %s: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    const int error = errno;
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        engine::log("FileUtility: refusing the folder %s: it is a symbolic link", path.c_str());
    } else {
        engine::log("FileUtility: cannot open the folder %s: %s", path.c_str(), std::strerror(error));
    }
    return -1;
}

/// writeNewFileAtomically in the open folder `dir`, whose path is `dirPath`.
std::string writeNewFileIn(int dir, const std::string& dirPath, const std::string& name,
                           const std::vector<uint8_t>& bytes) {
    removeDeadParts(dir);
    const std::string part = partName(getpid());
    const int fd = openat(dir, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("FileUtility: cannot create a file in %s: %s", dirPath.c_str(), std::strerror(errno));
        return std::string();
    }
    auto fail = [&](const char* step) {
        engine::log("FileUtility: cannot %s %s/%s: %s", step, dirPath.c_str(), name.c_str(), std::strerror(errno));
        unlinkat(dir, part.c_str(), 0);
        return std::string();
    };
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        close(fd);
        errno = error;
        return fail("write");
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return fail("flush");
    }
    if (close(fd) != 0) return fail("write");

    for (int counter = 0; counter < kMaxNameCounter; ++counter) {
        const std::string candidate = numberedName(name, counter);
        if (renameNoReplace(dir, part.c_str(), candidate.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return fail("name");
        }
        if (fsync(dir) != 0) {
            // The name may not survive a power cut: report the save as failed and take it back.
            const int error = errno;
            unlinkat(dir, candidate.c_str(), 0);
            errno = error;
            return fail("flush the folder of");
        }
        return candidate;
    }
    errno = EEXIST;
    return fail("find a free name for");
}

} // namespace

bool FileUtility::listDirectory(const std::string& path, std::vector<std::string>& names, int* error,
                                bool regularFilesOnly) {
    names.clear();
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        if (error) *error = errno;
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        if (regularFilesOnly) {
            // Some file systems do not say: then the entry itself is looked at.
            const bool regular =
                entry->d_type == DT_UNKNOWN ? is_file(path + "/" + entry->d_name) : entry->d_type == DT_REG;
            if (!regular) continue;
        }
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (error) *error = 0;
    return true;
}

bool FileUtility::FolderStamp::sameAs(const FolderStamp& other) const {
    return device == other.device && inode == other.inode && modified == other.modified && changed == other.changed &&
           size == other.size && links == other.links;
}

bool FileUtility::FolderStamp::isSettled() const {
    // Every change to the names sets both times to the same tick: while one of them lies
    // further back, no change can leave the two as they are.
    auto settled = [this](int64_t time) { return takenAt - time >= kSettleNanoseconds; };
    return settled(modified) || settled(changed);
}

bool FileUtility::folderStamp(const std::string& path, FolderStamp& stamp, int* error) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (error) *error = errno;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (error) *error = ENOTDIR;
        return false;
    }
    auto nanoseconds = [](const timespec& time) {
        return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.modified = nanoseconds(info.st_mtim);
    stamp.changed = nanoseconds(info.st_ctim);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.links = static_cast<uint64_t>(info.st_nlink);
    stamp.takenAt = nanoseconds(now);
    if (error) *error = 0;
    return true;
}

bool FileUtility::removeFile(const std::string& path) { return is_file(path) && unlink(path.c_str()) == 0; }

int64_t FileUtility::modificationTime(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool FileUtility::writeCacheFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("FileUtility: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool complete = writeAll(fd, bytes);
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("FileUtility: cannot write %s: %s", path.c_str(), std::strerror(complete ? errno : writeError));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

void FileUtility::removeLeftoverParts(const std::string& folder) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    removeDeadParts(dir);
    close(dir);
}

std::string FileUtility::writeNewFileAtomically(const std::string& folder, const std::string& name,
                                                const std::vector<uint8_t>& bytes) {
    const int dir = openFolderNoFollow(folder);
    if (dir < 0) return std::string();
    const std::string written = writeNewFileIn(dir, folder, name, bytes);
    close(dir);
    return written;
}

} // namespace kids
