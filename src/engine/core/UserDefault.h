#pragma once
#include <map>
#include <string>

namespace engine {

/// Persistent user settings: one small file, read once, written atomically by flush().
/// A missing or corrupt file gives the defaults and one log line. A file that is there
/// but cannot be read also gives the defaults (its cause logged) and is never written
/// over: changes then last only until the game is closed.
class UserDefault {
public:
    static UserDefault* getInstance();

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
    /// key -> (type letter, value text)
    std::map<std::string, std::pair<char, std::string>> m_values;
};

} // namespace engine
