#include "tools/balance/BalanceBattle.h"

#include "Controller/BattleState.h"
#include "Controller/PlayRules.h"
#include "Entities/Player.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"

#include "app/MainLoop.h"

#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace balance {

namespace {

constexpr std::int32_t SaveRecord::*kStocks[3] = {&SaveRecord::bulletsNum, &SaveRecord::fireRainNum,
                                                  &SaveRecord::thunderNum};

} // namespace

nlohmann::ordered_json BattleSummary::toJson() const
{
    return nlohmann::ordered_json{
        {"map", map},
        {"level", level},
        {"tankType", tankType},
        {"tankLevel", tankLevel},
        {"seed", seed},
        {"won", won},
        {"timedOut", timedOut},
        {"frames", frames},
        {"time", playTime},
        {"kills", kills},
        {"gold", goldCollected},
        {"hpLeft", hpLeft},
        {"maxHp", maxHp},
        {"skillsUsed", {{"bullets", skillsUsed[0]}, {"fireRain", skillsUsed[1]}, {"thunder", skillsUsed[2]}}},
        {"relives", relives},
    };
}

std::unique_ptr<BalanceBattle> BalanceBattle::launch(const std::string& assetsDir, const std::string& dataDir,
                                                     app::PilotStyle pilot)
{
    std::unique_ptr<app::PilotBattle> battle = app::PilotBattle::launch(assetsDir, dataDir, 1);
    if (!battle) {
        return nullptr;
    }
    return std::unique_ptr<BalanceBattle>(new BalanceBattle(std::move(battle), pilot));
}

BattleSummary BalanceBattle::play(int map, int level, std::uint64_t seed)
{
    SaveRecord& d = Global::data;
    BattleSummary s;
    s.map = map;
    s.level = level;
    s.tankType = d.tankType;
    s.tankLevel = d.tankLevel;
    s.seed = seed;
    int stocksBefore[3];
    for (int i = 0; i < 3; ++i) {
        stocksBefore[i] = d.*kStocks[i];
    }
    // The last battle is taken down first, so nothing it leaves draws from the new seed.
    eng::Director* director = eng::Director::getInstance();
    director->replaceScene(eng::Scene::create().get());
    director->mainLoop(app::kFrameSeconds);
    // What a battle leaves behind in the process (the pools: a new object draws random
    // numbers as it is made, a pooled one does not; the wave timer; the volley counter),
    // put back as a fresh process has it, so a battle repeats its seed wherever it runs.
    const Difficulty difficulty = PlayRules::difficulty();
    BattleState::resetToProcessStart();
    PlayRules::setDifficulty(difficulty);
    eng::Random::seed(seed);
    if (!_battle->begin({map, level, d.tankType, d.tankLevel, _pilot})) {
        s.timedOut = true;
        return s;
    }
    const app::PilotBattle::Result r = _battle->playOut(kMaxFrames);
    s.won = r.outcome == app::BattleOutcome::Won;
    s.timedOut = r.outcome == app::BattleOutcome::Playing;
    s.frames = r.frames;
    s.playTime = r.playTime;
    s.kills = r.kills;
    s.hpLeft = r.tankHp > 0.0f ? r.tankHp : 0.0f;
    s.relives = r.relives;
    if (const GameScene* scene = GameScene::getInstance()) {
        s.goldCollected = scene->snapshot().totalGold;
        if (const Player* tank = scene->getTank()) {
            s.maxHp = tank->getMaxHp();
        }
    }
    for (int i = 0; i < 3; ++i) {
        s.skillsUsed[i] = stocksBefore[i] - d.*kStocks[i];
    }
    return s;
}

} // namespace balance
