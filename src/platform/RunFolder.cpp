/*
 * Creates a temporary folder for the current process under a per-user parent, after checking that
 * parent and clearing out folders whose processes have ended. The process id at the front of each
 * folder name is what links a folder to its run.
 */
#include "platform/RunFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

/// The process that made a run folder named "PID-XXXXXX", or 0 for another name.
long ownerOf(const std::string& name) {
    // "1234-abcdef" gives 1234: strtol stops at the dash, which must follow the number.
    char* end = nullptr;
    const long pid = std::strtol(name.c_str(), &end, 10);
    return end && *end == '-' && pid > 0 ? pid : 0;
}

void removeFoldersOfEndedRuns(const std::string& parent) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const long pid = ownerOf(entry.path().filename().string());
        // This process's own folders are spared, since another runtime in it may be using one.
        if (pid == 0 || pid == getpid()) continue;
        // Signal 0 only probes. A failure such as EPERM still means the process exists, so only
        // ESRCH counts as gone.
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

} // namespace

std::string makeRunFolder(std::string& why) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = std::string(tmp && *tmp ? tmp : "/tmp") + "/salon-runs-" + std::to_string(getuid());
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot create " + parent + ": " + std::strerror(errno);
        return std::string();
    }
    // The parent lies in a folder everyone may write: it must be ours and no one else's.
    struct stat info;
    // lstat() does not follow a link, so a link to a folder fails the directory test below.
    if (lstat(parent.c_str(), &info) != 0) {
        why = "cannot look at " + parent + ": " + std::strerror(errno);
        return std::string();
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        why = parent + " is not a private folder of this user (a link, a file, or open to others)";
        return std::string();
    }
    // Deletion waits until the parent has passed the ownership and mode checks.
    removeFoldersOfEndedRuns(parent);
    std::string pattern = parent + "/" + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp() writes the chosen name over the X's, so `pattern` becomes the result.
    if (!mkdtemp(pattern.data())) {
        why = "cannot create a folder in " + parent + ": " + std::strerror(errno);
        return std::string();
    }
    return pattern;
}

} // namespace platform
