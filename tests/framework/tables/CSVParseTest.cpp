#include "framework/tables/CSVParse.h"

#include "engine/base/AutoreleasePool.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using kids::CSVParse;
using Row = CSVParse::Row;

namespace {

Row cut(const std::string& line) {
    CSVParse parser(",");
    Row cells;
    parser.split(line, cells);
    return cells;
}

class CSVFileTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    /// Parses bytes written to a real file, through the search-path lookup.
    std::vector<Row> rowsOf(const std::string& bytes) {
        CSVParse* parser = CSVParse::create(tmp.write("t.csv", bytes));
        return parser ? parser->getAllDatas() : std::vector<Row>{{"<no parser>"}};
    }

    testsupport::TempDir tmp;
};

} // namespace

TEST(CSVSplit, CuttingRules) {
    // Q stands for a double quote in the comments.
    struct Case {
        const char* line;
        Row cells;
    };
    for (const Case& c :
         {Case{"", {}}, Case{"a", {"a"}}, Case{"a,b,", {"a", "b", ""}}, // final separator: final empty cell
          Case{",", {"", ""}}, Case{"a,,b", {"a", "", "b"}}, Case{" a , b ", {" a ", " b "}}, // blanks are kept
          Case{"\"x,y\",z", {"x,y", "z"}},                                                    // QxyQ,z
          Case{"\"x,y\"", {"x,y"}},
          Case{"\"a\"b,c", {"a", "", "c"}},        // the character after the closing quote is skipped
          Case{"\"abc", {"", "abc"}},              // unclosed: empty cell, rest read again
          Case{"a\"b,c", {"a\"b", "c"}},           // quote inside a plain cell stays
          Case{"\"a\"\"b\",c", {"a", "b\"", "c"}}, // doubled quotes are no escape
          Case{"\"\",x", {"", "x"}},
          Case{"\"", {"", ""}}}) { // a lone quote: empty quoted cell, then an empty plain one
        EXPECT_EQ(cut(c.line), c.cells) << c.line;
    }
}

TEST(CSVSplit, EverySeparatorCharacterCounts) {
    CSVParse parser(",;");
    Row cells;
    parser.split("a;b,c", cells);
    EXPECT_EQ(cells, (Row{"a", "b", "c"}));
}

TEST_F(CSVFileTest, LineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Row> rows;
    };
    const std::vector<Row> two = {{"a", "b"}, {"c", "d"}};
    for (const Case& c : {Case{"LF", "a,b\nc,d\n", two}, Case{"CR LF", "a,b\r\nc,d\r\n", two},
                          Case{"no final line feed", "a,b\nc,d", two},
                          Case{"empty middle line", "a,b\n\nc,d\n", {{"a", "b"}, {}, {"c", "d"}}},
                          Case{"CR only: one line cut at its last CR", "a,b\rc,d\re", {{"a", "b\rc", "d"}}},
                          Case{"blank line only", "\n", {{}}}}) {
        EXPECT_EQ(rowsOf(c.bytes), c.rows) << c.name;
    }
}

TEST_F(CSVFileTest, LookupsOutsideTheGridGiveEmptyText) {
    CSVParse* parser = CSVParse::create(tmp.write("t.csv", "id,name,file\n1,top_1,a.png\n\n2,top_2\n"));
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(parser));
    EXPECT_EQ(parser->getRows(), 4u); // the header and the empty line count
    EXPECT_EQ(parser->getData(1, 2), "a.png");
    EXPECT_EQ(parser->getData(2, 0), ""); // empty row
    EXPECT_EQ(parser->getData(3, 2), ""); // short row
    EXPECT_EQ(parser->getData(9, 0), "");

    EXPECT_EQ(parser->findColsData(0, "name"), 1);
    EXPECT_EQ(parser->findColsData(0, "Name"), -1); // case-sensitive
    EXPECT_EQ(parser->findColsData(4, "name"), -1); // not a row
    EXPECT_EQ(parser->getDatas(1, "file"), "a.png");
    EXPECT_EQ(parser->getDatas(3, "name"), "top_2");
    EXPECT_EQ(parser->getDatas(1, "missing"), "");
}

TEST_F(CSVFileTest, UnreadableFileGivesNoParserAndNoLog) {
    kids::test::LogCapture log;
    EXPECT_EQ(CSVParse::create(tmp.file("missing.csv")), nullptr);
    EXPECT_EQ(CSVParse::create("no-such-table.csv"), nullptr);
    EXPECT_TRUE(log.lines().empty());

    CSVParse parser(",");
    ASSERT_TRUE(parser.loadFile(tmp.write("t.csv", "a,b\n")));
    EXPECT_FALSE(parser.loadFile(tmp.file("missing.csv")));
    EXPECT_EQ(parser.getRows(), 1u); // untouched
    ASSERT_TRUE(parser.loadFile(tmp.write("u.csv", "c\n")));
    EXPECT_EQ(parser.getRows(), 2u); // appended
}
