#pragma once
#include "engine/base/RefPtr.h"
#include "framework/tables/SalonInfo.h"

#include <map>
#include <string>
#include <vector>

namespace kids {

class CSVParse;

/// The salon component table ("componet.csv"), indexed by type, then by item
/// name ("top" -> "top_5" -> its rows in file order). One instance per process.
class KDCSVManager4Salon {
public:
    using InfoList = std::vector<SalonInfo>;

    /// Creates the single instance; null (and a log line) when it exists already.
    static KDCSVManager4Salon* initData(const std::string& fileName);
    /// Null (and a log line) before initData.
    static KDCSVManager4Salon* getInstance();

    /// Builds a table of its own over the file; an unreadable file gives an empty table.
    explicit KDCSVManager4Salon(const std::string& fileName);
    ~KDCSVManager4Salon();
    KDCSVManager4Salon(const KDCSVManager4Salon&) = delete;
    KDCSVManager4Salon& operator=(const KDCSVManager4Salon&) = delete;

    /// The rows of one item, owned by the table; null (and a log line) when absent.
    const InfoList* getInfo(const char* type, const char* name) const;

private:
    void _initDatas();

    engine::RefPtr<CSVParse> m_parser;
    std::map<std::string, std::map<std::string, InfoList>> m_index;
};

} // namespace kids
