#pragma once

#include <optional>
#include <string_view>

// How hard the battles are. Normal is the game as it always was: every factor is exactly 1,
// so nothing it does changes by a bit.
enum class Difficulty { Easy,
                        Normal,
                        Hard };

// What a difficulty changes: one factor on each number the battle reads for it.
struct DifficultyScale {
    float damageTaken = 1.0f;  // a hit on the tank
    float enemyHp = 1.0f;      // an aircraft's and a boss's hit points
    float fireInterval = 1.0f; // the time between an enemy's attacks
    float gold = 1.0f;         // the gold a battle pays

    static DifficultyScale of(Difficulty difficulty);
};

// "easy", "normal", "hard": the settings file's, the command line's and the files' word.
std::string_view difficultyName(Difficulty difficulty);
std::optional<Difficulty> difficultyFromName(std::string_view name);
