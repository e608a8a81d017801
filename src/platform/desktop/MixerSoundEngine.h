#pragma once
#include "engine/core/SoundEngine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace platform {

/// Keeps the ALSA library from printing its own errors on stderr (a machine without a sound
/// card gets several lines per try); call before SDL opens audio. The failure itself is still
/// reported through SDL.
void silenceAudioLibraryMessages();

/// Sound through SDL2_mixer: MP3 music and effects. Each effect id remembers the
/// channel it started on; a channel reused by a newer sound carries the newer id,
/// so a stale id never stops it. Music at no volume is held still, not decoded.
/// Needs SDL's audio subsystem initialised.
class MixerSoundEngine : public engine::SoundEngine {
public:
    /// Null (and one log line) when the audio device or the MP3 decoder can't be opened.
    static std::unique_ptr<MixerSoundEngine> create();
    ~MixerSoundEngine() override;

    void playBackgroundMusic(const std::string& filename, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    uint32_t playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(uint32_t soundId) override;
    void pauseEffect(uint32_t soundId) override;
    void resumeEffect(uint32_t soundId) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(uint32_t soundId) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& filename) override;
    void unloadEffect(const std::string& filename) override;

private:
    MixerSoundEngine() = default;
    Mix_Chunk* chunkFor(const std::string& filename);
    /// The channel now playing this id, or -1.
    int channelOf(uint32_t soundId) const;
    /// Pauses the music while it is paused by the game or silent, resumes it otherwise.
    void holdSilentMusic();

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<uint32_t> m_channelIds; ///< id of the last sound started on each channel
    std::vector<float> m_channelGains;
    Mix_Music* m_music = nullptr;
    std::vector<uint8_t> m_musicBytes; ///< what m_music plays from
    std::string m_musicFile;
    bool m_musicPaused = false; ///< paused by the game, not only held while silent
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    uint32_t m_nextId = 1;
};

} // namespace platform
