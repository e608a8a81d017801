#include "platform/desktop/LogFile.h"

#include "engine/files/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

LogFile::LogFile(const std::string& folder, const std::string& name, bool verbose, size_t capBytes)
    : m_path(folder + name), m_verbose(verbose), m_cap(capBytes) {
    // Installed first, so a folder that can't be made is not one more line on stderr.
    m_previous = engine::setLogSink([this](const std::string& line) { write(line); });
    engine::FileUtils::getInstance()->createDirectory(folder, 0700);
    if (!open()) {
        std::fprintf(stderr, "salon: can't write the log file %s (%s); playing without a log\n", m_path.c_str(),
                     std::strerror(errno));
    }
}

LogFile::~LogFile() {
    engine::setLogSink(m_previous);
    if (m_file) std::fclose(m_file);
}

bool LogFile::open() {
    // The log is the player's own: never written through a link someone left at its name.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    m_file = ::fdopen(fd, "a");
    if (!m_file) {
        ::close(fd);
        return false;
    }
    m_size = static_cast<size_t>(st.st_size);
    return true;
}

void LogFile::write(const std::string& line) {
    if (m_verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (!m_file) return;
    if (m_size > 0 && m_size + line.size() + 1 > m_cap) {
        // rename() moves a link itself, never what it points at.
        std::fclose(m_file);
        m_file = nullptr;
        const std::string older = m_path + ".1";
        if (::rename(m_path.c_str(), older.c_str()) != 0 || !open()) {
            std::fprintf(stderr, "salon: can't start a new log file %s (%s); the rest is not logged\n",
                         m_path.c_str(), std::strerror(errno));
            return;
        }
    }
    std::fprintf(m_file, "%s\n", line.c_str());
    std::fflush(m_file);
    m_size += line.size() + 1;
}

std::string stateFolder(const std::string& settingsFolder) {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/salon/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/state/salon/";
    return settingsFolder;
}

} // namespace platform
