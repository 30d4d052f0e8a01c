/*
 * Builds a spinning enemy shot that matches BossBullet in type, radius and speed, but has its own
 * frame and passes a base damage of 5 instead of 10.
 */
#include "Entities/BossBullet2.h"

#include "Entities/StageIndex.h"

eng::Ptr<BossBullet2> BossBullet2::create() { return eng::createWithInit<BossBullet2>(); }

bool BossBullet2::init()
{
    if (!initLook({.frame = "enemy_bullet_6.png",
                     .radius = 8.0f,
                     .moveVelocity = -150.0f,
                     .damage = StageIndex::scaledDamage(5, 6),
                     .canDestory = false,
                     .type = 113,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
