#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>

namespace app {

// The page fetches the battles' music after the title shows: until it has arrived, a piece
// asked for that is not there yet is remembered (not looked up, so nothing counts as
// missing) and the game is silent; on arrival the last piece asked for starts, paused if the
// game had paused it. Pieces already there, and effects, go straight through.
class LateMusic : public eng::AudioEngine {
public:
    explicit LateMusic(eng::AudioEngine& engine) : _engine(engine) {}

    void arrived();

    unsigned playEffect(const std::string& path, bool loop = false) override { return _engine.playEffect(path, loop); }
    void stopEffect(unsigned id) override { _engine.stopEffect(id); }
    void pauseAllEffects() override { _engine.pauseAllEffects(); }
    void resumeAllEffects() override { _engine.resumeAllEffects(); }
    void stopAllEffects() override { _engine.stopAllEffects(); }

    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return _engine.isBackgroundMusicPlaying(); }
    void setEffectsVolume(float volume) override { _engine.setEffectsVolume(volume); }
    void setMusicVolume(float volume) override { _engine.setMusicVolume(volume); }

private:
    eng::AudioEngine& _engine;
    bool _arrived = false;
    bool _waiting = false; // `_wanted` asked for before it was there
    std::string _wanted;
    bool _loop = true;
    bool _paused = false;
};

} // namespace app
