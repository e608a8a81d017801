/*
 * Turns CSV rows into a map from a shortened file name to a picture record, filled once by the
 * constructor and only read afterwards. initData builds the shared instance and has to run before
 * getInstance can hand it out. Cells are checked one by one: a bad number costs only its own
 * field, while too few cells or too short a file name costs the whole row.
 */
#include "framework/tables/KDCSVManagerCommon.h"

#include "engine/base/Log.h"
#include "framework/tables/BracedText.h"
#include "framework/tables/CSVParse.h"
#include "framework/util/KDUtil.h"

#include <cmath>
#include <cstdlib>

namespace kids {

namespace {

constexpr unsigned kCommonColumns = 9;
constexpr size_t kKeySuffixLength = 5;

KDCSVManagerCommon* s_instance = nullptr;

// The low 8 bits of the whole part; the cast alone is undefined for values an int cannot hold.
char tagCharacter(const std::string& text) {
    // Text that starts with no number reads as 0 and gives the zero character. "65.9" becomes 65,
    // the letter "A".
    const double value = std::trunc(std::strtod(text.c_str(), nullptr));
    if (!std::isfinite(value)) {
        return '\0';
    }
    // fmod keeps the sign of its first operand, so negatives are lifted into 0 to 255 before the
    // cast: 300 gives 44, and -1 gives -1, then 255.
    double low = std::fmod(value, 256.0);
    if (low < 0) {
        low += 256.0;
    }
    return static_cast<char>(static_cast<unsigned char>(low));
}

} // namespace

KDCSVManagerCommon* KDCSVManagerCommon::initData(const std::string& fileName) {
    if (s_instance) {
        engine::log("KDCSVManagerCommon has already been initialized! please call getInstance to  get the instance");
        return nullptr;
    }
    s_instance = new KDCSVManagerCommon(fileName);
    return s_instance;
}

KDCSVManagerCommon* KDCSVManagerCommon::getInstance() {
    if (!s_instance) {
        engine::log("KDCSVManagerCommon has not been intiallized, please call initData first!");
    }
    return s_instance;
}

KDCSVManagerCommon::KDCSVManagerCommon(const std::string& fileName) {
    engine::safeAssign(m_parser, CSVParse::create(fileName));
    // _initDatas uses the parser without a check, so this return has to come first; the index then
    // stays empty.
    if (!m_parser) {
        engine::log("KDCSVManagerCommon: cannot read \"%s\"; the table is empty", fileName.c_str());
        return;
    }
    _initDatas();
}

KDCSVManagerCommon::~KDCSVManagerCommon() {
    if (m_parser) {
        m_parser->release();
    }
}

void KDCSVManagerCommon::_initDatas() {
    const unsigned rows = m_parser->getRows();
    for (unsigned row = 0; row < rows; ++row) {
        const unsigned cells = m_parser->getCols(row);
        // Has to precede the cell reads, which go up to column 8. Further cells are ignored, and
        // row 0 is treated as data like the rest.
        if (cells < kCommonColumns) {
            engine::log("KDCSVManagerCommon: row %u has %u cells instead of %u; skipped", row, cells, kCommonColumns);
            continue;
        }
        auto cell = [&](unsigned col) -> const std::string& { return m_parser->getData(row, col); };
        // A number that does not fit (or reads "nan", "inf") keeps the record's default.
        auto reject = [&](unsigned col) {
            engine::log("KDCSVManagerCommon: row %u column %u \"%s\" is not a number in range; the default is used",
                        row, col, cell(col).c_str());
        };
        CommonInfo info;
        if (!detail::readInt(cell(0), info.id)) reject(0);
        info.texture.fileName = cell(1);
        // The key length is an unsigned subtraction that would wrap for a shorter name. Exactly
        // five characters, as in "a.png", pass and give an empty key.
        if (info.texture.fileName.size() < kKeySuffixLength) {
            engine::log("KDCSVManagerCommon: row %u file name \"%s\" is too short for a key; skipped", row,
                        info.texture.fileName.c_str());
            continue;
        }
        if (detail::numbersFit(cell(2), false)) {
            info.texture.position = KDUtil::changeStringToPoint(cell(2));
        } else {
            reject(2);
        }
        if (!detail::readInt(cell(3), info.texture.zOrder)) reject(3);
        if (!detail::readFloat(cell(4), info.texture.scale)) reject(4);
        if (!detail::readFloat(cell(5), info.texture.rotation)) reject(5);
        detail::readBracedRect(cell(6), info.rect1);
        detail::readBracedRect(cell(7), info.rect2);
        // The tag has length one even when the character is zero, so it is never an empty string.
        info.tag = std::string(1, tagCharacter(cell(8)));
        const std::string key = info.texture.fileName.substr(0, info.texture.fileName.size() - kKeySuffixLength);
        // The first row of a key keeps it.
        m_index.emplace(key, info);
    }
}

CommonInfo KDCSVManagerCommon::getInfo(const std::string& key) const {
    const auto found = m_index.find(key);
    if (found == m_index.end()) {
        ENGINE_ASSERT(false, "data not found by this key ");
        return CommonInfo();
    }
    return found->second;
}

} // namespace kids
