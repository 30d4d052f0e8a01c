/*
 * Sets up the bullet kind that Fodder fires as 109, taking its damage from StageIndex at init and
 * spinning only once the look has been set up.
 */
#include "Entities/EnemyBullet1.h"

#include "Entities/StageIndex.h"

eng::Ptr<EnemyBullet1> EnemyBullet1::create() { return eng::createWithInit<EnemyBullet1>(); }

bool EnemyBullet1::init()
{
    if (!initLook({.frame = "enemy_bullet_1.png",
                     .radius = 15.0f,
                     .moveVelocity = -200.0f,
                     .damage = StageIndex::scaledDamage(25, 1),
                     .canDestory = false,
                     .type = 109,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
