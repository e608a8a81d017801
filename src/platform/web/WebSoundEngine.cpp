/*
 * Forwards sound requests to C functions supplied by the page, while keeping its own record of
 * what is playing. File names are resolved to full paths first, and a name that doesn't resolve
 * never reaches the page. An effect's id joins m_effects when it starts and leaves on a stop or on
 * effectEnded; calls for a single effect check that list first, so a stale id is ignored. Music
 * has no id, just two flags and a volume.
 */
#include "platform/web/WebSoundEngine.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <algorithm>

// The page's half, in library_salon.js.
extern "C" {
// An empty path stops the music; stopBackgroundMusic relies on this.
void salon_audio_music(const char* path, int loop);
void salon_audio_music_state(int playing, double volume);
void salon_audio_effect(unsigned id, const char* path, int loop, double pitch, double pan, double gain);
void salon_audio_effect_stop(unsigned id);
void salon_audio_effect_pause(unsigned id, int paused);
void salon_audio_effects_volume(double volume);
void salon_audio_preload(const char* path);
void salon_audio_unload(const char* path);
}

namespace platform {

namespace {

/// The file's path in the packed content, or empty (and one log line) when it isn't there.
std::string soundPath(const std::string& filename, const char* what) {
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) engine::log("SoundEngine: can't play %s %s", what, filename.c_str());
    return path;
}

} // namespace

WebSoundEngine::~WebSoundEngine() {
    stopAllEffects();
    stopBackgroundMusic();
}

// --- music ---

void WebSoundEngine::playBackgroundMusic(const std::string& filename, bool loop) {
    const std::string path = soundPath(filename, "music");
    // A missing file returns before any state changes, so the current track and its flags stay as
    // they were.
    if (path.empty()) return;
    m_musicFile = filename;
    m_musicPlaying = true;
    m_musicPaused = false;
    salon_audio_music(path.c_str(), loop ? 1 : 0);
    // Sent after the new track so that it starts unpaused at the stored volume, even if the
    // previous one was paused.
    salon_audio_music_state(1, m_musicVolume);
}

void WebSoundEngine::stopBackgroundMusic() {
    m_musicPlaying = false;
    m_musicPaused = false;
    m_musicFile.clear();
    salon_audio_music("", 0);
}

void WebSoundEngine::pauseBackgroundMusic() {
    if (!m_musicPlaying) return;
    m_musicPaused = true;
    salon_audio_music_state(0, m_musicVolume);
}

void WebSoundEngine::resumeBackgroundMusic() {
    // m_musicPlaying stays true through a pause and is cleared by a stop, so stopped music can't
    // be resumed.
    if (!m_musicPlaying) return;
    m_musicPaused = false;
    salon_audio_music_state(1, m_musicVolume);
}

void WebSoundEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    // Volume and play state share one call, so the current state is sent again: a paused track
    // stays paused.
    salon_audio_music_state(isBackgroundMusicPlaying() ? 1 : 0, m_musicVolume);
}

// --- effects ---

uint32_t WebSoundEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan, float gain) {
    const std::string path = soundPath(filename, "effect");
    // Ids count up from 1, which leaves 0 to mean that nothing started.
    if (path.empty()) return 0;
    const uint32_t id = m_nextId++;
    m_effects.push_back(id);
    // Pan 1.5 is sent as 1 and gain -0.2 as 0, while pitch goes through unclamped.
    salon_audio_effect(id, path.c_str(), loop ? 1 : 0, pitch, std::clamp(pan, -1.0f, 1.0f),
                       std::clamp(gain, 0.0f, 1.0f));
    return id;
}

std::vector<uint32_t>::iterator WebSoundEngine::find(uint32_t soundId) {
    return std::find(m_effects.begin(), m_effects.end(), soundId);
}

void WebSoundEngine::stopEffect(uint32_t soundId) {
    auto it = find(soundId);
    if (it == m_effects.end()) return;
    m_effects.erase(it);
    salon_audio_effect_stop(soundId);
}

void WebSoundEngine::pauseEffect(uint32_t soundId) {
    if (find(soundId) != m_effects.end()) salon_audio_effect_pause(soundId, 1);
}

void WebSoundEngine::resumeEffect(uint32_t soundId) {
    if (find(soundId) != m_effects.end()) salon_audio_effect_pause(soundId, 0);
}

void WebSoundEngine::stopAllEffects() {
    for (uint32_t id : m_effects) salon_audio_effect_stop(id);
    m_effects.clear();
}

void WebSoundEngine::pauseAllEffects() {
    for (uint32_t id : m_effects) salon_audio_effect_pause(id, 1);
}

void WebSoundEngine::resumeAllEffects() {
    for (uint32_t id : m_effects) salon_audio_effect_pause(id, 0);
}

// A paused effect still counts as playing, unlike paused music, because pausing leaves its id in
// the list.
bool WebSoundEngine::isEffectPlaying(uint32_t soundId) const {
    return std::find(m_effects.begin(), m_effects.end(), soundId) != m_effects.end();
}

void WebSoundEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    salon_audio_effects_volume(m_effectsVolume);
}

// A missing file is skipped without the log line that playEffect would write.
void WebSoundEngine::preloadEffect(const std::string& filename) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(filename);
    if (!path.empty()) salon_audio_preload(path.c_str());
}

void WebSoundEngine::unloadEffect(const std::string& filename) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(filename);
    if (!path.empty()) salon_audio_unload(path.c_str());
}

// Only drops the id, with no stop sent to the page; a report for an id already stopped changes
// nothing.
void WebSoundEngine::effectEnded(uint32_t soundId) {
    auto it = find(soundId);
    if (it != m_effects.end()) m_effects.erase(it);
}

} // namespace platform
