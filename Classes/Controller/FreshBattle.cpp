/*
 * Empties the reuse pools and zeroes the wave timer and shot parity, so that objects and timing do
 * not carry over between battles. It does not touch the lists of entities in play.
 */
#include "Controller/FreshBattle.h"

#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"
#include "Entities/Player.h"
#include "Systems/EffectManager.h"

void FreshBattle::start()
{
    for (auto* pool : {&EnemyController::_nightawkPool, &EnemyController::_blackawkPool, &EnemyController::_fodderPool,
                       &EnemyController::_helicopterPool, &EnemyController::_creeperPool}) {
        pool->clear();
    }
    DropController::_goldPools.clear();
    EffectController::_linePools.clear();
    for (auto* pool : {&EffectManager::_smallExplosionPool, &EffectManager::_bigExplosionPool,
                       &EffectManager::_bulletExplosionPool}) {
        pool->clear();
    }
    // Time left on this clock would bring the first wave early.
    EnemyController::eclspedTime = 0.0f;
    Player::delta = 0;
}
