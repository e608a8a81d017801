#include "framework/tables/KDTextTable.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "framework/tables/CSVParse.h"

#include <map>
#include <set>

namespace kids {

namespace {

// The table last read, kept until the search list finds another file (or none).
struct LoadedTable {
    std::string path;
    bool usable = false; // a table that cannot be read has said so once; its language is English
    std::map<std::string, std::string> rows;
    std::set<std::string> loggedMissing;
};

LoadedTable& loaded() {
    static LoadedTable* table = new LoadedTable();
    return *table;
}

void load(LoadedTable& table, const std::string& path) {
    table = LoadedTable();
    table.path = path;
    if (path.empty()) return;
    CSVParse parser(",");
    if (!parser.loadFile(path)) {
        engine::log("KDTextTable: cannot read \"%s\"; using English", path.c_str());
        return;
    }
    const int keyColumn = parser.findColsData(0, "key");
    const int textColumn = parser.findColsData(0, "text");
    if (keyColumn < 0 || textColumn < 0) {
        engine::log("KDTextTable: \"%s\" has no key and text columns; using English", path.c_str());
        return;
    }
    for (unsigned row = 1; row < parser.getRows(); ++row) {
        const std::string& key = parser.getData(row, static_cast<unsigned>(keyColumn));
        const std::string& text = parser.getData(row, static_cast<unsigned>(textColumn));
        // The first row of a key wins; an empty text is as good as no row.
        if (!key.empty() && !text.empty()) table.rows.emplace(key, text);
    }
    table.usable = true;
}

} // namespace

std::string KDTextTable::text(const std::string& key, const std::string& english) {
    LoadedTable& table = loaded();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kFileName);
    if (path != table.path) load(table, path);
    if (!table.usable) return english;
    const auto row = table.rows.find(key);
    if (row != table.rows.end()) return row->second;
    if (table.loggedMissing.insert(key).second) {
        engine::log("KDTextTable: no text \"%s\" in \"%s\"; using English", key.c_str(), table.path.c_str());
    }
    return english;
}

} // namespace kids
