// The music switch over a settings file with a damaged line or that cannot be written: the switch
// still works for the session (state and volumes follow it), the trouble is logged once per
// cause, and the first change stores the switch beside the line it could not read.
#include "engine/core/UserDefault.h"
#include "framework/scenes/KDGameControllerBase.h"
#include "support/EngineTest.h"

#include <fstream>

namespace {

using kids::KDGameControllerBase;

class SoundSwitchBadSettings : public testsupport::EngineTest {
protected:
    KDGameControllerBase* controller() { return KDGameControllerBase::getInstance(); }
    void expectSwitch(bool on) {
        EXPECT_EQ(controller()->getSoundState(), on);
        EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), on ? KDGameControllerBase::kMusicVolumeOn : 0.0f);
        EXPECT_FLOAT_EQ(sound().getEffectsVolume(), on ? KDGameControllerBase::kEffectsVolumeOn : 0.0f);
    }
    size_t linesWith(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(SoundSwitchBadSettings, ADamagedLineMeansMusicOnAndTheSwitchIsStoredBesideIt) {
    const std::string path = engine::UserDefault::getFilePath();
    std::ofstream(path, std::ios::binary) << "# salon settings 1\nb\tmusic_state\tperhaps\n\x01\x02";
    engine::UserDefault::setFilePath(path); // a new run of the program
    clearLog();
    EXPECT_TRUE(controller()->getSoundState());
    EXPECT_EQ(linesWith("not understood"), 1u);

    controller()->setSoundState(false);
    expectSwitch(false);
    engine::UserDefault::setFilePath(path);
    EXPECT_FALSE(controller()->getSoundState()) << "the switch was not stored beside the damaged line";
    EXPECT_EQ(linesWith("not understood"), 2u) << "the damaged lines are kept, and said again at the next start";
}

TEST_F(SoundSwitchBadSettings, AnUnwritableFileStillSwitchesForTheSession) {
    // A plain file where the folder should be: no one, not even root, can write there.
    const std::string notAFolder = tempDir() + "plain-file";
    std::ofstream(notAFolder) << "x";
    engine::UserDefault::setFilePath(notAFolder + "/settings.txt");
    clearLog();
    for (bool on : {false, true, false}) {
        controller()->setSoundState(on);
        expectSwitch(on);
    }
    EXPECT_EQ(linesWith("can't write"), 3u) << "each failed write says so";
}

} // namespace
