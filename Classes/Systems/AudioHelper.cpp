/*
 * Passes sound and music calls on to the audio engine, gated by two switches held here. Flipping a
 * switch only changes a flag, so a caller must also pause or resume for playing audio to follow
 * it.
 */
#include "Systems/AudioHelper.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace {

AudioHelper* s_instance = nullptr;

eng::AudioEngine& audio() { return *eng::AudioEngine::getInstance(); }

} // namespace

AudioHelper* AudioHelper::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new AudioHelper();
    }
    return s_instance;
}

void AudioHelper::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void AudioHelper::setVolumes(int musicPercent, int effectsPercent)
{
    // Clamped before scaling, so 150 gives 1.0 and -5 gives 0.0.
    audio().setMusicVolume(static_cast<float>(std::clamp(musicPercent, 0, 100)) / 100.0f);
    audio().setEffectsVolume(static_cast<float>(std::clamp(effectsPercent, 0, 100)) / 100.0f);
}

unsigned AudioHelper::playSound(const std::string& file)
{
    if (!_soundOn) {
        return 0;
    }
    return audio().playEffect(file, false);
}

void AudioHelper::pauseSound() { audio().pauseAllEffects(); }

void AudioHelper::resumeSound()
{
    if (_soundOn) {
        audio().resumeAllEffects();
    }
}

void AudioHelper::playMusic(const std::string& file, bool loop)
{
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(file, loop);
    // Paused rather than never started, so the track is already loaded when resumeMusic() runs
    // with the switch on.
    if (!_musicOn) {
        audio().pauseBackgroundMusic();
    }
}

void AudioHelper::pauseMusic() { audio().pauseBackgroundMusic(); }

void AudioHelper::resumeMusic()
{
    if (_musicOn) {
        audio().resumeBackgroundMusic();
    }
}

// Pausing ignores the switches, while resume() brings back only what they allow.
void AudioHelper::pause()
{
    pauseMusic();
    pauseSound();
}

void AudioHelper::resume()
{
    resumeSound();
    resumeMusic();
}
