/*
 * Keeps the chosen difficulty and practice flag in the current BattleState, so a choice belongs to
 * that state and not to the process.
 */
#include "Controller/PlayRules.h"

#include "Controller/BattleState.h"

Difficulty PlayRules::difficulty() { return BattleState::current().play.difficulty; }

void PlayRules::setDifficulty(Difficulty difficulty) { BattleState::current().play.difficulty = difficulty; }

bool PlayRules::practice() { return BattleState::current().play.practice; }

void PlayRules::setPractice(bool on) { BattleState::current().play.practice = on; }

DifficultyScale PlayRules::scale()
{
    DifficultyScale scale = DifficultyScale::of(difficulty());
    if (practice()) {
        // Changes a local copy, leaving the other factors alone.
        scale.gold = 0.0f;
    }
    return scale;
}
