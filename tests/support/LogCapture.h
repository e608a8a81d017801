#pragma once
// LogCapture: collects every log line while alive, and records assertions instead of
// passing them on, so a test can check the ones it expects.
#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        m_previousSink = engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
        m_previousAssert = engine::setAssertHandler(
            [this](const char* message, const char*, const char*, int) { m_asserts.push_back(message); });
    }
    ~LogCapture() {
        engine::setLogSink(m_previousSink);
        engine::setAssertHandler(m_previousAssert);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    const std::vector<std::string>& asserts() const { return m_asserts; }
    /// Whether a line equals `line` exactly.
    bool contains(const std::string& line) const {
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    /// Lines equal to `line`.
    size_t count(const std::string& line) const {
        return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    /// Lines holding `part` anywhere.
    size_t countContaining(const std::string& part) const {
        return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&part](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    void clear() {
        m_lines.clear();
        m_asserts.clear();
    }

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_asserts;
    engine::LogSink m_previousSink;
    engine::AssertHandler m_previousAssert;
};

} // namespace testsupport
