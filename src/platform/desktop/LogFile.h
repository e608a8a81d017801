#pragma once
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

/// The desktop program's log: every engine log line, appended to `name` in `folder` (made 0700
/// when missing), and to stderr with `verbose`. When the file would grow past `capBytes` it
/// becomes "<name>.1" (one older file kept) and a fresh one starts. Opened without following a
/// link and only when it is a regular file; a log that can't be written costs one line on stderr
/// and the game plays on, its lines going to stderr instead.
class LogFile {
public:
    static constexpr size_t kDefaultCap = 1024 * 1024;

    LogFile(const std::string& folder, const std::string& name, bool verbose, size_t capBytes = kDefaultCap);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }

private:
    /// Empty when open, else why not.
    std::string open();
    void write(const std::string& line);

    std::string m_path;
    bool m_verbose;
    size_t m_cap;
    size_t m_size = 0;
    FILE* m_file = nullptr;
    engine::LogSink m_previous;
};

/// The folder for the log: $XDG_STATE_HOME/salon/, else ~/.local/state/salon/, else the
/// settings folder (which is then a private folder of this run).
std::string stateFolder(const std::string& settingsFolder);

} // namespace platform
