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
    const std::string why = open();
    if (!why.empty()) {
        std::fprintf(stderr, "salon: can't write the log file %s (%s); its lines go to standard error\n",
                     m_path.c_str(), why.c_str());
    }
}

LogFile::~LogFile() {
    // The sink goes back first, so no line can reach write() after the file is closed.
    engine::setLogSink(m_previous);
    if (m_file) std::fclose(m_file);
}

std::string LogFile::open() {
    // The log is the player's own: never written through a link someone left at its name.
    // O_NONBLOCK: a FIFO there would otherwise hold the game before its window opens.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ENXIO ? std::string("it is not a regular file") : std::strerror(errno);
    struct stat st {};
    const bool looked = ::fstat(fd, &st) == 0;
    const int error = errno;
    if (!looked || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return looked ? "it is not a regular file" : std::strerror(error);
    }
    m_file = ::fdopen(fd, "a");
    if (!m_file) {
        const int fdopenError = errno;
        ::close(fd);
        return std::strerror(fdopenError);
    }
    m_size = static_cast<size_t>(st.st_size);
    return std::string();
}

void LogFile::write(const std::string& line) {
    // Without a file the lines still reach someone: standard error.
    if (m_verbose || !m_file) std::fprintf(stderr, "%s\n", line.c_str());
    if (!m_file) return;
    if (m_size > 0 && m_size + line.size() + 1 > m_cap) {
        // rename() moves a link itself, never what it points at.
        std::fclose(m_file);
        m_file = nullptr;
        const std::string older = m_path + ".1";
        std::string why = ::rename(m_path.c_str(), older.c_str()) != 0 ? std::strerror(errno) : open();
        if (!why.empty()) {
            std::fprintf(stderr, "salon: can't start a new log file %s (%s); its lines go to standard error\n",
                         m_path.c_str(), why.c_str());
            if (!m_verbose) std::fprintf(stderr, "%s\n", line.c_str());
            return;
        }
    }
    std::fprintf(m_file, "%s\n", line.c_str());
    std::fflush(m_file);
    m_size += line.size() + 1;
}

std::string stateFolder(const std::string& settingsFolder) {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // A relative path is passed over. Results here end in a slash because LogFile joins folder and
    // name directly.
    if (xdg && *xdg == '/') return std::string(xdg) + "/salon/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/state/salon/";
    return settingsFolder;
}

} // namespace platform
