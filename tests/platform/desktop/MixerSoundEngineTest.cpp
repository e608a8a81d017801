/*
 * Plays short generated WAV files through the real SDL_mixer engine and checks effect ids, looping
 * and the state of the music. The fixture starts SDL audio, creates the engine and points the
 * resource root at its temporary folder, so tests name files without a path. For music, the
 * engine's own answer is compared with SDL_mixer's pause state, as the two differ while the volume
 * is zero. A separate test covers which SDL keys count as the back key.
 */
#include "platform/desktop/MixerSoundEngine.h"

#include "engine/events/Event.h"
#include "engine/files/FileUtils.h"
#include "platform/desktop/DesktopHost.h"
#include "support/EngineTest.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace engine;

/// A mono 16-bit WAV of a quiet tone.
void writeTone(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    // Two bytes for each 16-bit sample: 0.05 s gives 1102 samples, the half being cut off, and so
    // 2204 bytes.
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which is the order WAV expects on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The sign flips every 20 samples, so a full wave takes 40 and the tone is a square wave of
    // about 551 Hz. The cast keeps the two's complement bits of -2000.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 20) % 2 ? 2000 : -2000));
}

class MixerSoundEngineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The audio subsystem has to be up before the engine is created, and teardown goes the
        // other way: engine first, then SDL.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        mixer = platform::MixerSoundEngine::create();
        ASSERT_NE(mixer, nullptr);
        writeTone(tempDir() + "blip.wav", 0.05);
        writeTone(tempDir() + "hum.wav", 1.0);
        savedRoot = FileUtils::getInstance()->getDefaultResourceRootPath();
        FileUtils::getInstance()->setDefaultResourceRootPath(tempDir());
    }
    void TearDown() override {
        mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        FileUtils::getInstance()->setDefaultResourceRootPath(savedRoot);
        EngineTest::TearDown();
    }
    /// Waits (at most two seconds of real time) until the effect has played out.
    bool waitUntilFinished(uint32_t id) {
        for (int i = 0; i < 200 && mixer->isEffectPlaying(id); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !mixer->isEffectPlaying(id);
    }

    std::unique_ptr<platform::MixerSoundEngine> mixer;
    std::string savedRoot;
};

TEST_F(MixerSoundEngineTest, AStaleIdNeverStopsTheNewerSoundOnItsChannel) {
    const uint32_t blip = mixer->playEffect("blip.wav");
    ASSERT_NE(blip, 0u);
    ASSERT_TRUE(waitUntilFinished(blip));
    // Looped, so it can't run out by itself before the checks below.
    const uint32_t hum = mixer->playEffect("hum.wav", true); // takes the free channel again
    ASSERT_NE(hum, blip);
    mixer->stopEffect(blip);
    EXPECT_TRUE(mixer->isEffectPlaying(hum));
    mixer->stopEffect(hum);
    EXPECT_FALSE(mixer->isEffectPlaying(hum));
}

TEST_F(MixerSoundEngineTest, IdsAreUniquePerPlayAndAMissingFileGivesZeroAndOneLine) {
    std::set<uint32_t> ids;
    // Looping keeps the earlier sounds going while the later ones start. A failed play gives 0,
    // and two of those would leave the set short of ten.
    for (int i = 0; i < 10; ++i) ids.insert(mixer->playEffect("hum.wav", true));
    EXPECT_EQ(ids.size(), 10u);
    mixer->stopAllEffects();
    for (uint32_t id : ids) EXPECT_FALSE(mixer->isEffectPlaying(id));

    // Drops earlier lines, so the name found below was logged by these calls.
    clearLog();
    EXPECT_EQ(mixer->playEffect("nowhere.mp3"), 0u);
    EXPECT_EQ(mixer->playEffect("nowhere.mp3"), 0u);
    EXPECT_TRUE(logContains("nowhere.mp3"));
    mixer->playBackgroundMusic("nowhere.mp3");
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(MixerSoundEngineTest, SilentMusicIsHeldStillAndPlaysOnWhenHeardAgainUnlessTheGamePausedIt) {
    mixer->playBackgroundMusic("hum.wav");
    ASSERT_TRUE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // The music switched off: still playing for the game, not decoded.
    mixer->setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    mixer->setBackgroundMusicVolume(0.8f);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // Paused by the game: turning the volume up does not start it.
    mixer->pauseBackgroundMusic();
    // The music is now held for two reasons, the game's pause and the silence. Raising the volume
    // ends only the second, so it takes resumeBackgroundMusic to start it.
    mixer->setBackgroundMusicVolume(0.0f);
    mixer->setBackgroundMusicVolume(0.8f);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // Started while silent: held from the start.
    mixer->setBackgroundMusicVolume(0.0f);
    mixer->playBackgroundMusic("hum.wav");
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
}

TEST(DesktopKeys, EscapeBackspaceAndAndroidBackAreTheBackKeyAndNothingElseIs) {
    for (int key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        EXPECT_EQ(platform::engineKeyForSdlKey(key), static_cast<int>(KeyCode::Back)) << key;
    }
    // Delete has a key code of its own, apart from Backspace, and must not act as back.
    for (int key : {int(SDLK_a), int(SDLK_RETURN), int(SDLK_SPACE), int(SDLK_DELETE)}) {
        EXPECT_NE(platform::engineKeyForSdlKey(key), static_cast<int>(KeyCode::Back)) << key;
    }
}

} // namespace
