/*
 * Passes music and effect requests on to the shared SoundEngine, filling in the loop flag and the
 * playback parameters so that callers give just a name or a sound id.
 */
#include "framework/audio/KDAudioPlayer.h"

#include "engine/core/SoundEngine.h"

#include <cstdlib>

namespace kids {

namespace {

engine::SoundEngine* sound() { return engine::SoundEngine::getInstance(); }

} // namespace

KDAudioPlayer* KDAudioPlayer::getInstance() {
    static KDAudioPlayer* instance = new KDAudioPlayer();
    return instance;
}

void KDAudioPlayer::playBackGroundMusic(const std::string& name) { sound()->playBackgroundMusic(name, true); }

void KDAudioPlayer::pauseBackGroundMusic() { sound()->pauseBackgroundMusic(); }

void KDAudioPlayer::resumeBackGroundMusic() { sound()->resumeBackgroundMusic(); }

uint32_t KDAudioPlayer::playEffect(const std::string& name) {
    return sound()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

uint32_t KDAudioPlayer::playEffectLoop(const std::string& name) {
    return sound()->playEffect(name, true, 1.0f, 0.0f, 1.0f);
}

void KDAudioPlayer::stopEffectLoop(uint32_t soundId) { sound()->stopEffect(soundId); }

void KDAudioPlayer::stopAllEffects() { sound()->stopAllEffects(); }

void KDAudioPlayer::playEffectRandom(const std::string& prefix, unsigned count) {
    // A modulo by zero would be undefined; the game never asks for no choice at all.
    if (count == 0) {
        return;
    }
    // lrand48 is never negative, so the remainder lies between 0 and count - 1 and the added 1
    // moves it to 1 to count. With count 3, a draw of 7 gives 7 % 3 = 1, so pick is 2 and prefix
    // "pop" plays "pop2.mp3".
    const unsigned long pick = 1 + static_cast<unsigned long>(lrand48()) % count;
    playEffect(prefix + std::to_string(pick) + m_extension);
}

} // namespace kids
