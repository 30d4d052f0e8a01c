/*
 * Turns the game's state into JSON for the run report, reading it afresh on each call and keeping
 * nothing in between. The saved record and its tasks come straight from Global::data, so they have
 * a value with or without a battle. The battle part depends on the current GameScene, and without
 * one it has no value at all. Keys come out in the order written here, because ordered_json
 * preserves insertion order.
 */
#include "app/GameReport.h"

#include "Entities/Enemy.h"
#include "Entities/Player.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"

namespace app {

std::optional<nlohmann::ordered_json> GameReport::record() const
{
    const SaveRecord& d = Global::data;
    // clang-format off
    return nlohmann::ordered_json{{"gold", d.gold},         {"maxMap", d.maxMap},
                                  {"maxLevel", d.maxLevel}, {"curMap", d.curMap},
                                  {"curLevel", d.curLevel}, {"tankType", d.tankType},
                                  {"tankLevel", d.tankLevel}};
    // clang-format on
}

std::optional<nlohmann::ordered_json> GameReport::tasks() const
{
    // Made an array explicitly: a default-made value is null, so a record without tasks would be
    // reported as null instead of [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TaskRecord& t : Global::data.tasks) {
        // The reached and claimed marks are compared with 0 so that the report holds true or
        // false.
        list.push_back({{"id", t.taskId},
                        {"progress", t.progress},
                        {"target", t.target},
                        {"reached", t.reached != 0},
                        {"claimed", t.claimed != 0}});
    }
    return list;
}

std::optional<nlohmann::ordered_json> GameReport::battle() const
{
    const GameScene* scene = GameScene::getInstance();
    if (scene == nullptr) {
        return std::nullopt;
    }
    const BattleSnapshot s = scene->snapshot();
    // Stays JSON null when the scene has no tank, so the "tank" key is there either way; "boss"
    // below works the same.
    nlohmann::ordered_json tank = nullptr;
    if (const Player* p = scene->getTank()) {
        tank = {{"hp", p->getHp()},
                {"maxHp", p->getMaxHp()},
                {"alive", p->alive()},
                {"x", p->getPositionX()},
                {"y", p->getPositionY()}};
    }
    nlohmann::ordered_json boss = nullptr;
    if (const Enemy* b = scene->getBoss()) {
        boss = {{"type", b->type}, {"hp", b->getHp()}, {"maxHp", b->getMaxHp()}, {"alive", b->alive()}};
    }
    return nlohmann::ordered_json{
        {"map", s.map},
        {"level", s.level},
        {"playTime", s.playTime},
        {"killNum", s.killNum},
        {"totalGold", s.totalGold},
        {"mapDistance", s.mapDistance},
        {"mapLength", s.mapLength},
        {"tank", tank},
        {"isBossCome", s.isBossCome},
        {"isBossDead", s.isBossDead},
        {"isGameOver", s.isGameOver},
        {"isRushing", s.isRushing},
        {"boss", boss},
        {"counts",
         {{"enemies", s.enemies},
          {"playerBullets", s.playerBullets},
          {"enemyBullets", s.enemyBullets},
          {"drops", s.drops},
          {"effects", s.effects}}},
    };
}

} // namespace app
