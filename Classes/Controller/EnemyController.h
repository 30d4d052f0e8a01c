#pragma once

#include "Entities/Enemy.h"

#include <string>
#include <vector>

// Makes, pools and removes the enemy aircraft and the boss, and times the enemy waves.
// Its lists, pools and wave numbers are BattleState::Enemies.
class EnemyController {
public:
    static constexpr int kEnemyZOrder = 0;
    static constexpr int kShowCaseZOrder = 9;
    // Kinds below this are ordinary aircraft; bosses come above it.
    static constexpr int kBossKindBase = 1008;

    EnemyController() = delete;

    // Binds the layer and sets the wave parameters for the current map and level.
    static void init(eng::Node* layer);
    static void reset();
    // From the kind's pool (reset) or new; null for an unknown kind or a failed creation.
    static eng::Ptr<Enemy> createOrGet(int kind);
    // Null, and the assertion message logged, before init.
    static Enemy* spawnEnemy(int kind);
    static Enemy* addEnemy(int kind, GameEntity* tank);
    static Enemy* addBoss(int kind, GameEntity* tank);
    static Enemy* showCaseEnemy(int kind);
    // Pooled kinds go back to their pool, a boss is destroyed.
    static void erase(int index);
    static void clear();
    // The wave timer; `step` is four times the frame time during a rush.
    static void update(float step, GameEntity* tank);

    // What a spawn before init logs, naming the spawning function.
    static std::string assertionMessage(const std::string& function);

private:
    static Enemy* spawnInto(int kind, std::vector<eng::Ptr<Enemy>>& list, int zOrder, const char* function);
    static std::vector<eng::Ptr<Enemy>>* poolOf(int kind);
};
