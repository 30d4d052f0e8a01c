/*
 * Builds a spinning enemy shell with the same settings as BossMissile except for the frame, so a
 * balance change meant for both must be made twice.
 */
#include "Entities/BossMissile2.h"

#include "Entities/StageIndex.h"

eng::Ptr<BossMissile2> BossMissile2::create() { return eng::createWithInit<BossMissile2>(); }

bool BossMissile2::init()
{
    if (!initLook({.frame = "enemy_bullet_7.png",
                     .radius = 10.0f,
                     .moveVelocity = -150.0f,
                     .damage = StageIndex::scaledDamage(30, 6),
                     .canDestory = true,
                     .type = 115,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
