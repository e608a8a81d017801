#include "framework/util/FileUtility.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kids {

namespace {

/// Every byte, through interrupted and partial writes; false (errno set) when one fails.
bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool FileUtility::createDirectory(const std::string& path) {
    const mode_t previous = umask(0);
    const int result = mkdir(path.c_str(), 0777);
    const int error = errno;
    umask(previous);
    return result == 0 || error == EEXIST;
}

bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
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

bool FileUtility::listDirectory(const std::string& path, std::vector<std::string>& names, int* error) {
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
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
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

bool FileUtility::saveImageToNewFile(const engine::Image& image, const std::string& path, bool asJpeg) {
    std::vector<uint8_t> bytes;
    if (!image.encode(asJpeg, bytes)) {
        engine::log("FileUtility: cannot encode a %dx%d picture for %s", image.getWidth(), image.getHeight(),
                    path.c_str());
        return false;
    }
    // The folder may be writable by anyone: never reuse a name, never follow a link planted there.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("FileUtility: cannot create %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool complete = writeAll(fd, bytes);
    const bool closed = close(fd) == 0;
    if (!complete || !closed) {
        engine::log("FileUtility: cannot write %s: %s", path.c_str(), std::strerror(errno));
        // Nothing half-written stays behind.
        unlink(path.c_str());
        return false;
    }
    return true;
}

} // namespace kids
