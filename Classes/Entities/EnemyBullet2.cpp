/*
 * Sets up the bullet kind that Helicopter fires as 110, taking its damage from StageIndex at init
 * and spinning only once the look has been set up.
 */
#include "Entities/EnemyBullet2.h"

#include "Entities/StageIndex.h"

eng::Ptr<EnemyBullet2> EnemyBullet2::create() { return eng::createWithInit<EnemyBullet2>(); }

bool EnemyBullet2::init()
{
    if (!initLook({.frame = "enemy_bullet_2.png",
                     .radius = 15.0f,
                     .moveVelocity = -200.0f,
                     .damage = StageIndex::scaledDamage(25, 1),
                     .canDestory = false,
                     .type = 110,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
