/*
 * Sets up bullet kind 112, which can be destroyed, does a fixed 20 damage at every stage and flies
 * without a spin.
 */
#include "Entities/EnemyMissle.h"


eng::Ptr<EnemyMissle> EnemyMissle::create() { return eng::createWithInit<EnemyMissle>(); }

bool EnemyMissle::init()
{
    return initLook({.frame = "enemy_bullet_8.png",
                     .radius = 15.0f,
                     .moveVelocity = -200.0f,
                     .damage = 20.0f,
                     .canDestory = true,
                     .type = 112,
                     .owner = kEnemyOwner});
}
