#pragma once
#include <functional>
#include <string>

namespace engine {

/// Every log line of the game goes through here, printf-style, one line per call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A line of detail written per touch move or per frame: scripts and tests read them, but a
/// player's log would fill with them. They reach the sink only while detail is on (the default).
void logDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDetailLogging(bool on);

using LogSink = std::function<void(const std::string& line)>;
/// Replaces the sink (the default writes to stderr). Returns the previous one.
LogSink setLogSink(LogSink sink);

/// Called after an assertion has logged its two lines; tests install one that fails the test.
using AssertHandler = std::function<void(const char* message, const char* file, const char* function, int line)>;
AssertHandler setAssertHandler(AssertHandler handler);

namespace detail {
void assertFailed(const char* message, const char* file, const char* function, int line);
}

} // namespace engine

/// Logs "Assert failed: <msg>" and the location line, then continues: the game
/// never aborts in front of a child.
#define ENGINE_ASSERT(cond, msg)                                                                                       \
    do {                                                                                                               \
        if (!(cond)) ::engine::detail::assertFailed((msg), __FILE__, __func__, __LINE__);                              \
    } while (0)
