/*
 * Checks the common table, which keeps one row per key, the key being cut from the picture's file
 * name. The tests write a CSV file, load it and compare the fields and the captured log. Unlike a
 * lookup that returns a pointer, getInfo gives a row even for an unknown key, so a miss has to be
 * recognised by its assert message.
 */
#include "framework/tables/KDCSVManagerCommon.h"

#include "engine/base/AutoreleasePool.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using kids::CommonInfo;
using kids::KDCSVManagerCommon;

namespace {

class CommonTableTest : public ::testing::Test {
protected:
    // Clears the shared pool between tests, which would otherwise keep released objects alive.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    std::string file(const std::string& rows) { return tmp.write("common.csv", rows); }

    testsupport::TempDir tmp;
    kids::test::LogCapture log;
};

// Makes the nine cells of a row. The point is written without braces here, and the second
// rectangle is fixed.
std::string row(int id, const std::string& fileName, const std::string& tag = "65",
                const std::string& rect = "\"{{1,2},{30,40}}\"") {
    return std::to_string(id) + "," + fileName + ",\"12,34\",5,1.5,90," + rect + ",\"{{0,0},{1,1}}\"," + tag + "\n";
}

} // namespace

TEST_F(CommonTableTest, RowsAreKeyedByTheFileNameWithoutItsLastFiveCharacters) {
    // "icon_ab.png" has 11 characters, so its key is the first 6, "icon_a". The .jpg row gets the
    // same key and is dropped.
    KDCSVManagerCommon table(file(row(1, "icon_ab.png") + row(2, "icon_ab.jpg") + row(3, "b.png")));
    const CommonInfo info = table.getInfo("icon_a");
    EXPECT_EQ(info.id, 1); // the first row of a key keeps it
    EXPECT_EQ(info.texture.fileName, "icon_ab.png");
    EXPECT_EQ(info.texture.position, Vec2(12, 34));
    EXPECT_EQ(info.texture.zOrder, 5);
    EXPECT_FLOAT_EQ(info.texture.scale, 1.5f);
    EXPECT_FLOAT_EQ(info.texture.rotation, 90.0f);
    EXPECT_EQ(info.rect1, Rect(1, 2, 30, 40));
    EXPECT_EQ(info.rect2, Rect(0, 0, 1, 1));
    EXPECT_EQ(info.tag, "A");
    EXPECT_EQ(table.getInfo("").id, 3); // "b.png" is exactly five characters
    EXPECT_TRUE(log.asserts().empty());
}

TEST_F(CommonTableTest, TagTextIsTheCharacterOfTheWholeNumber) {
    struct Case {
        const char* cell;
        char tag;
    };
    // The number is cut to a whole one and its low 8 bits give the character: 66.9 becomes 66,
    // 'B'; 321 - 256 and -191 + 256 both give 65, 'A'. Text and numbers too large give character
    // 0.
    const std::vector<Case> cases = {{"65", 'A'},   {"66.9", 'B'}, {"321", 'A'},
                                     {"-191", 'A'}, {"x", '\0'},   {"1e300", '\0'}};
    std::string rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        // ".png1" is exactly the five characters that are cut off, which leaves "k0", "k1" and so
        // on as keys.
        rows += row(static_cast<int>(i), "k" + std::to_string(i) + ".png1", cases[i].cell);
    }
    KDCSVManagerCommon table(file(rows));
    for (size_t i = 0; i < cases.size(); ++i) {
        // For character 0 the expected tag is a string of length one, not an empty string.
        EXPECT_EQ(table.getInfo("k" + std::to_string(i)).tag, std::string(1, cases[i].tag)) << cases[i].cell;
    }
}

TEST_F(CommonTableTest, ShortRowsAndShortNamesAreSkipped) {
    // The quoted "1,2" is one cell, hence 3 cells in row 0. The name "abc" is shorter than the
    // five characters to remove, while "fine.png" leaves "fin".
    KDCSVManagerCommon table(file("1,a.png,\"1,2\"\n" + row(2, "abc") + row(3, "fine.png")));
    EXPECT_TRUE(log.contains("KDCSVManagerCommon: row 0 has 3 cells instead of 9; skipped"));
    EXPECT_TRUE(log.contains("KDCSVManagerCommon: row 1 file name \"abc\" is too short for a key; skipped"));
    EXPECT_EQ(table.getInfo("fin").id, 3);
}

TEST_F(CommonTableTest, MissingKeyAssertsAndGivesAnEmptyRow) {
    KDCSVManagerCommon table(file(row(1, "icon_ab.png")));
    const CommonInfo info = table.getInfo("nothing");
    // A table cell that is not of the two-point form gives the zero rectangle.
    EXPECT_EQ(log.asserts(), (std::vector<std::string>{"data not found by this key "}));
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.texture.fileName, "");
}

TEST_F(CommonTableTest, OneInstancePerProcess) {
    // Asking for the instance before initData logs the message checked below; once some test has
    // made the instance, that state cannot be had again.
    if (KDCSVManagerCommon::getInstance()) {
        GTEST_SKIP() << "another test of this program made the instance";
    }
    EXPECT_TRUE(log.contains("KDCSVManagerCommon has not been intiallized, please call initData first!"));
    KDCSVManagerCommon* first = KDCSVManagerCommon::initData(file(row(1, "icon_ab.png")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KDCSVManagerCommon::getInstance(), first);
    log.clear();
    // A repeated initData gives null and leaves the first table in place, as the last lookup
    // shows.
    EXPECT_EQ(KDCSVManagerCommon::initData(file(row(1, "other.png"))), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "KDCSVManagerCommon has already been initialized! please call getInstance to  get the instance"}));
    EXPECT_EQ(first->getInfo("icon_a").id, 1);
}

TEST_F(CommonTableTest, NumbersThatDoNotFitAreReportedAndGiveTheDefault) {
    KDCSVManagerCommon table(
        file("-99999999999,bad_a.png,\"1e39,2\",99999999999,-inf,nan,"
             "\"{{1,2},{3,4}}\",\"{{0,0},{1,1}}\",65\n"));
    const CommonInfo info = table.getInfo("bad");
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.texture.position, Vec2(0, 0));
    EXPECT_EQ(info.texture.zOrder, 0);
    EXPECT_FLOAT_EQ(info.texture.scale, 1.0f);
    EXPECT_FLOAT_EQ(info.texture.rotation, 0.0f);
    int reports = 0;
    // Five cells of the row do not fit: id, position, z-order, scale and rotation. The position
    // counts once although it holds two numbers, and the rectangles and the tag are sound.
    for (const std::string& line : log.lines()) reports += line.find("row 0 column") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 5);
}
