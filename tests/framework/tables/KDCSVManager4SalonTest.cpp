/*
 * Checks the salon table by writing small CSV files, loading them through the constructor or
 * initData, and comparing both the stored rows and the log. A lookup goes by type and then by
 * name, and yields the list of rows sharing both. Loading itself writes log lines, so tests that
 * check the messages of a later call clear the capture first. The shared instance lasts as long as
 * the process, which is why most tests build a table of their own.
 */
#include "framework/tables/KDCSVManager4Salon.h"

#include "engine/base/AutoreleasePool.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::Color3B;
using engine::Vec2;
using kids::KDCSVManager4Salon;
using kids::SalonInfo;

namespace {

class SalonTableTest : public ::testing::Test {
protected:
    // Empties the process-wide pool, so that objects released into it during one test do not last
    // into the next.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // A second call within a test writes to the same path again, so load a table before asking for
    // the next file.
    std::string file(const std::string& rows) { return tmp.write("componet.csv", rows); }

    testsupport::TempDir tmp;
    kids::test::LogCapture log;
};

/// One row with the given colour, position and mode cells (already quoted where needed).
std::string row(int id, const std::string& type, const std::string& name, const std::string& position = "\"{1,2}\"",
                const std::string& color = "\"255,255,255\"", const std::string& mode = "RGB") {
    // Builds the ten cells a row needs. The name serves twice, as item name and, with ".png", as
    // picture; z-order 3, scale 0.5 and rotation 15 are fixed. Position and colour contain commas,
    // so they arrive here already quoted to stay one cell each.
    return std::to_string(id) + "," + type + "," + name + "," + name + ".png," + position + ",3,0.5,15," + color + "," +
           mode + "\n";
}

} // namespace

TEST_F(SalonTableTest, RowsOfOneItemCollectInFileOrder) {
    KDCSVManager4Salon table(
        file(row(1, "top", "top_5") + row(2, "shoes", "shoes_1") + row(3, "top", "top_4") + row(4, "top", "top_5")));
    // Rows 1 and 4 share type and name and so form one list, although two other rows stand between
    // them.
    const KDCSVManager4Salon::InfoList* top5 = table.getInfo("top", "top_5");
    ASSERT_NE(top5, nullptr);
    ASSERT_EQ(top5->size(), 2u);
    EXPECT_EQ((*top5)[0].id, 1);
    EXPECT_EQ((*top5)[1].id, 4);

    const SalonInfo& first = (*top5)[0];
    EXPECT_EQ(first.type, "top");
    EXPECT_EQ(first.name, "top_5");
    EXPECT_EQ(first.texture.fileName, "top_5.png");
    EXPECT_EQ(first.texture.position, Vec2(1, 2));
    EXPECT_EQ(first.texture.zOrder, 3);
    EXPECT_FLOAT_EQ(first.texture.scale, 0.5f);
    EXPECT_FLOAT_EQ(first.texture.rotation, 15.0f);
    EXPECT_EQ(first.colorMode, 0);
}

TEST_F(SalonTableTest, MissesLogTheirKey) {
    KDCSVManager4Salon table(file(row(1, "top", "top_1") + row(2, "top", "top_2") + row(3, "shoes", "shoes_1")));
    // Drops the lines written while loading; the comparison below is with the complete log.
    log.clear();
    EXPECT_EQ(table.getInfo("hat", "hat_1"), nullptr);
    // "shoes_1" is in the table, but under "shoes": a name is searched within its type alone, and
    // the message then gives the name instead of the type.
    EXPECT_EQ(table.getInfo("top", "shoes_1"), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"data not found by this type:  hat", "data not found by this name:  shoes_1"}));
}

TEST_F(SalonTableTest, CellConversions) {
    struct Case {
        std::string position, color, mode;
        Vec2 point;
        Color3B rgb;
        int colorMode;
    };
    // Mode "RGB" gives 0, "HSV" gives 1 and other text, even "rgb" or "RGB " with a blank, gives
    // 2. Colour works with or without braces, whereas position requires them. A colour part above
    // 255 keeps its low 8 bits: 300 - 256 = 44.
    const std::vector<Case> cases = {
        {"\"{100,200}\"", "\"{255,128,0}\"", "RGB", {100, 200}, {255, 128, 0}, 0},
        {"\"100,200\"", "\"255,128,0\"", "HSV", {0, 0}, {255, 128, 0}, 1}, // no braces: (0, 0)
        {"\"{1.5, -2}\"", "0", "rgb", {1.5f, -2}, {255, 255, 255}, 2},     // one character: white; case matters
        {"\"{1,2,3}\"", "\"300,0,0\"", "", {0, 0}, {44, 0, 0}, 2},         // three numbers; low 8 bits
        {"\"{,2}\"", "\"1,2,3\"", "RGB ", {0, 0}, {1, 2, 3}, 2},           // an empty number
        {"\"}1,2{\"", "\"0,0,0\"", "HSV", {0, 0}, {0, 0, 0}, 1},           // braces the wrong way round
        {"{}", "\"{0,0,0}\"", "RGB", {0, 0}, {0, 0, 0}, 0},
    };
    std::string rows;
    // A separate name for each case puts its row in a list of its own, so front() below is that
    // very row.
    for (size_t i = 0; i < cases.size(); ++i) {
        rows += row(static_cast<int>(i), "kind", "kind_" + std::to_string(i), cases[i].position, cases[i].color,
                    cases[i].mode);
    }
    KDCSVManager4Salon table(file(rows));
    for (size_t i = 0; i < cases.size(); ++i) {
        const KDCSVManager4Salon::InfoList* list = table.getInfo("kind", ("kind_" + std::to_string(i)).c_str());
        ASSERT_NE(list, nullptr) << i;
        const SalonInfo& info = list->front();
        EXPECT_EQ(info.texture.position, cases[i].point) << cases[i].position;
        EXPECT_EQ(info.color, cases[i].rgb) << cases[i].color;
        EXPECT_EQ(info.colorMode, cases[i].colorMode) << '"' << cases[i].mode << '"';
    }
}

TEST_F(SalonTableTest, EveryRowLogsItsWay) {
    KDCSVManager4Salon table(
        file(row(1, "top", "top_1", "\"{10,20}\"") + row(2, "top", "top_1") + row(3, "top", "top_2")));
    // The whole log in order: type, whether it was new or found, an insert line when the name is
    // new within the type, the picture and the position. Row 2 repeats top_1 and so has no insert
    // line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "top", "new type", "  insert top_1", "top_1.png", "pointX: 10.000000, pointY: 20.000000",
                               "top", "find type", "top_1.png", "pointX: 1.000000, pointY: 2.000000", "top",
                               "find type", "  insert top_2", "top_2.png", "pointX: 1.000000, pointY: 2.000000"}));
}

TEST_F(SalonTableTest, ShortRowsAreSkippedWithALineNamingThem) {
    // The empty line counts as row 1, so the good row after it is row 2 of the file. A skipped row
    // does not stop the loading of those behind it.
    KDCSVManager4Salon table(file("1,top,top_1,a.png\n\n" + row(2, "top", "top_2")));
    EXPECT_EQ(table.getInfo("top", "top_1"), nullptr);
    EXPECT_NE(table.getInfo("top", "top_2"), nullptr);
    EXPECT_TRUE(log.contains("KDCSVManager4Salon: row 0 has 4 cells instead of 10; skipped"));
    EXPECT_TRUE(log.contains("KDCSVManager4Salon: row 1 has 0 cells instead of 10; skipped"));
}

TEST_F(SalonTableTest, AHeaderLineIsJustAnotherRow) {
    KDCSVManager4Salon table(file("id,type,name,file,pos,z,scale,rot,color,mode\n" + row(1, "top", "top_1")));
    // The header is stored under its own column titles, type "type" and name "name". Its id cell
    // holds the text "id", which is no number and gives 0.
    const KDCSVManager4Salon::InfoList* header = table.getInfo("type", "name");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->front().id, 0);
}

TEST_F(SalonTableTest, MissingFileGivesAnEmptyTableAndOneLine) {
    KDCSVManager4Salon table(tmp.file("componet.csv"));
    // Count before the lookup below, because a miss logs a line as well.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("componet.csv"), std::string::npos);
    EXPECT_EQ(table.getInfo("top", "top_1"), nullptr);
}

TEST_F(SalonTableTest, OneInstancePerProcess) {
    // This call also produces the message expected below. The state before initData exists just
    // once in a process, so the test is skipped if the instance is already there.
    if (KDCSVManager4Salon::getInstance()) {
        GTEST_SKIP() << "another test of this program made the instance";
    }
    EXPECT_TRUE(log.contains("KDCSVManager4Salon has not been intiallized, please call initData first!"));

    KDCSVManager4Salon* first = KDCSVManager4Salon::initData(file(row(1, "top", "top_1")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KDCSVManager4Salon::getInstance(), first);
    log.clear();
    // The second call returns null, not the existing instance. It has also overwritten the CSV
    // file with a shoes row, so finding top_1 at the end shows that the first table kept its data.
    EXPECT_EQ(KDCSVManager4Salon::initData(file(row(1, "shoes", "shoes_1"))), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "KDCSVManager4Salon has already been initialized! please call getInstance to  get the instance"}));
    EXPECT_EQ(KDCSVManager4Salon::getInstance(), first);
    EXPECT_NE(first->getInfo("top", "top_1"), nullptr);
}

// 99999999999 is beyond a 32-bit int and 1e39 beyond the largest float, about 3.4e38. One bad
// number spoils its whole cell: the position becomes (0, 0), not (0, 2), and the colour becomes
// white.
TEST_F(SalonTableTest, NumbersThatDoNotFitAreReportedAndGiveTheDefault) {
    // Row 0 is sound; row 1 has one cell out of range or not finite in each numeric column.
    const std::string bad =
        "99999999999,top,top_2,top_2.png,\"{1e39,2}\",4294967296,nan,inf,"
        "\"{99999999999,0,0}\",RGB\n";
    KDCSVManager4Salon table(file(row(1, "top", "top_1") + bad));
    const KDCSVManager4Salon::InfoList* sound = table.getInfo("top", "top_1");
    const KDCSVManager4Salon::InfoList* fallback = table.getInfo("top", "top_2");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(fallback, nullptr);
    const SalonInfo& info = fallback->front();
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.texture.position, Vec2(0, 0));
    // 4294967296 is 2 to the 32nd and would also become 0 if merely cut to 32 bits, so the report
    // counted below is what tells the two apart.
    EXPECT_EQ(info.texture.zOrder, 0);
    EXPECT_FLOAT_EQ(info.texture.scale, 1.0f);
    EXPECT_FLOAT_EQ(info.texture.rotation, 0.0f);
    EXPECT_EQ(info.color, Color3B::white());
    int reports = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("is not a number in range") == std::string::npos) continue;
        ++reports;
        // The blank after the 1 keeps "row 10" from matching. A report about the sound row 0 would
        // fail here.
        EXPECT_NE(line.find("row 1 "), std::string::npos) << line;
    }
    EXPECT_EQ(reports, 6); // id, position, z-order, scale, rotation, colour: one line each
}
