/*
 * Spawns enemies by kind code, keeps the fighting ones in a list and recycles ordinary aircraft
 * through a pool per kind. Each spawn goes through spawnInto, which needs init to have bound a
 * layer. update runs the wave clock and calls addEnemy, while erase takes an enemy off the list
 * and either pools it or lets it go. All of this state sits in the current BattleState.
 */
#include "Controller/EnemyController.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Entities/Blackhawk.h"
#include "Entities/Creeper.h"
#include "Entities/Fodder.h"
#include "Entities/Helicopter.h"
#include "Entities/Nighthawk.h"
#include "Entities/Boss1.h"
#include "Entities/Boss2.h"
#include "Entities/Boss3.h"
#include "Entities/Boss4.h"
#include "Entities/Boss5.h"
#include "Entities/Boss6.h"

#include "Systems/Global.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <iostream>

namespace {

using Pool = std::vector<eng::Ptr<Enemy>> BattleState::Enemies::*;

// The pool is a pointer to member, so the table can stay constant while the pool itself is looked
// up in whichever BattleState is current.
struct EnemyKind {
    int code;
    Pool pool;
    // Null until the kind's class exists.
    eng::Ptr<Enemy> (*create)();
};

// Kind code -> pool and class. Ordinary aircraft are pooled; bosses (no pool) are
// always made new.
const EnemyKind kEnemyKinds[] = {
    {1003, &BattleState::Enemies::_nightawkPool, +[]() -> eng::Ptr<Enemy> { return Nighthawk::create(); }},
    {1004, &BattleState::Enemies::_blackawkPool, +[]() -> eng::Ptr<Enemy> { return Blackhawk::create(); }},
    {1005, &BattleState::Enemies::_fodderPool, +[]() -> eng::Ptr<Enemy> { return Fodder::create(); }},
    {1006, &BattleState::Enemies::_helicopterPool, +[]() -> eng::Ptr<Enemy> { return Helicopter::create(); }},
    {1007, &BattleState::Enemies::_creeperPool, +[]() -> eng::Ptr<Enemy> { return Creeper::create(); }},
    {1009, nullptr, []() -> eng::Ptr<Enemy> { return Boss1::create(); }},
    {1010, nullptr, []() -> eng::Ptr<Enemy> { return Boss2::create(); }},
    {1011, nullptr, []() -> eng::Ptr<Enemy> { return Boss3::create(); }},
    {1012, nullptr, []() -> eng::Ptr<Enemy> { return Boss4::create(); }},
    {1013, nullptr, []() -> eng::Ptr<Enemy> { return Boss5::create(); }},
    {1014, nullptr, []() -> eng::Ptr<Enemy> { return Boss6::create(); }},
};

// Null for a code not in the table; otherwise it points into the static table, so it stays valid.
const EnemyKind* findKind(int kind)
{
    const auto* it = std::find_if(std::begin(kEnemyKinds), std::end(kEnemyKinds),
                                  [kind](const EnemyKind& k) { return k.code == kind; });
    return it == std::end(kEnemyKinds) ? nullptr : it;
}

BattleState::Enemies& state() { return BattleState::current().enemy; }

constexpr int kFirstWaveKind = 1003;
constexpr int kLastWaveKind = 1007;
constexpr int kLastRushKind = 1004;
constexpr double kRushThreshold = 0.12;
constexpr float kRushTimeNeeded = 2.0f;

} // namespace

void EnemyController::init(eng::Node* layer)
{
    // This clears only the layer and the flag. Enemies, pools and the wave clock carry over from
    // before.
    reset();
    BattleState::Enemies& s = state();
    s._enemyLayer = layer;
    s._inited = true;
    // A damaged record still gets the parameters of a real map and level.
    const int map = std::clamp(Global::data.curMap, 1, 3);
    // With the record in range, the wait between waves runs from 2.6 - 0.2 - 0.02 = 2.38 seconds
    // (map 1, level 1) down to 2.6 - 0.6 - 0.12 = 1.88 (map 3, level 6), and the largest wave from
    // 2 to 4 enemies.
    const int level = std::clamp(Global::data.curLevel, 1, 6);
    s.enemyNumPerWave = map + 1;
    s.ememyFrequency = static_cast<float>(2.6 - 0.2 * map - 0.02 * level);
}

void EnemyController::reset()
{
    state()._enemyLayer = nullptr;
    state()._inited = false;
}

// Null means either an unknown kind or a boss, and erase relies on that to tell what to recycle.
std::vector<eng::Ptr<Enemy>>* EnemyController::poolOf(int kind)
{
    const EnemyKind* k = findKind(kind);
    return k == nullptr || k->pool == nullptr ? nullptr : &(state().*(k->pool));
}

eng::Ptr<Enemy> EnemyController::createOrGet(int kind)
{
    const EnemyKind* k = findKind(kind);
    if (k == nullptr) {
        return nullptr;
    }
    if (std::vector<eng::Ptr<Enemy>>* pool = poolOf(kind); pool != nullptr && !pool->empty()) {
        // This copy keeps the aircraft alive once pop_back drops the pool's reference. The reset
        // clears what its last flight left behind.
        eng::Ptr<Enemy> enemy = pool->back();
        enemy->reset();
        pool->pop_back();
        return enemy;
    }
    return k->create == nullptr ? nullptr : k->create();
}

std::string EnemyController::assertionMessage(const std::string& function)
{
    return "Assert failed: " + function + " called before EnemyController::init";
}

Enemy* EnemyController::spawnInto(int kind, std::vector<eng::Ptr<Enemy>>& list, int zOrder, const char* function)
{
    const BattleState::Enemies& s = state();
    // Checked before createOrGet, so a refused spawn takes nothing out of a pool.
    if (!s._inited || !s._enemyLayer) {
        std::cerr << assertionMessage(function) << std::endl;
        return nullptr;
    }
    const eng::Ptr<Enemy> enemy = createOrGet(kind);
    if (!enemy) {
        return nullptr;
    }
    enemy->start();
    // The list's reference keeps the enemy alive after this returns, since callers get only a
    // plain pointer.
    list.push_back(enemy);
    s._enemyLayer->addChild(enemy, zOrder);
    return enemy;
}

Enemy* EnemyController::spawnEnemy(int kind)
{
    return spawnInto(kind, state().enemies, kEnemyZOrder, "EnemyController::spawnEnemy");
}

// Goes into a list of its own, which erase, clear and GameController's pass do not walk.
Enemy* EnemyController::showCaseEnemy(int kind)
{
    return spawnInto(kind, state().showCaseEnemies, kShowCaseZOrder, "EnemyController::showCaseEnemy");
}

Enemy* EnemyController::addEnemy(int kind, GameEntity* tank)
{
    Enemy* enemy = spawnEnemy(kind);
    if (enemy != nullptr) {
        enemy->setTarget(tank);
        enemy->setDirectMode(eng::Random::rangeInt(1, 2));
    }
    return enemy;
}

Enemy* EnemyController::addBoss(int kind, GameEntity* tank)
{
    Enemy* enemy = spawnEnemy(kind);
    if (enemy != nullptr) {
        enemy->setTarget(tank);
    }
    return enemy;
}

// An index out of range is ignored. Later entries move down by one, so a caller looping over the
// list must go from the end.
void EnemyController::erase(int index)
{
    std::vector<eng::Ptr<Enemy>>& enemies = state().enemies;
    if (index < 0 || static_cast<std::size_t>(index) >= enemies.size()) {
        return;
    }
    // Without this copy, erasing the list entry could destroy the enemy before it is stopped or
    // pooled.
    const eng::Ptr<Enemy> enemy = enemies[static_cast<std::size_t>(index)];
    enemies.erase(enemies.begin() + index);
    if (!enemy) {
        return;
    }
    if (std::vector<eng::Ptr<Enemy>>* pool = poolOf(enemy->type)) {
        pool->push_back(enemy);
        // Removed without cleanup because the node will be used again; stop then ends its
        // activity, and createOrGet resets it on its next use.
        enemy->removeFromParentAndCleanup(false);
        enemy->stop();
        return;
    }
    enemy->stop();
    enemy->removeFromParentAndCleanup(true);
}

void EnemyController::clear()
{
    // Going from the last entry down keeps the remaining indices valid as erase shrinks the list.
    for (int i = static_cast<int>(state().enemies.size()) - 1; i >= 0; --i) {
        erase(i);
    }
}

void EnemyController::update(float step, GameEntity* tank)
{
    BattleState::Enemies& s = state();
    s.eclspedTime += step;
    if (!Battle::running().isRushing()) {
        // The clock restarts from zero, so time beyond the limit is dropped and a long frame
        // brings one wave, not several.
        if (s.eclspedTime >= s.ememyFrequency) {
            s.eclspedTime = 0.0f;
            const int count = eng::Random::rangeInt(1, s.enemyNumPerWave);
            for (int i = 0; i < count; ++i) {
                addEnemy(eng::Random::rangeInt(kFirstWaveKind, kLastWaveKind), tank);
            }
        }
        return;
    }
    // A rush brings single aircraft at 12% of the normal wait: 2.38 x 0.12 is about 0.29 on this
    // clock. The clock also runs while rushTime is still short, so the first one usually comes as
    // soon as that passes 2.
    if (Battle::running().rushTime() > kRushTimeNeeded &&
        static_cast<double>(s.eclspedTime) >= static_cast<double>(s.ememyFrequency) * kRushThreshold) {
        s.eclspedTime = 0.0f;
        // The rush draws only from kinds 1003 and 1004, whose profiles set frailInRush.
        addEnemy(eng::Random::rangeInt(kFirstWaveKind, kLastRushKind), tank);
    }
}
