#pragma once
#include <cstdint>
#include <string>

namespace kids {

/// Every sound of the game goes through here, with fixed playback parameters
/// (pitch 1, pan 0, gain 1). Volumes belong to the sound switch, not to this.
class KDAudioPlayer {
public:
    /// Created on first use, never destroyed.
    static KDAudioPlayer* getInstance();

    void playBackGroundMusic(const std::string& name);
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();

    /// Plays once; returns the sound id.
    uint32_t playEffect(const std::string& name);
    /// Plays looping; the caller keeps the id to stop it.
    uint32_t playEffectLoop(const std::string& name);
    /// A stale id does nothing.
    void stopEffectLoop(uint32_t soundId);
    void stopAllEffects();
    /// Plays once prefix + k + ".mp3" with k from 1 to count, picked by lrand48
    /// (never seeded, so the picks repeat from start to start). Count 0 plays nothing.
    void playEffectRandom(const std::string& prefix, unsigned count);

private:
    KDAudioPlayer() : m_extension(".mp3") {}

    std::string m_extension;
};

} // namespace kids
