#pragma once
#include "engine/base/RefPtr.h"
#include "framework/tables/CommonInfo.h"

#include <map>
#include <string>

namespace kids {

class CSVParse;

/// A table of pictures keyed by file name without its last five characters
/// ("icon_ab.png" -> "icon_a"). One instance per process.
class KDCSVManagerCommon {
public:
    /// Creates the single instance; null (and a log line) when it exists already.
    static KDCSVManagerCommon* initData(const std::string& fileName);
    /// Null (and a log line) before initData.
    static KDCSVManagerCommon* getInstance();

    /// Builds a table of its own over the file; an unreadable file gives an empty table.
    explicit KDCSVManagerCommon(const std::string& fileName);
    ~KDCSVManagerCommon();
    KDCSVManagerCommon(const KDCSVManagerCommon&) = delete;
    KDCSVManagerCommon& operator=(const KDCSVManagerCommon&) = delete;

    /// A copy of the row under the key; a missing key asserts and gives an empty row.
    CommonInfo getInfo(const std::string& key) const;

private:
    void _initDatas();

    engine::RefPtr<CSVParse> m_parser;
    std::map<std::string, CommonInfo> m_index;
};

} // namespace kids
