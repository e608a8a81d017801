#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Background music and effects. File names are resolved through FileUtils.
/// Effect ids are unique per play (0 = nothing was played); stopping a finished
/// or unknown id does nothing, so a stale id never stops a newer sound.
class SoundEngine {
public:
    virtual ~SoundEngine() = default;

    /// The installed engine (a recording engine until the host installs its own).
    static SoundEngine* getInstance();
    /// Takes ownership; null installs a fresh recording engine. Returns the installed one.
    static SoundEngine* install(std::unique_ptr<SoundEngine> engine);

    // --- music ---
    virtual void playBackgroundMusic(const std::string& filename, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    /// 0 to 1.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // --- effects ---
    virtual uint32_t playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopEffect(uint32_t soundId) = 0;
    virtual void pauseEffect(uint32_t soundId) = 0;
    virtual void resumeEffect(uint32_t soundId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual bool isEffectPlaying(uint32_t soundId) const = 0;
    /// 0 to 1.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& filename) = 0;
    virtual void unloadEffect(const std::string& filename) = 0;
};

/// Plays nothing; keeps the state a real engine would have and a log of calls.
class RecordingSoundEngine : public SoundEngine {
public:
    struct Effect {
        uint32_t id;
        std::string filename;
        bool loop;
        float pitch, pan, gain;
        bool paused;
    };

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

    /// Ends a one-shot effect as if it had played out (tests).
    void finishEffect(uint32_t soundId);
    /// Effects playing (or paused) now, oldest first.
    const std::vector<Effect>& getPlayingEffects() const { return m_effects; }
    const std::string& getMusicFile() const { return m_musicFile; }
    bool isMusicLooping() const { return m_musicLoop; }
    bool isMusicPaused() const { return m_musicPaused; }
    /// One line per call, e.g. "playEffect a.mp3 loop=0", "stopEffect 3".
    const std::vector<std::string>& getCalls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    std::vector<Effect>::iterator findEffect(uint32_t soundId);

    std::string m_musicFile;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    uint32_t m_nextId = 1;
    std::vector<Effect> m_effects;
    std::vector<std::string> m_calls;
};

} // namespace engine
