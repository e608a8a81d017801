/*
 * Plays music and sound effects through SDL_mixer and hides its channels behind effect ids. An
 * effect goes from its file name to a decoded chunk kept in a cache, then to a free channel, whose
 * slot in two parallel tables takes the new id and gain; later calls with that id look the channel
 * up again. Music is one stream at a time, read from bytes the engine holds. Its pause state and
 * volume meet in holdSilentMusic, which decides whether the mixer runs it. Objects come from
 * create(), which opens the mixer that the destructor closes.
 */
#include "platform/desktop/MixerSoundEngine.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace platform {

namespace {
// Number of mixer channels, and so of effects that can sound at once; both per-channel tables get
// this length.
constexpr int kChannels = 32;

int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA's error handler type; looked up at run time, so nothing of ALSA is needed to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void silenceAudioLibraryMessages() {
    // SDL links ALSA, so its functions are already in the process when it is there at all.
    using SetHandler = int (*)(AlsaErrorHandler);
    // When the symbol isn't found, dlsym gives null and nothing is changed.
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) set(quietAlsa);
}

std::unique_ptr<MixerSoundEngine> MixerSoundEngine::create() {
    // Mix_Init returns the set of decoders that are ready, so the MP3 bit itself is tested.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        engine::log("SoundEngine: no MP3 decoder (%s), playing no sound", Mix_GetError());
        return nullptr;
    }
    // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("SoundEngine: can't open the audio device (%s), playing no sound", Mix_GetError());
        // No object exists yet whose destructor would undo Mix_Init, so it is undone here.
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerSoundEngine> engine(new MixerSoundEngine());
    // Id 0 marks a channel that has played nothing yet; real ids start at 1.
    engine->m_channelIds.assign(kChannels, 0);
    engine->m_channelGains.assign(kChannels, 1.0f);
    return engine;
}

MixerSoundEngine::~MixerSoundEngine() {
    // Everything is stopped and freed while the device is still open. The music goes here, before
    // the member m_musicBytes it streams from is destroyed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
}

// --- music ---

void MixerSoundEngine::playBackgroundMusic(const std::string& filename, bool loop) {
    // Asking for the file already loaded skips the reading and starts it again from its beginning.
    if (filename != m_musicFile || !m_music) {
        // The old music must be freed before m_musicBytes is overwritten below, as it still reads
        // from those bytes.
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicFile.clear();
        // Read through the engine like every file (a regular file only, within its cap), then
        // played from memory: the music streams from these bytes, so they live as long as it.
        m_musicBytes = engine::FileUtils::getInstance()->getDataFromFile(filename);
        m_music =
            m_musicBytes.empty()
                ? nullptr
                : Mix_LoadMUS_RW(SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size())), 1);
        // m_musicFile stays empty after a failure, so the next call for the same file tries again.
        // The earlier music is gone by then.
        if (!m_music) {
            engine::log("SoundEngine: can't play music %s", filename.c_str());
            return;
        }
        m_musicFile = filename;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // For music, -1 repeats without end and 1 plays it once.
    Mix_PlayMusic(m_music, loop ? -1 : 1);
    // A new start drops the game's pause; the next call then pauses the music at once if the
    // volume is 0.
    m_musicPaused = false;
    holdSilentMusic();
}

// The music stays loaded, so playing the same file again needs no reading.
void MixerSoundEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    m_musicPaused = false;
}

void MixerSoundEngine::pauseBackgroundMusic() {
    m_musicPaused = true;
    Mix_PauseMusic();
}

void MixerSoundEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    // The mixer is not resumed directly, because music at volume 0 has to stay held even after the
    // game resumes it.
    holdSilentMusic();
}

// Music held only for silence still counts as playing, since Mix_PlayingMusic ignores pauses and
// just the game's own pause is subtracted.
bool MixerSoundEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !m_musicPaused; }

void MixerSoundEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // Crossing zero in either direction pauses or resumes the music here.
    holdSilentMusic();
}

void MixerSoundEngine::holdSilentMusic() {
    // Music at no volume (the music switched off) is not decoded for nobody: it stands still
    // until it is heard again, as a paused one does.
    const bool silent = m_musicPaused || mixerVolume(m_musicVolume) == 0;
    if (silent && !Mix_PausedMusic()) Mix_PauseMusic();
    if (!silent && Mix_PausedMusic()) Mix_ResumeMusic();
}

// --- effects ---

Mix_Chunk* MixerSoundEngine::chunkFor(const std::string& filename) {
    auto it = m_chunks.find(filename);
    if (it != m_chunks.end()) return it->second;
    // Decoded whole: the bytes are not needed afterwards.
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(filename);
    Mix_Chunk* chunk =
        bytes.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        engine::log("SoundEngine: can't play effect %s", filename.c_str());
        return nullptr;
    }
    // Only successes are cached, so a file that failed is read and logged again on the next
    // request. The cache owns the chunk until unloadEffect or the destructor frees it.
    m_chunks[filename] = chunk;
    return chunk;
}

// Ids are not cleared when a sound ends, so a match counts only while the channel is active.
// Mix_Playing is also true for a paused channel, which lets resumeEffect find it. Id 0,
// playEffect's failure value, matches nothing.
int MixerSoundEngine::channelOf(uint32_t soundId) const {
    if (soundId == 0) return -1;
    for (int c = 0; c < static_cast<int>(m_channelIds.size()); ++c) {
        if (m_channelIds[c] == soundId) return Mix_Playing(c) ? c : -1;
    }
    return -1;
}

uint32_t MixerSoundEngine::playEffect(const std::string& filename, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(filename);
    if (!chunk) return 0;
    // Channel -1 asks for the first free one. For chunks the last argument counts extra repeats: 0
    // plays once, -1 without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelIds.size())) {
        engine::log("SoundEngine: no free channel for %s", filename.c_str());
        return 0;
    }
    const uint32_t id = m_nextId++;
    m_channelIds[channel] = id;
    // The gain is kept apart from the effects volume so that setEffectsVolume can work out the
    // product again: volume 0.5 with gain 0.5 gives 32 of 128.
    m_channelGains[channel] = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(m_effectsVolume * m_channelGains[channel]));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
    // right, pan 1 silences the left.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return id;
}

void MixerSoundEngine::stopEffect(uint32_t soundId) {
    const int c = channelOf(soundId);
    if (c >= 0) Mix_HaltChannel(c);
}

void MixerSoundEngine::pauseEffect(uint32_t soundId) {
    const int c = channelOf(soundId);
    if (c >= 0) Mix_Pause(c);
}

void MixerSoundEngine::resumeEffect(uint32_t soundId) {
    const int c = channelOf(soundId);
    if (c >= 0) Mix_Resume(c);
}

// Channel -1 means all effect channels; the music is separate and not touched.
void MixerSoundEngine::stopAllEffects() { Mix_HaltChannel(-1); }
void MixerSoundEngine::pauseAllEffects() { Mix_Pause(-1); }
void MixerSoundEngine::resumeAllEffects() { Mix_Resume(-1); }

bool MixerSoundEngine::isEffectPlaying(uint32_t soundId) const {
    const int c = channelOf(soundId);
    // channelOf finds paused effects too, so they are ruled out here.
    return c >= 0 && !Mix_Paused(c);
}

void MixerSoundEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Idle channels are set as well, which does no harm: playEffect sets the volume afresh for
    // each sound.
    for (int c = 0; c < static_cast<int>(m_channelGains.size()); ++c) {
        Mix_Volume(c, mixerVolume(m_effectsVolume * m_channelGains[c]));
    }
}

void MixerSoundEngine::preloadEffect(const std::string& filename) { chunkFor(filename); }

void MixerSoundEngine::unloadEffect(const std::string& filename) {
    auto it = m_chunks.find(filename);
    if (it == m_chunks.end()) return;
    // A chunk still sounding must not be freed under the mixer.
    for (int c = 0; c < static_cast<int>(m_channelIds.size()); ++c) {
        // Mix_GetChunk can still name the chunk of a finished sound, so Mix_Playing is asked
        // first.
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

} // namespace platform
