/*
 * Plays effects and music through SoundEngine and checks the outcome both there and on the test's
 * sound backend, reached by sound(). An effect is known by the id its play returned, and that id
 * goes stale once the effect has finished or been stopped.
 */
#include "engine/core/SoundEngine.h"

#include "support/EngineTest.h"

#include <set>

namespace {

using namespace engine;

class SoundEngineTest : public testsupport::EngineTest {};

TEST_F(SoundEngineTest, EveryPlayGetsItsOwnIdAndStaleStopsDoNothing) {
    SoundEngine* engine = SoundEngine::getInstance();
    std::set<uint32_t> ids;
    for (int i = 0; i < 50; ++i) ids.insert(engine->playEffect("drop.mp3", i % 2 == 0));
    EXPECT_EQ(ids.size(), 50u);
    // Zero is kept out of the ids, so it can't be mistaken for a play.
    EXPECT_EQ(ids.count(0), 0u);

    const uint32_t oneShot = engine->playEffect("pick.mp3");
    // Ends the effect from the backend's side, as when a sound runs out, without a stopEffect
    // call.
    sound().finishEffect(oneShot);
    const uint32_t newer = engine->playEffect("pick.mp3");
    engine->stopEffect(oneShot); // finished: must not touch the newer play
    engine->stopEffect(999999);  // never existed
    EXPECT_TRUE(engine->isEffectPlaying(newer));
    EXPECT_FALSE(engine->isEffectPlaying(oneShot));

    engine->stopEffect(newer);
    engine->stopEffect(newer);
    EXPECT_FALSE(engine->isEffectPlaying(newer));
    engine->stopAllEffects();
    EXPECT_TRUE(sound().getPlayingEffects().empty());
}

TEST_F(SoundEngineTest, MusicPausesResumesAndKeepsItsVolume) {
    SoundEngine* engine = SoundEngine::getInstance();
    engine->setBackgroundMusicVolume(0.8f);
    engine->playBackgroundMusic("main.mp3");
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_TRUE(sound().isMusicLooping());
    engine->pauseBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.8f);
    // A volume above the range is clamped: 3.0 reads back as 1.0.
    engine->setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 1.0f);
}

} // namespace
