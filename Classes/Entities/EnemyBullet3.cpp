/*
 * Sets up bullet kind 111, with a radius of 20 and damage taken from StageIndex at init; a failed
 * look ends init before the spin starts.
 */
#include "Entities/EnemyBullet3.h"

#include "Entities/StageIndex.h"

eng::Ptr<EnemyBullet3> EnemyBullet3::create() { return eng::createWithInit<EnemyBullet3>(); }

bool EnemyBullet3::init()
{
    if (!initLook({.frame = "enemy_bullet_3.png",
                     .radius = 20.0f,
                     .moveVelocity = -200.0f,
                     .damage = StageIndex::scaledDamage(25, 1),
                     .canDestory = false,
                     .type = 111,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
