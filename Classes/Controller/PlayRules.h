#pragma once

#include "Systems/Difficulty.h"

// How the coming battles are played, as the level select or the command line chose: the
// difficulty and whether they are boss practice. The battle reads its factors here.
class PlayRules {
public:
    static Difficulty difficulty();
    static void setDifficulty(Difficulty difficulty);
    // Boss practice: the battle starts at the boss's arrival, pays nothing, counts nothing
    // and keeps nothing.
    static bool practice();
    static void setPractice(bool on);
    // The difficulty's factors, with no gold in practice.
    static DifficultyScale scale();
};
