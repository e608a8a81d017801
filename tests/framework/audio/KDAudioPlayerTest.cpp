/*
 * Drives the audio player against a sound engine that records what is played instead of sounding
 * it, then inspects the recorded effects and music state. Random picks are checked against a
 * separate implementation of the C library's 48-bit generator, so both must start from the same
 * state and draw in step.
 */
#include "framework/audio/KDAudioPlayer.h"

#include "engine/core/SoundEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using kids::KDAudioPlayer;

namespace {

class AudioPlayerTest : public ::testing::Test {
protected:
    // Exact counts in the tests rely on starting with no recorded effects. The static_cast is
    // unchecked: it holds only while install(nullptr) returns a RecordingSoundEngine.
    void SetUp() override { sound = static_cast<engine::RecordingSoundEngine*>(engine::SoundEngine::install(nullptr)); }
    void TearDown() override { engine::SoundEngine::install(nullptr); }

    KDAudioPlayer* player = KDAudioPlayer::getInstance();
    engine::RecordingSoundEngine* sound = nullptr;
};

/// The POSIX 48-bit generator worked out independently: X' = (0x5DEECE66D X + 0xB) mod 2^48,
/// lrand48 gives the top 31 bits. An unseeded generator starts at 0x1234ABCD330E.
class Drand48 {
public:
    long next() {
        // Unsigned overflow wraps modulo 2^64, which leaves the low 48 bits correct, so the mask
        // gives the true remainder.
        m_state = (0x5DEECE66DULL * m_state + 0xB) & ((1ULL << 48) - 1);
        // Dropping 17 of the 48 bits leaves 31. The first value from the starting state is
        // 851401618.
        return static_cast<long>(m_state >> 17);
    }

private:
    unsigned long long m_state = 0x1234ABCD330EULL;
};

/// Puts the C library's generator back where an unseeded process starts.
void restartGenerator() {
    // seed48 takes the lowest 16 bits first, so these words form 0x1234ABCD330E.
    unsigned short start[3] = {0x330E, 0xABCD, 0x1234};
    seed48(start);
}

} // namespace

TEST_F(AudioPlayerTest, EffectsPlayOnceOrLoopWithFixedParameters) {
    const uint32_t once = player->playEffect("button_common1.mp3");
    const uint32_t loop1 = player->playEffectLoop("shower.mp3");
    const uint32_t loop2 = player->playEffectLoop("shower.mp3");
    EXPECT_NE(loop1, loop2);
    ASSERT_EQ(sound->getPlayingEffects().size(), 3u);
    for (const auto& effect : sound->getPlayingEffects()) {
        // Only the effect started by playEffect may have loop off; the two shower loops must have
        // it on.
        EXPECT_EQ(effect.loop, effect.id != once) << effect.filename;
        EXPECT_EQ(effect.pitch, 1.0f);
        EXPECT_EQ(effect.pan, 0.0f);
        EXPECT_EQ(effect.gain, 1.0f);
    }

    player->stopEffectLoop(loop1);
    player->stopEffectLoop(loop1); // stale: nothing more happens
    EXPECT_FALSE(sound->isEffectPlaying(loop1));
    EXPECT_TRUE(sound->isEffectPlaying(loop2));
    player->stopAllEffects();
    EXPECT_TRUE(sound->getPlayingEffects().empty());
}

TEST_F(AudioPlayerTest, BackgroundMusicLoopsAndPauses) {
    player->playBackGroundMusic("main.mp3");
    EXPECT_EQ(sound->getMusicFile(), "main.mp3");
    EXPECT_TRUE(sound->isMusicLooping());
    player->pauseBackGroundMusic();
    EXPECT_TRUE(sound->isMusicPaused());
    player->resumeBackGroundMusic();
    EXPECT_FALSE(sound->isMusicPaused());
}

TEST_F(AudioPlayerTest, RandomPicksFollowTheUnseededGenerator) {
    // The generator is shared by the whole process, so earlier draws would shift the sequence
    // without this restart.
    restartGenerator();
    Drand48 reference;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Alternating ranges show that both kinds of pick draw from one stream, one number per
        // call.
        const unsigned count = i % 2 == 0 ? 22u : 10u;
        const std::string prefix = count == 22 ? "model_voice_" : "select_filtericon";
        player->playEffectRandom(prefix, count);
        // The remainder plus 1 gives 1..count: the first draw, 851401618 % 22 = 12, names
        // model_voice_13.mp3.
        expected.push_back(prefix + std::to_string(1 + reference.next() % count) + ".mp3");
    }
    std::vector<std::string> played;
    for (const auto& effect : sound->getPlayingEffects()) {
        EXPECT_FALSE(effect.loop);
        played.push_back(effect.filename);
    }
    EXPECT_EQ(played, expected);
}

TEST_F(AudioPlayerTest, RandomPickOfOneAndOfNone) {
    player->playEffectRandom("voice", 1);
    player->playEffectRandom("voice", 1);
    // A count of 0 must be handled before any remainder is taken, since % 0 is undefined. With a
    // count of 1 the remainder is 0, hence voice1 both times.
    player->playEffectRandom("voice", 0); // never asked by the game: plays nothing
    ASSERT_EQ(sound->getPlayingEffects().size(), 2u);
    EXPECT_EQ(sound->getPlayingEffects()[0].filename, "voice1.mp3");
    EXPECT_EQ(sound->getPlayingEffects()[1].filename, "voice1.mp3");
}
