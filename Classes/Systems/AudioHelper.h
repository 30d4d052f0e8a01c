#pragma once

#include <string>

// Background music and sound effects behind the two switches of the saved record.
class AudioHelper {
public:
    static AudioHelper* getInstance();
    static void destroyInstance();

    bool isMusicOn() const { return _musicOn; }
    bool isSoundOn() const { return _soundOn; }
    void setMusicOn(bool on) { _musicOn = on; }
    void setSoundOn(bool on) { _soundOn = on; }

    // The players' sliders, in percent: they scale what the switches let through (a switch
    // that is off stays silent whatever its slider says).
    void setVolumes(int musicPercent, int effectsPercent);

    // The effect's id, or 0 when the sound switch is off.
    unsigned playSound(const std::string& file);
    void pauseSound();
    void resumeSound();

    // Starts the music; with the music switch off it is paused at once and stays silent
    // until resumeMusic() with the switch on.
    void playMusic(const std::string& file, bool loop);
    void pauseMusic();
    void resumeMusic();

    void pause();
    void resume();

private:
    AudioHelper() = default;

    bool _musicOn = false;
    bool _soundOn = false;
};
