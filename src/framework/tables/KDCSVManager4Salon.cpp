/*
 * Loads the salon component table once and serves its rows by type and name. The constructor has
 * CSVParse read the file, then _initDatas turns each row that is long enough into a SalonInfo and
 * files it in a two-level map, which getInfo searches. initData has to run before getInstance can
 * return a table.
 */
#include "framework/tables/KDCSVManager4Salon.h"

#include "engine/base/Log.h"
#include "framework/tables/BracedText.h"
#include "framework/tables/CSVParse.h"
#include "framework/util/KDUtil.h"

#include <cstdlib>

namespace kids {

namespace {

// The row reader indexes cells 0 to 9 unchecked, so shorter rows must be filtered out by this
// count.
constexpr unsigned kSalonColumns = 10;

KDCSVManager4Salon* s_instance = nullptr;

} // namespace

KDCSVManager4Salon* KDCSVManager4Salon::initData(const std::string& fileName) {
    if (s_instance) {
        engine::log("KDCSVManager4Salon has already been initialized! please call getInstance to  get the instance");
        return nullptr;
    }
    // An unreadable file still yields an instance, so a later initData is refused even though the
    // table is empty.
    s_instance = new KDCSVManager4Salon(fileName);
    return s_instance;
}

KDCSVManager4Salon* KDCSVManager4Salon::getInstance() {
    if (!s_instance) {
        engine::log("KDCSVManager4Salon has not been intiallized, please call initData first!");
    }
    return s_instance;
}

KDCSVManager4Salon::KDCSVManager4Salon(const std::string& fileName) {
    m_parser = CSVParse::create(fileName);
    if (!m_parser) {
        engine::log("KDCSVManager4Salon: cannot read \"%s\"; the component table is empty", fileName.c_str());
        return;
    }
    _initDatas();
}

KDCSVManager4Salon::~KDCSVManager4Salon() = default;

void KDCSVManager4Salon::_initDatas() {
    m_parser->forEachRow(kSalonColumns, "KDCSVManager4Salon", [this](unsigned row, const CSVParse::Row& cells) {
        auto cell = [&cells](unsigned col) -> const std::string& { return cells[col]; };
        // A number that does not fit (or reads "nan", "inf") keeps the record's default.
        auto reject = [&](unsigned col) {
            engine::log("KDCSVManager4Salon: row %u column %u \"%s\" is not a number in range; the default is used",
                        row, col, cell(col).c_str());
        };
        SalonInfo info;
        if (!detail::readInt(cell(0), info.id)) reject(0);
        info.type = cell(1);
        info.name = cell(2);
        info.texture.fileName = cell(3);
        if (!detail::numbersFit(cell(4), false)) reject(4);
        // Leaves the position at its default unless the cell is a proper pair. The file must quote
        // the cell: a bare {10,20} would be split at its comma and shift the columns after it.
        detail::readBracedPoint(cell(4), info.texture.position);
        if (!detail::readInt(cell(5), info.texture.zOrder)) reject(5);
        if (!detail::readFloat(cell(6), info.texture.scale)) reject(6);
        if (!detail::readFloat(cell(7), info.texture.rotation)) reject(7);
        if (detail::numbersFit(cell(8), true)) {
            info.color = KDUtil::changeStringToColor3B(cell(8));
        } else {
            info.color = engine::Color3B::white();
            reject(8);
        }
        const std::string& mode = cell(9);
        // The match is exact: "rgb" or "RGB " with a trailing space gives 2.
        info.colorMode = mode == "RGB" ? 0 : (mode == "HSV" ? 1 : 2);

        // A few lines per row: detail, so a player's log does not take them at every start.
        engine::logDetail("%s", info.type.c_str());
        auto type = m_index.find(info.type);
        if (type != m_index.end()) {
            engine::logDetail("find type");
        } else {
            engine::logDetail("new type");
            type = m_index.emplace(info.type, std::map<std::string, InfoList>()).first;
        }
        auto item = type->second.find(info.name);
        if (item == type->second.end()) {
            engine::logDetail("  insert %s", info.name.c_str());
            item = type->second.emplace(info.name, InfoList()).first;
        }
        // Rows sharing type and name add up in file order instead of replacing each other: two
        // rows for "top", "top_5" give one list of two.
        item->second.push_back(info);
        engine::logDetail("%s", info.texture.fileName.c_str());
        engine::logDetail("pointX: %f, pointY: %f", info.texture.position.x, info.texture.position.y);
    });
}

const KDCSVManager4Salon::InfoList* KDCSVManager4Salon::getInfo(const char* type, const char* name) const {
    // A null argument is looked up as "", since a std::string must not be built from null.
    const std::string typeText = type ? type : "";
    const std::string nameText = name ? name : "";
    const auto outer = m_index.find(typeText);
    if (outer == m_index.end()) {
        engine::log("data not found by this type:  %s", typeText.c_str());
        return nullptr;
    }
    const auto inner = outer->second.find(nameText);
    if (inner == outer->second.end()) {
        engine::log("data not found by this name:  %s", nameText.c_str());
        return nullptr;
    }
    // Stays valid while the table lives, because the map is filled only during construction. The
    // list has at least one row, as a name is inserted only together with its first row.
    return &inner->second;
}

} // namespace kids
