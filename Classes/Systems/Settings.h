#pragma once

#include "Systems/Difficulty.h"

#include <cstdint>
#include <string>
#include <vector>

// The player's choices kept in settings.txt. They change what is heard and drawn, never the
// game's numbers or random draws, so a battle plays the same whatever they say. The one
// exception, the difficulty, reaches a battle only through the level select's choice
// (PlayRules), which a recording names.
struct Settings {
    enum class Language { System,
                          English,
                          Chinese }; // System: from the locale
    enum class Shake { On,
                       Reduced,
                       Off };
    enum class Flashes { On,
                         Reduced };
    enum class ShotColours { Standard,
                             HighContrast };

    static constexpr int kVolumeStep = 10;

    int musicVolume = 100;   // percent, a multiple of kVolumeStep
    int effectsVolume = 100; // percent, a multiple of kVolumeStep
    bool fullscreen = false;
    bool fitScale = false; // keep the shape with bars instead of stretching
    Language language = Language::System;
    Shake shake = Shake::On;
    Flashes flashes = Flashes::On;
    ShotColours shotColours = ShotColours::Standard;
    int hudSize = 100; // percent: 100, 125 or 150
    Difficulty difficulty = Difficulty::Normal;
    int tipsShown = 0; // how many of the tips after a boss loss have been shown, in order

    bool operator==(const Settings&) const = default;

    // How much of a shake is drawn: 1, 0.5 or 0.
    float shakeScale() const;
    float hudScale() const { return static_cast<float>(hudSize) / 100.0f; }
    // A white flash's opacity: as asked, or with reduced flashes at most 30 %.
    std::uint8_t flashOpacity(std::uint8_t wanted) const;
    bool faintFlashes() const { return flashes == Flashes::Reduced; }

    // Reads a settings file's text. A broken line is reported in `problems` ("line N: ...")
    // and keeps that option's default; an unknown key is reported and changes nothing.
    static Settings parse(const std::string& text, std::vector<std::string>& problems);
    // Every option with its value and a comment saying what it may be.
    std::string fileText() const;
};
