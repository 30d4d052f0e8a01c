#pragma once

#include "tools/balance/BalanceBattle.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace balance {

// A player who starts from the default record and plays on: always the highest unlocked
// level, one step back after two losses in a row there, the cheapest upgrade or unlock
// bought as soon as the gold allows, the garage guide's gifts, task rewards claimed at
// once, the first card of the award screen after each map's first clear. With the skilled
// pilot it also buys a skill pack for each stock that has run out, keeping the price of a
// relive, and the pilot pays for relives in battle. No days pass and no other offer is
// taken.
class Career {
public:
    using Report = std::function<void(const nlohmann::ordered_json&)>;

    // clang-format off
    Career(BalanceBattle& battle, std::uint64_t seed, int maxBattles) :
        _battle(battle), _seed(seed), _maxBattles(maxBattles)
    // clang-format on
    {
    }

    // Plays until map 3 level 6 is won, the battles run out, or the player is stuck (all
    // bought, 40 battles without a new level); `report` gets one object per battle and a
    // last one with the totals.
    void run(const Report& report);

private:
    struct Choice {
        int map = 1;
        int level = 1;
    };

    Choice nextLevel() const;
    // The strongest tank owned, made the current one.
    static void pickTank();
    // What the garage hands out on a visit; the names of the gifts taken.
    static nlohmann::ordered_json visitGarageGuide();
    // Buys the cheapest upgrade or unlock while the gold allows; what was bought.
    static nlohmann::ordered_json buyUpgrades();
    // A pack for each empty skill stock while a relive's price stays; what was bought.
    static nlohmann::ordered_json restockSkills();
    static int claimTasks();
    static int turnFirstAwardCard();

    BalanceBattle& _battle;
    std::uint64_t _seed;
    int _maxBattles;
    int _sinceFrontierWin = 0;
};

} // namespace balance
