/*
 * Checks that dialog texts come from the table of the current language and otherwise from the
 * English text passed by the caller. The fixture builds a small resource tree and points the
 * process-wide FileUtils at it; choosing a language means changing the search list. Tests write
 * the French table first, then call speak, then ask for texts and examine the log.
 */
#include "framework/tables/KDTextTable.h"

#include "engine/files/FileUtils.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using kids::KDTextTable;

namespace {

// A resource root with a French folder; the search list decides which table is found.
class TextTableTest : public ::testing::Test {
protected:
    // Both folders are made, but neither gets a table here, so a test without writeFrench has no
    // texts at all.
    void SetUp() override {
        std::filesystem::create_directories(tmp.file("res-normal-fr/ui/public"));
        std::filesystem::create_directories(tmp.file("res-normal/ui/public"));
        files->reset();
        files->setDefaultResourceRootPath(tmp.path() + "/");
    }
    // FileUtils outlives the test and must not go on searching a temporary folder.
    void TearDown() override { files->reset(); }

    void speak(const std::string& code) {
        // The language folder stands before the common one, so its table is found first. Paths
        // remembered from the previous language are purged, or they could still answer.
        files->setSearchPaths({"res-normal-" + code + "/ui/public", "res-normal/ui/public"});
        files->purgeCachedEntries();
    }
    void writeFrench(const std::string& csv) { tmp.write("res-normal-fr/ui/public/dialog_texts.csv", csv); }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    testsupport::TempDir tmp;
    kids::test::LogCapture logs;
};

} // namespace

TEST_F(TextTableTest, TheLanguagesRowReplacesTheEnglishText) {
    writeFrench("key,text\nyes,\"OUI\"\nexit_game,\"Tu veux vraiment quitter le jeu ?\"\nyes,\"SI\"\n");
    speak("fr");
    EXPECT_EQ(KDTextTable::text("yes", "YES"), "OUI") << "the first row of a key wins";
    EXPECT_EQ(KDTextTable::text("exit_game", " Are you sure you want to exit the game?"),
              "Tu veux vraiment quitter le jeu ?");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TextTableTest, AMissingRowFallsBackToEnglishWithOneLogLine) {
    writeFrench("key,text\nyes,\"OUI\"\nno,\"\"\n");
    speak("fr");
    // Three misses of the same key must leave a single log line, which the exact count below
    // checks.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(KDTextTable::text("reset", "Reset?"), "Reset?");
    EXPECT_EQ(KDTextTable::text("no", "NO"), "NO") << "an empty text is no text";
    const std::string table = tmp.path() + "/res-normal-fr/ui/public/dialog_texts.csv";
    EXPECT_EQ(logs.count("KDTextTable: no text \"reset\" in \"" + table + "\"; using English"), 1u);
    EXPECT_EQ(logs.countContaining("KDTextTable: no text \"no\""), 1u);
}

TEST_F(TextTableTest, EnglishAndLanguagesWithoutATableKeepTheEnglishTextsSilently) {
    writeFrench("key,text\nyes,\"OUI\"\n");
    const std::string english =
        " Are you sure you want to return to the main menu? Your current progress will be lost. ";
    // Neither language has a folder in the tree, and the common folder has no table. That is a
    // normal state, so nothing may be logged.
    for (const char* code : {"en", "it"}) {
        speak(code);
        EXPECT_EQ(KDTextTable::text("return_to_menu", english), english) << code;
        EXPECT_EQ(KDTextTable::text("yes", "YES"), "YES") << code;
    }
    speak("fr"); // the table follows the search list when it changes
    EXPECT_EQ(KDTextTable::text("yes", "YES"), "OUI");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TextTableTest, ATableWithoutItsColumnsIsIgnoredWithOneLogLine) {
    // The first line is read as the column titles. "yes,OUI" names neither key nor text, so even
    // the lookup of "yes" gives the English text, and two lookups share one log line.
    writeFrench("yes,OUI\n");
    speak("fr");
    EXPECT_EQ(KDTextTable::text("yes", "YES"), "YES");
    EXPECT_EQ(KDTextTable::text("no", "NO"), "NO");
    EXPECT_EQ(logs.countContaining("has no key and text columns"), 1u);
}
