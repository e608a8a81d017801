/*
 * Formats printf-style messages and hands each finished line to a replaceable sink. log() and
 * logDetail() share emit(), and a failed assertion logs its lines before it calls the handler. The
 * sink, handler and detail switch are function-local statics, so they are ready even for code that
 * logs during static initialisation.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

LogSink& sink() {
    static LogSink s = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return s;
}

AssertHandler& assertHandler() {
    static AssertHandler h;
    return h;
}

bool& detailLogging() {
    static bool on = true;
    return on;
}

void emit(const char* format, va_list args) {
    // vsnprintf uses up its va_list, so the measuring pass gets a copy and args stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        // One extra byte for the terminating zero: "abc" needs 3, so the buffer has 4 and the line
        // takes 3.
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    // An empty message or a formatting error still sends an empty line; an empty sink discards it.
    if (sink()) {
        sink()(line);
    }
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(format, args);
    va_end(args);
}

void logDetail(const char* format, ...) {
    if (!detailLogging()) return;
    va_list args;
    va_start(args, format);
    emit(format, args);
    va_end(args);
}

void setDetailLogging(bool on) { detailLogging() = on; }

LogSink setLogSink(LogSink s) {
    // After the swap the parameter holds the previous sink, ready to return.
    std::swap(sink(), s);
    return s;
}

AssertHandler setAssertHandler(AssertHandler handler) {
    std::swap(assertHandler(), handler);
    return handler;
}

namespace detail {

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message);
    log("%s function:%s line:%d", file, function, line);
    if (assertHandler()) {
        assertHandler()(message, file, function, line);
    }
}

} // namespace detail

} // namespace engine
