// Every seed and every input a fuzz run once found a fault with goes through the property-list
// and settings readers here too, so the regular build keeps them fixed.
#include "../../../fuzz/ReplayFiles.h"
#include "../../../fuzz/plist/PlistTarget.h"
#include "../../../fuzz/settings/SettingsTarget.h"

#include "support/EngineTest.h"

namespace {

class FuzzCorpusReplay : public testsupport::EngineTest {};

TEST_F(FuzzCorpusReplay, PropertyLists) {
    const auto files = salonfuzz::replayFiles("plist");
    ASSERT_FALSE(files.empty()) << "no inputs under " << salonfuzz::fuzzFolder();
    for (const auto& file : files) {
        EXPECT_EQ(salonfuzz::runPlistInput(salonfuzz::readBytes(file)), "") << file;
    }
}

TEST_F(FuzzCorpusReplay, SettingsFiles) {
    const auto files = salonfuzz::replayFiles("settings");
    ASSERT_FALSE(files.empty()) << "no inputs under " << salonfuzz::fuzzFolder();
    for (const auto& file : files) {
        EXPECT_EQ(salonfuzz::runSettingsInput(salonfuzz::readBytes(file), tempDir() + "settings.txt"), "") << file;
    }
}

} // namespace
