// The balance runner: pilot battles for the sweep, read from standard input one per line
// ("map level tankType tankLevel seed"), or one simulated career; one JSON object per line
// on standard output. --pilot basic plays them with the first pilot.
#include "tools/balance/BalanceBattle.h"
#include "tools/balance/Career.h"

#include "app/AppPaths.h"
#include "Controller/PlayRules.h"
#include "Screens/EquipScene.h"
#include "Screens/PayLayer.h"
#include "Systems/Global.h"
#include "Systems/PaySystem.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// An empty assets path means main searches for the folder. The data folder has no default and is
// required by every mode but prices.
struct Settings {
    std::string mode;
    std::string assets;
    std::string data;
    std::uint64_t seed = 1;
    int maxBattles = 400;
    app::PilotStyle pilot = app::PilotStyle::Skilled;
    Difficulty difficulty = Difficulty::Normal;
};

// Reads the mode, then key and value pairs; a repeated key keeps its last value. An unknown key,
// pilot or difficulty fails at once, while the mode and the required values are checked at the
// end.
bool parse(int argc, char** argv, Settings& s)
{
    if (argc < 2) {
        return false;
    }
    s.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--assets") {
            s.assets = value;
        } else if (key == "--data-dir") {
            s.data = value;
        } else if (key == "--seed") {
            // Text that is not a number gives seed 0, which is accepted.
            s.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (key == "--max-battles") {
            s.maxBattles = std::atoi(value.c_str());
        } else if (key == "--pilot") {
            const std::optional<app::PilotStyle> style = app::pilotStyleFromName(value);
            if (!style) {
                return false;
            }
            s.pilot = *style;
        } else if (key == "--difficulty") {
            const std::optional<Difficulty> difficulty = difficultyFromName(value);
            if (!difficulty) {
                return false;
            }
            s.difficulty = *difficulty;
        } else {
            return false;
        }
    }
    // An even argc means every key has its value: program, mode, key and value make 4. The loop
    // above passes over a lone last key, so it is caught here. A battle count that is not a number
    // reads as 0 and fails too.
    return argc % 2 == 0 && (s.mode == "prices" || !s.data.empty()) && (s.mode == "sweep" || s.mode == "career" || s.mode == "prices") && s.maxBattles > 0;
}

// What the garage asks for each step, from the game's own tables.
nlohmann::ordered_json prices()
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int type = 1; type <= EquipScene::kTankCount; ++type) {
        if (type > 1) {
            out.push_back({{"what", "unlock tank " + std::to_string(type)},
                           {"tankType", type},
                           {"toLevel", 1},
                           {"cost", PayLayer::goldCost(type == 2 ? PAY_TANK_2 : PAY_TANK_3)}});
        }
        // Stops one short of the top level, because each row is a step up: with three levels the
        // rows are 1 to 2 and 2 to 3.
        for (int level = 1; level < EquipScene::kMaxTankLevel; ++level) {
            out.push_back({{"what", "tank " + std::to_string(type) + " to level " + std::to_string(level + 1)},
                           {"tankType", type},
                           {"toLevel", level + 1},
                           {"cost", EquipScene::upgradeCost(type, level)}});
        }
    }
    return out;
}

// Flushed line by line, so a program reading through a pipe gets each result as soon as its battle
// ends.
void emit(const nlohmann::ordered_json& line)
{
    std::cout << line.dump() << '\n'
              << std::flush;
}

// Every sweep battle starts from the default record with the tank asked for, its guides
// already seen so only the battle itself is measured.
bool sweepLine(balance::BalanceBattle& battle, const std::string& text)
{
    std::istringstream in(text);
    int map = 0;
    int level = 0;
    int tankType = 0;
    int tankLevel = 0;
    std::uint64_t seed = 0;
    // All five numbers must be there and in range before the record is touched; the tank number is
    // used below to look up its record. Text after the seed is ignored.
    if (!(in >> map >> level >> tankType >> tankLevel >> seed) || map < 1 || map > 3 || level < 1 || level > 6 ||
        tankType < 1 || tankType > 3 || tankLevel < 1 || tankLevel > 3) {
        std::fprintf(stderr, "tank_balance: bad run '%s'\n", text.c_str());
        return false;
    }
    Global::resetData();
    SaveRecord& d = Global::data;
    d.battleGuideShown = 1;
    d.guideStep = 7;
    // The tank's level is held twice, as the current choice and in the tank's own record, and both
    // are set so that they agree.
    d.tankType = tankType;
    d.tankLevel = tankLevel;
    TankRecord* tank = Global::tankRecord(tankType);
    tank->unlocked = 1;
    tank->level = tankLevel;
    emit(battle.play(map, level, seed).toJson());
    return true;
}

} // namespace

// Returns 2 for bad arguments, 1 when a folder, the game or a sweep line fails, and 0 otherwise.
int main(int argc, char** argv)
{
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fputs("usage: tank_balance sweep|career|prices --data-dir DIR [--assets DIR] [--seed N] [--max-battles N]"
                   " [--pilot skilled|basic] [--difficulty easy|normal|hard]\n",
                   stderr);
        return 2;
    }
    // Answered before any folder is made or the engine started, as the tables need neither.
    if (s.mode == "prices") {
        emit(prices());
        return 0;
    }
    std::string error;
    if (!app::ensureDirectory(s.data, error)) {
        std::fprintf(stderr, "tank_balance: %s\n", error.c_str());
        return 1;
    }
    const std::string data = s.data.ends_with('/') ? s.data : s.data + "/";
    if (s.assets.empty() && !app::findAssetsDir(s.assets, error)) {
        std::fprintf(stderr, "tank_balance: %s\n", error.c_str());
        return 1;
    }
    // Set once for the whole process: BalanceBattle::play carries the difficulty across the reset
    // it makes before each battle.
    PlayRules::setDifficulty(s.difficulty);
    std::unique_ptr<balance::BalanceBattle> battle = balance::BalanceBattle::launch(s.assets, data, s.pilot);
    if (!battle) {
        std::fputs("tank_balance: the game cannot start\n", stderr);
        return 1;
    }
    if (s.mode == "career") {
        balance::Career(*battle, s.seed, s.maxBattles).run(emit);
        return 0;
    }
    std::string line;
    // Blank lines are skipped. The first bad line ends the sweep, but the results before it are
    // already written.
    while (std::getline(std::cin, line)) {
        if (!line.empty() && !sweepLine(*battle, line)) {
            return 1;
        }
    }
    return 0;
}
