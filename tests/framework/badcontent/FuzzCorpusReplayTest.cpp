// Every seed and every input a fuzz run once found a fault with goes through the table reader
// here too, so the regular build keeps them fixed.
#include "../../../fuzz/ReplayFiles.h"
#include "../../../fuzz/csv/CsvTarget.h"

#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(FuzzCorpusReplay, ComponentTables) {
    kids::test::LogCapture log;
    testsupport::TempDir tmp;
    const auto files = salonfuzz::replayFiles("csv");
    ASSERT_FALSE(files.empty()) << "no inputs under " << salonfuzz::fuzzFolder();
    for (const auto& file : files) {
        EXPECT_EQ(salonfuzz::runCsvInput(salonfuzz::readBytes(file), tmp.file("componet.csv")), "") << file;
    }
}
