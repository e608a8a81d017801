/*
 * Keeps settings as typed text in memory and stores them in a tab-separated file under a version
 * header. The first access loads the file through ensureLoaded; setters and deletes then change
 * only the map, and flush writes everything back. What the load found decides what flush may do: a
 * file that could not be read blocks writing, one without a valid header is first renamed aside,
 * and lines that were not understood are written back verbatim.
 */
#include "engine/core/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

const char* const kHeader = "# salon settings 1";
const char* const kSetAsideSuffix = ".unreadable";

// Built on first use, so it is ready even if another static's initialiser asks for the path.
std::string& customPath() {
    static std::string path;
    return path;
}

// Raw tabs would split fields and raw newlines would split lines, so they become backslash pairs.
// The backslash itself is doubled, which lets unescape tell a stored tab from a backslash followed
// by the letter t.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, like an unknown pair below, fails the whole text. The
        // caller must then ignore `out`, which holds only the part read so far.
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

bool parseLong(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow only through errno, so it has to be cleared first. The check that
    // `end` reached the terminator refuses trailing text such as "12x".
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    // Integers are handed out as int: a value beyond it would change on the way.
    return errno == 0 && end && *end == '\0' && value >= INT_MIN && value <= INT_MAX;
}

bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // "nan" and "inf" read as numbers but are no setting's value.
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

bool validValue(char type, const std::string& value) {
    long l;
    double d;
    switch (type) {
    // Stricter than getBoolForKey, which also takes "true" and "false": a 'b' line holding those
    // words counts as not understood.
    case 'b': return value == "0" || value == "1";
    case 'i': return parseLong(value, l);
    case 'f':
    case 'd': return parseDouble(value, d);
    case 's': return true;
    default: return false;
    }
}

/// The version a header line names ("# salon settings N", N from 1), or 0 for any other line.
long headerVersion(const std::string& line) {
    const std::string prefix = "# salon settings ";
    if (line.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = line.substr(prefix.size());
    // Nine digits at most keep the number within even a 32-bit long, so strtol can't overflow. "#
    // salon settings 2" gives 2, while a trailing letter or a number of 0 gives 0, meaning no
    // header.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

/// A line this version understands: "T<tab>key<tab>value", T one of the type letters.
bool parseLine(const std::string& line, std::string& key, char& type, std::string& value) {
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    // Exactly two tabs are allowed, the first right after a one-letter type; escaped fields
    // contain none. In "i<tab>coins<tab>25" the tabs are at 1 and 7, so the key is the 5
    // characters from 2 and the value starts at 8.
    if (tab1 != 1 || tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos) return false;
    type = line[0];
    return unescape(line.substr(2, tab2 - 2), key) && !key.empty() && unescape(line.substr(tab2 + 1), value) &&
           validValue(type, value);
}

std::string formatDouble(double v) {
    char buffer[64];
    // 17 significant digits bring back the same double when read. The price is long text: 0.1 is
    // stored as 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

std::string UserDefault::getFilePath() {
    if (!customPath().empty()) return customPath();
    return FileUtils::getInstance()->getWritablePath() + "settings.txt";
}

void UserDefault::setFilePath(const std::string& path) {
    customPath() = path;
    UserDefault* self = getInstance();
    // The next access loads from the new path and resets the remaining load state. Changes not yet
    // flushed to the old path are dropped here.
    self->m_loaded = false;
    self->m_values.clear();
}

void UserDefault::ensureLoaded() {
    if (m_loaded) return;
    // Set before reading, so a failed load is not repeated on every access; only setFilePath makes
    // it run again.
    m_loaded = true;
    m_values.clear();
    m_unknownLines.clear();
    m_header = kHeader;
    m_unreadable = false;
    m_setAside = false;
    const std::string path = getFilePath();
    FileUtils::getInstance()->removeLeftoversOf(path);
    std::vector<uint8_t> bytes;
    // The player's own file: a link planted at its name is not read (ELOOP: left as it is).
    const FileUtils::ReadResult read = FileUtils::readRegularFile(path, kMaxFileBytes, bytes, false);
    // Neither m_unreadable nor m_setAside is set here, so the next flush is free to create the
    // file.
    if (read.status == FileUtils::ReadResult::Status::Missing) { // nothing there that could be lost
        log("UserDefault: no settings at %s, using defaults", path.c_str());
        return;
    }
    if (!read) {
        // What could not be read may still hold every stored key: it is never written over.
        m_unreadable = true;
        log("UserDefault: cannot read the settings %s: %s; playing with defaults, the file is left as it is",
            path.c_str(), read.describe(kMaxFileBytes).c_str());
        return;
    }
    // An empty file holds nothing worth keeping, so it is not set aside for its lack of a header
    // and flush may write over it.
    if (bytes.empty()) {
        log("UserDefault: the settings %s are empty, using defaults", path.c_str());
        return;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    const bool hasHeader = static_cast<bool>(std::getline(in, line)) && headerVersion(line) > 0;
    if (!hasHeader) {
        m_setAside = true;
        log("UserDefault: %s is not a settings file (its first line is not \"# salon settings N\"); playing with "
            "defaults, it is kept as %s%s when the settings are next written",
            path.c_str(), path.c_str(), kSetAsideSuffix);
        return;
    }
    // A newer version's file keeps its header: the lines written back are the ones it wrote.
    if (headerVersion(line) > 1) m_header = line;
    while (std::getline(in, line)) {
        // Blank lines are the one thing not carried over to the next write.
        if (line.empty()) continue;
        std::string key, value;
        char type = 0;
        if (parseLine(line, key, type, value)) {
            // If a key appears twice, the later line wins and flush writes just that one.
            m_values[key] = {type, value};
        } else {
            // Kept raw, still escaped, because flush writes these lines without calling escape.
            // They end up after all the values, wherever they stood before.
            m_unknownLines.push_back(line);
        }
    }
    if (!m_unknownLines.empty()) {
        log("UserDefault: %zu line(s) of the settings %s are not understood by this version; they are kept as they "
            "are",
            m_unknownLines.size(), path.c_str());
    }
}

// The requested type is ignored: the getters parse whatever text is stored. An integer 25 can be
// read as the double 25, while the text "2.5" read as an integer yields the default. The pointer
// leads into m_values, so it must be used before the entry changes.
const std::string* UserDefault::find(const std::string& key, char) {
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second.second;
}

void UserDefault::put(const std::string& key, char type, const std::string& value) {
    ensureLoaded();
    // The type is replaced with the value, so setting a string over an integer turns the entry
    // into a string.
    m_values[key] = {type, value};
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* v = find(key, 'b');
    if (!v) return defaultValue;
    // The words can only come from an entry stored as a string, since setBoolForKey writes 1 or 0.
    // Any other text, such as an integer 2, gives the default.
    if (*v == "1" || *v == "true") return true;
    if (*v == "0" || *v == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* v = find(key, 'i');
    long l;
    return v && parseLong(*v, l) ? static_cast<int>(l) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const double value = getDoubleForKey(key, defaultValue);
    // A double beyond float's range has no float to become.
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* v = find(key, 'd');
    double d;
    return v && parseDouble(*v, d) ? d : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* v = find(key, 's');
    return v ? *v : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { put(key, 'b', value ? "1" : "0"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { put(key, 'i', std::to_string(value)); }
// Widening a float to double is exact, so reading it back gives the same float: 0.1f is stored as
// 0.10000000149011612.
void UserDefault::setFloatForKey(const std::string& key, float value) { put(key, 'f', formatDouble(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { put(key, 'd', formatDouble(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { put(key, 's', value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    // Only the entry in memory goes; the file keeps the key until the next flush. A line that was
    // not understood stays even if it names this key.
    m_values.erase(key);
}

bool UserDefault::flush() {
    // Without the load, a flush before any other access would replace the stored settings with an
    // empty set.
    ensureLoaded();
    // Holds for every flush until setFilePath forces a new load, so settings changed meanwhile
    // live only in memory.
    if (m_unreadable) return false;
    std::ostringstream out;
    out << m_header << '\n';
    for (const auto& entry : m_values) {
        out << entry.second.first << '\t' << escape(entry.first) << '\t' << escape(entry.second.second) << '\n';
    }
    for (const std::string& line : m_unknownLines) out << line << '\n';
    const std::string path = getFilePath();
    const size_t slash = path.rfind('/');
    // A bare file name, or a file directly under the root, has no directory to create.
    if (slash != std::string::npos && slash > 0) FileUtils::getInstance()->createDirectory(path.substr(0, slash));
    if (m_setAside) {
        // What this version could not read at all is kept beside the new file, not lost.
        const std::string aside = path + kSetAsideSuffix;
        // ENOENT means the file has gone since it was loaded, so there is nothing to keep and
        // writing may go on.
        if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            log("UserDefault: can't keep %s as %s: %s; it is not written over", path.c_str(), aside.c_str(),
                std::strerror(errno));
            return false;
        }
        // Cleared only once the old file is out of the way. A failed rename is thus tried again on
        // the next flush, and a later flush doesn't move the new settings aside.
        m_setAside = false;
    }
    return FileUtils::getInstance()->writeStringToFile(out.str(), path);
}

} // namespace engine
