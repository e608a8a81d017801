#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Persistent user settings: one small file, read once, written atomically by flush().
/// Every line understood is used; a line that is not (a newer version's, a damaged one) is
/// kept and written back unchanged, and a newer header version is read where its lines are.
/// A missing file gives the defaults and one log line. A file that is there but cannot be
/// read (no permission, not a regular file, larger than kMaxFileBytes) also gives the
/// defaults and is never written over: changes then last only until the game is closed. A
/// file without the header is not settings at all: the defaults, and at the first write it
/// is kept beside the new one as "settings.txt.unreadable".
class UserDefault {
public:
    static UserDefault* getInstance();
    /// Far more than any settings this game writes (a few hundred bytes).
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Writes every value to the file (temporary file, then rename). False when the
    /// folder cannot be written (one log line; the values stay in memory), and when
    /// the file could not be read.
    bool flush();

    /// The settings file; default: the writable path + "settings.txt".
    static std::string getFilePath();
    /// Points the settings at another file and forgets what was loaded (the next
    /// access reads it). Empty restores the default.
    static void setFilePath(const std::string& path);

private:
    UserDefault() = default;
    void ensureLoaded();
    const std::string* find(const std::string& key, char type);
    void put(const std::string& key, char type, const std::string& value);

    bool m_loaded = false;
    /// The file is there but could not be read: keep it, write nothing.
    bool m_unreadable = false;
    /// The file is not settings: moved aside before the first write.
    bool m_setAside = false;
    std::string m_header;
    /// Lines this version does not understand, in the file's order, written back as they were.
    std::vector<std::string> m_unknownLines;
    /// key -> (type letter, value text)
    std::map<std::string, std::pair<char, std::string>> m_values;
};

} // namespace engine
