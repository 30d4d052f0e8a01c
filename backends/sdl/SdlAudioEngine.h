#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl {

// Plays the game's sounds with SDL_mixer: one music track, effects on a pool of channels.
class SdlAudioEngine : public AudioEngine {
public:
    // Null (and `error` set) when there is no audio device.
    static std::unique_ptr<SdlAudioEngine> create(std::string& error);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;

private:
    static constexpr int kChannels = 32;

    SdlAudioEngine() = default;
    Mix_Chunk* chunkFor(const std::string& path);

    std::map<std::string, Mix_Chunk*> _chunks;
    Mix_Music* _music = nullptr;
    std::vector<unsigned> _channelOwner;
    unsigned _nextId = 0;
};

} // namespace eng::sdl
