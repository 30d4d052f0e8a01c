#pragma once

#include <string>

namespace eng {

// What the game hears through: sound effects by id and one background music track.
// The program installs the current instance (SDL_mixer in a window, a recorder headless);
// until it does, a recorder stands in so calls are always safe.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    static AudioEngine* getInstance();
    // The caller keeps ownership; null puts the stand-in back.
    static void setInstance(AudioEngine* engine);

    // Returns an id for stopEffect, or 0 when nothing plays (missing sound).
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // How loud effects and music are, 0 (silent) to 1 (as recorded, the default); kept
    // for what plays later, and applied to what plays now.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;

protected:
    // Full path of a sound through FileUtils, or "" (recorded as missing) when there is none.
    static std::string resolve(const std::string& path);
};

} // namespace eng
