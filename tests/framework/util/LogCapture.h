#pragma once
#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kids::test {

/// Collects every log line while alive and counts assertions instead of
/// letting them fail the test, so expected ones can be checked.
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
    bool contains(const std::string& line) const {
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    size_t count(const std::string& line) const {
        return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line));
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

} // namespace kids::test
