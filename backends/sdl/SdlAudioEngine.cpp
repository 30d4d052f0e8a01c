/*
 * Plays effects and one music track through SDL_mixer. Effects are decoded once per path and kept
 * until the engine goes; each start takes a free channel and records a fresh id there, which is
 * how a later stop finds it. Music is loaded anew for each play and freed when stopped. Paths go
 * through resolve first, and an empty result means nothing is played.
 */
#include "backends/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng::sdl {

// Each failure undoes what was started before it, because no engine exists yet whose destructor
// could do so.
std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> audio(new SdlAudioEngine());
    Mix_AllocateChannels(kChannels);
    // Indexed by mixer channel; 0 marks a channel that has been given no effect or whose effect
    // was stopped.
    audio->_channelOwner.assign(kChannels, 0);
    return audio;
}

SdlAudioEngine::~SdlAudioEngine()
{
    // Playback stops before the sounds are freed, and they are freed before the device closes,
    // since the mixer still uses them until then.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
    }
    for (auto& [path, chunk] : _chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last subsystem out shuts SDL down, so its helpers (D-Bus and the like) go too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& path)
{
    const auto it = _chunks.find(path);
    if (it != _chunks.end()) {
        return it->second;
    }
    // A sound that cannot be found or decoded stays null, so it is looked up once.
    Mix_Chunk* chunk = nullptr;
    const std::string full = resolve(path);
    if (!full.empty()) {
        chunk = Mix_LoadWAV(full.c_str());
        if (chunk == nullptr) {
            std::fprintf(stderr, "sound %s: %s\n", path.c_str(), Mix_GetError());
        }
    }
    _chunks[path] = chunk;
    return chunk;
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for any free one. The loop count is for repeats after the first play: 0
    // plays once, -1 repeats until halted.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelOwner.size())) {
        return 0; // every channel busy: the effect is dropped
    }
    const unsigned id = ++_nextId;
    // Overwrites the id of an effect that ended here earlier, so stopping that old id cannot cut
    // off the new sound.
    _channelOwner[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id)
{
    for (std::size_t channel = 0; channel < _channelOwner.size(); ++channel) {
        // Id 0 is what a failed play returns and also marks unowned channels, so it must match
        // nothing.
        if (id != 0 && _channelOwner[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            _channelOwner[channel] = 0;
        }
    }
}

void SdlAudioEngine::pauseAllEffects()
{
    Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects()
{
    Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects()
{
    Mix_HaltChannel(-1);
    _channelOwner.assign(_channelOwner.size(), 0);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // Comes before the lookup, so a path that cannot be found or loaded leaves silence, not the
    // previous track.
    stopBackgroundMusic();
    const std::string full = resolve(path);
    if (full.empty()) {
        return;
    }
    _music = Mix_LoadMUS(full.c_str());
    if (_music == nullptr) {
        std::fprintf(stderr, "music %s: %s\n", path.c_str(), Mix_GetError());
        return;
    }
    // Unlike the effects' count, this one is the number of plays, so 1 means once.
    Mix_PlayMusic(_music, loop ? -1 : 1);
}

void SdlAudioEngine::stopBackgroundMusic()
{
    Mix_HaltMusic();
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    Mix_ResumeMusic();
}

namespace {

int mixerVolume(float volume)
{
    // Out-of-range volumes are clamped, then scaled to the mixer's 0 to 128: 0.3 gives 38.4,
    // rounded to 38.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// The mixer keeps both for every channel and every later piece of music.
void SdlAudioEngine::setEffectsVolume(float volume)
{
    Mix_Volume(-1, mixerVolume(volume));
}

void SdlAudioEngine::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const
{
    // The mixer still counts paused music as playing, so the pause is checked separately.
    return _music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace eng::sdl
