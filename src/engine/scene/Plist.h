#pragma once
// A small reader for XML property lists (the format particle-designer files use).
// It accepts the common subset (dict, array, key, string, real, integer, true, false,
// data, date) and never crashes on garbage: bad input gives false.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlistDict;

class PlistValue {
public:
    enum class Type { String, Real, Integer, Boolean, Dict, Array };
    Type type = Type::String;
    std::string text;    // String, data (base64 text as written), date
    double number = 0.0; // Real, Integer, Boolean (1/0)
    std::shared_ptr<PlistDict> dict;
    std::vector<PlistValue> array;

    /// Numbers from numbers or numeric strings; `fallback` otherwise.
    double asNumber(double fallback = 0.0) const;
    std::string asString() const;
};

class PlistDict {
public:
    std::map<std::string, PlistValue> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
    const PlistValue* find(const std::string& key) const;
    double getNumber(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
};

/// Parses a whole plist document whose root is a dictionary. False on anything malformed
/// (the error text says where); `out` is then empty.
bool parsePlistDict(const std::string& xml, PlistDict& out, std::string* error = nullptr);

} // namespace engine
