#pragma once

#include "app/PilotBattle.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace balance {

// What one pilot battle came to, as the sweep and the career write it.
struct BattleSummary {
    int map = 1;
    int level = 1;
    int tankType = 1;
    int tankLevel = 1;
    std::uint64_t seed = 0;
    bool won = false;
    bool timedOut = false;
    std::uint64_t frames = 0;
    float playTime = 0.0f;
    int kills = 0;
    int goldCollected = 0;
    float hpLeft = 0.0f;
    float maxHp = 0.0f;
    // Stocks spent: bullets, fire rain, thunder.
    int skillsUsed[3] = {0, 0, 0};
    // Relives the pilot paid for.
    int relives = 0;

    nlohmann::ordered_json toJson() const;
};

// One process's battles: the engine started once on its own data folder, then each
// battle seeded and played out by the pilot on the record as it stands.
class BalanceBattle {
public:
    // A battle that is neither won nor lost after this long counts as lost.
    static constexpr std::uint64_t kMaxFrames = 60ULL * 60ULL * 10ULL;

    static std::unique_ptr<BalanceBattle> launch(const std::string& assetsDir, const std::string& dataDir,
                                                 app::PilotStyle pilot);
    app::PilotStyle pilot() const { return _pilot; }

    // Plays map/level with the record's current tank, skill stocks and gold.
    BattleSummary play(int map, int level, std::uint64_t seed);

private:
    // clang-format off
    BalanceBattle(std::unique_ptr<app::PilotBattle> battle, app::PilotStyle pilot) :
        _battle(std::move(battle)), _pilot(pilot)
    // clang-format on
    {
    }

    std::unique_ptr<app::PilotBattle> _battle;
    app::PilotStyle _pilot;
};

} // namespace balance
