#include "Controller/BattleState.h"

#include "Entities/Bullet.h"
#include "Entities/Drop.h"
#include "Entities/Effect.h"
#include "Entities/Enemy.h"
#include "Entities/Explosion.h"

#include <utility>

BattleState::BattleState() = default;
BattleState::~BattleState() = default;
BattleState::BattleState(BattleState&&) noexcept = default;
BattleState& BattleState::operator=(BattleState&&) noexcept = default;

BattleState& BattleState::current()
{
    static BattleState s_state;
    return s_state;
}

void BattleState::resetToProcessStart()
{
    // What the old value held is released only once the fresh one is in place: a
    // destructor may look at the state.
    BattleState old = std::move(current());
    current() = BattleState{};
}

void BattleState::forgetEarlierBattles()
{
    for (auto* pool : {&enemy._nightawkPool, &enemy._blackawkPool, &enemy._fodderPool, &enemy._helicopterPool,
                       &enemy._creeperPool}) {
        pool->clear();
    }
    drop._goldPools.clear();
    effect._linePools.clear();
    for (auto* pool : {&explosion._smallExplosionPool, &explosion._bigExplosionPool, &explosion._bulletExplosionPool}) {
        pool->clear();
    }
    enemy.eclspedTime = 0.0f;
    tank.delta = 0;
}
