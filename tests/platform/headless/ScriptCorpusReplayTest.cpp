// Every seed and every input a fuzz run once found a fault with goes through the headless
// script reader here too, so the regular build keeps them fixed.
#include "../../../fuzz/ReplayFiles.h"
#include "../../../fuzz/script/ScriptTarget.h"

#include <gtest/gtest.h>

TEST(FuzzCorpusReplay, HeadlessScripts) {
    const auto files = salonfuzz::replayFiles("script");
    ASSERT_FALSE(files.empty()) << "no inputs under " << salonfuzz::fuzzFolder();
    for (const auto& file : files) {
        EXPECT_EQ(salonfuzz::runScriptInput(salonfuzz::readBytes(file)), "") << file;
    }
}
