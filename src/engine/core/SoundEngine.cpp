/*
 * Holds the one installed sound engine and implements the silent engine used when none was given.
 * The recording engine changes plain state and, for many calls, appends a line to a log, so a test
 * can check both what was asked and what would be sounding. An effect has an entry in m_effects
 * from playEffect until it is stopped or finished, and the returned id is what later calls find it
 * by.
 */
#include "engine/core/SoundEngine.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// The holder is allocated once and not deleted, so it can still be reached while other statics are
// being destroyed.
std::unique_ptr<SoundEngine>& installedEngine() {
    static std::unique_ptr<SoundEngine>* engine = new std::unique_ptr<SoundEngine>();
    return *engine;
}

std::string formatCall(const char* name, const std::string& arg) { return std::string(name) + " " + arg; }
} // namespace

SoundEngine* SoundEngine::getInstance() {
    if (!installedEngine()) installedEngine() = std::make_unique<RecordingSoundEngine>();
    return installedEngine().get();
}

SoundEngine* SoundEngine::install(std::unique_ptr<SoundEngine> engine) {
    // The assignment destroys the previous engine, so a pointer obtained earlier from getInstance
    // must not be kept across an install.
    installedEngine() = engine ? std::move(engine) : std::make_unique<RecordingSoundEngine>();
    return installedEngine().get();
}

// --- music ---

void RecordingSoundEngine::playBackgroundMusic(const std::string& filename, bool loop) {
    m_musicFile = filename;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_calls.push_back(formatCall("playBackgroundMusic", filename + (loop ? " loop=1" : " loop=0")));
}

void RecordingSoundEngine::stopBackgroundMusic() {
    // The file name and loop flag stay, so getMusicFile still names the last music after a stop.
    m_musicPlaying = false;
    m_musicPaused = false;
    m_calls.push_back("stopBackgroundMusic");
}

void RecordingSoundEngine::pauseBackgroundMusic() {
    // Without music there is nothing to pause and the flag stays false, but the call is logged
    // either way.
    if (m_musicPlaying) m_musicPaused = true;
    m_calls.push_back("pauseBackgroundMusic");
}

void RecordingSoundEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    m_calls.push_back("resumeBackgroundMusic");
}

bool RecordingSoundEngine::isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

void RecordingSoundEngine::setBackgroundMusicVolume(float volume) {
    // The log shows the clamped volume, not the requested one: 1.5 is recorded as 1.00.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", m_musicVolume);
    m_calls.push_back(formatCall("setBackgroundMusicVolume", buffer));
}

// --- effects ---

uint32_t RecordingSoundEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan, float gain) {
    // Counting starts at 1, which leaves 0 free to mean that nothing was played. Appending keeps
    // m_effects oldest first.
    const uint32_t id = m_nextId++;
    m_effects.push_back(Effect{id, filename, loop, pitch, pan, gain, false});
    m_calls.push_back(formatCall("playEffect", filename + (loop ? " loop=1" : " loop=0")));
    return id;
}

std::vector<RecordingSoundEngine::Effect>::iterator RecordingSoundEngine::findEffect(uint32_t soundId) {
    return std::find_if(m_effects.begin(), m_effects.end(), [soundId](const Effect& e) { return e.id == soundId; });
}

void RecordingSoundEngine::stopEffect(uint32_t soundId) {
    // Logged before the lookup, so a stop with a stale id shows in the log although it changes
    // nothing.
    m_calls.push_back(formatCall("stopEffect", std::to_string(soundId)));
    auto it = findEffect(soundId);
    if (it != m_effects.end()) m_effects.erase(it);
}

void RecordingSoundEngine::pauseEffect(uint32_t soundId) {
    auto it = findEffect(soundId);
    // Pausing and resuming effects leaves no log line; the entry's flag is the only trace.
    if (it != m_effects.end()) it->paused = true;
}

void RecordingSoundEngine::resumeEffect(uint32_t soundId) {
    auto it = findEffect(soundId);
    if (it != m_effects.end()) it->paused = false;
}

void RecordingSoundEngine::stopAllEffects() {
    m_calls.push_back("stopAllEffects");
    m_effects.clear();
}

void RecordingSoundEngine::pauseAllEffects() {
    for (Effect& e : m_effects) e.paused = true;
}

void RecordingSoundEngine::resumeAllEffects() {
    // This also resumes effects that were paused one by one, as the flag doesn't tell how it was
    // set.
    for (Effect& e : m_effects) e.paused = false;
}

bool RecordingSoundEngine::isEffectPlaying(uint32_t soundId) const {
    // A paused effect counts as not playing here, yet getPlayingEffects still lists it.
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [soundId](const Effect& e) { return e.id == soundId && !e.paused; });
}

void RecordingSoundEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", m_effectsVolume);
    m_calls.push_back(formatCall("setEffectsVolume", buffer));
}

void RecordingSoundEngine::preloadEffect(const std::string& filename) {
    m_calls.push_back(formatCall("preloadEffect", filename));
}

void RecordingSoundEngine::unloadEffect(const std::string& filename) {
    m_calls.push_back(formatCall("unloadEffect", filename));
}

void RecordingSoundEngine::finishEffect(uint32_t soundId) {
    auto it = findEffect(soundId);
    // A looping effect has no natural end, so it stays until stopEffect or stopAllEffects removes
    // it.
    if (it != m_effects.end() && !it->loop) m_effects.erase(it);
}

} // namespace engine
