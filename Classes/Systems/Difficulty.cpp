#include "Systems/Difficulty.h"

#include <array>

namespace {

struct Row {
    Difficulty difficulty;
    std::string_view name;
    DifficultyScale scale;
};

// Tuned with the balance sweep (docs/BALANCE.md). Easy pays less gold so that it is not the
// quickest way to get rich.
constexpr std::array<Row, 3> kRows{{
    {Difficulty::Easy, "easy", {.damageTaken = 0.4f, .enemyHp = 0.7f, .fireInterval = 1.3f, .gold = 0.8f}},
    {Difficulty::Normal, "normal", {}},
    {Difficulty::Hard, "hard", {.damageTaken = 1.3f, .enemyHp = 1.2f, .fireInterval = 0.85f, .gold = 1.25f}},
}};

const Row& rowOf(Difficulty difficulty)
{
    for (const Row& row : kRows) {
        if (row.difficulty == difficulty) {
            return row;
        }
    }
    return kRows[1];
}

} // namespace

DifficultyScale DifficultyScale::of(Difficulty difficulty) { return rowOf(difficulty).scale; }

std::string_view difficultyName(Difficulty difficulty) { return rowOf(difficulty).name; }

std::optional<Difficulty> difficultyFromName(std::string_view name)
{
    for (const Row& row : kRows) {
        if (row.name == name) {
            return row.difficulty;
        }
    }
    return std::nullopt;
}
