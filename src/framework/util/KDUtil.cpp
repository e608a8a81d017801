/*
 * Turns comma-separated table texts into colours, points and rectangles, and gives the wall clock
 * as a 32-bit count of milliseconds. The three text converters cut their text with splitAtCommas,
 * read the parts with readInt or readFloat, and store them in slots that start at 0. Nothing is
 * kept between calls.
 */
#include "framework/util/KDUtil.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kids {

namespace detail {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t comma = text.find(',', begin);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, comma - begin));
        // After a trailing comma begin equals the text's length, which find and substr both
        // accept: "1," gives "1" and "".
        begin = comma + 1;
    }
}

bool readInt(const std::string& text, int& out) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, ERANGE alone would let too large values through. errno is
    // cleared beforehand because strtol never resets it.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool readFloat(const std::string& text, float& out) {
    const double value = std::strtod(text.c_str(), nullptr);
    // strtod gives infinity for an overflow such as 1e999; 1e39 is a finite double but lies beyond
    // FLT_MAX.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

bool numbersFit(const std::string& text, bool integers) {
    // Braces go first: "{5" would read as 0, and a number too large behind a brace would go
    // unnoticed.
    std::string body;
    for (char c : text) {
        if (c != '{' && c != '}') body += c;
    }
    for (const std::string& part : splitAtCommas(body)) {
        int i = 0;
        float f = 0;
        if (integers ? !readInt(part, i) : !readFloat(part, f)) return false;
    }
    return true;
}

} // namespace detail

int KDUtil::currentMilliSecond() {
    const engine::WallTime now = engine::Clock::get().wallTime();
    // Unsigned arithmetic wraps where signed 32-bit arithmetic would overflow.
    const uint32_t ms = static_cast<uint32_t>(now.seconds) * 1000u + static_cast<uint32_t>(now.microseconds / 1000);
    // The count comes round about every 49.7 days (2^32 ms), and its upper half reads as negative.
    return static_cast<int>(ms);
}

engine::Color3B KDUtil::changeStringToColor3B(const std::string& text) {
    if (text.size() <= 4) {
        return engine::Color3B::white();
    }
    std::string body = text;
    if (body[0] == '{') {
        body = body.substr(1, body.size() - 2);
    }
    int slots[3] = {0, 0, 0};
    size_t slot = 0;
    for (const std::string& part : detail::splitAtCommas(body)) {
        int value = 0;
        slots[slot] = detail::readInt(part, value) ? value : 0;
        // The slot index goes round, so a fourth part replaces the first: "1,2,3,4" gives (4,2,3).
        slot = (slot + 1) % 3;
    }
    return engine::Color3B(static_cast<uint8_t>(slots[0] & 0xFF), static_cast<uint8_t>(slots[1] & 0xFF),
                           static_cast<uint8_t>(slots[2] & 0xFF));
}

engine::Vec2 KDUtil::changeStringToPoint(const std::string& text) {
    ENGINE_ASSERT(text.size() > 3, " error string");
    float slots[2] = {0.0f, 0.0f};
    size_t slot = 0;
    for (const std::string& part : detail::splitAtCommas(text)) {
        float value = 0.0f;
        slots[slot] = detail::readFloat(part, value) ? value : 0.0f;
        slot = (slot + 1) % 2;
    }
    return engine::Vec2(slots[0], slots[1]);
}

engine::Rect KDUtil::changeStringToRect(const std::string& text) {
    // Four one-digit numbers with three commas already take 7 characters.
    if (text.size() <= 6) {
        return engine::Rect::zero();
    }
    int slots[4] = {0, 0, 0, 0};
    size_t slot = 0;
    for (const std::string& part : detail::splitAtCommas(text)) {
        int value = 0;
        slots[slot] = detail::readInt(part, value) ? value : 0;
        slot = (slot + 1) % 4;
    }
    return engine::Rect(static_cast<float>(slots[0]), static_cast<float>(slots[1]), static_cast<float>(slots[2]),
                        static_cast<float>(slots[3]));
}

} // namespace kids
