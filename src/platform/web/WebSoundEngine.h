#pragma once
#include "engine/core/SoundEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Sound through the page's Web Audio context (library_salon.js): the browser decodes the MP3
/// files, read from the packed content; the music loops on its own source. The context
/// starts suspended and is resumed by the page at the first touch or key, as browsers ask;
/// what is asked before then is kept and heard from that moment.
///
/// The state the game asks about (what plays, volumes, effect ids) is kept here, so the
/// answers never wait on the browser; an effect counts as playing until it is stopped or
/// the page reports it played out.
class WebSoundEngine : public engine::SoundEngine {
public:
    WebSoundEngine() = default;
    ~WebSoundEngine() override;

    void playBackgroundMusic(const std::string& filename, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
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

    /// The page's report that a one-shot effect played to its end.
    void effectEnded(uint32_t soundId);

private:
    std::vector<uint32_t>::iterator find(uint32_t soundId);

    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    uint32_t m_nextId = 1;
    std::vector<uint32_t> m_effects; ///< ids started and not yet stopped or played out
};

} // namespace platform
