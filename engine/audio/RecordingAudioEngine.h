#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// Plays nothing and remembers every call, so headless runs and tests can tell what
// would have been heard. Music state follows the calls as a real player's would.
class RecordingAudioEngine : public AudioEngine {
public:
    enum class Op {
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
    };

    struct Call {
        Op op;
        std::string path; // as asked, for the two play calls
        bool loop = false;
        unsigned id = 0;     // the effect id returned or passed
        bool found = true;   // whether the sound resolved to a file
        float volume = 1.0f; // for the two play calls: the volume it would be heard at
    };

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
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }
    void setMusicVolume(float volume) override { _musicVolume = volume; }
    float effectsVolume() const { return _effectsVolume; }
    float musicVolume() const { return _musicVolume; }

    const std::vector<Call>& calls() const { return _calls; }
    // Paths of the effects that were asked for, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::string& currentMusic() const { return _music; }
    bool isMusicPaused() const { return _musicPaused; }
    void clear();

    // The log keeps at most this many calls, dropping the oldest half when full.
    static constexpr std::size_t kMaxCalls = 100000;

private:
    void record(Op op);
    void remember(Call call);

    std::vector<Call> _calls;
    unsigned _nextId = 0;
    std::string _music;
    bool _musicPaused = false;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
};

} // namespace eng
