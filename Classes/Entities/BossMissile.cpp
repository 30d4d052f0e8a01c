/*
 * Builds a spinning, destructible enemy shell of type 115; when its frame is missing, init fails
 * before the spin is started.
 */
#include "Entities/BossMissile.h"

#include "Entities/StageIndex.h"

eng::Ptr<BossMissile> BossMissile::create() { return eng::createWithInit<BossMissile>(); }

bool BossMissile::init()
{
    if (!initLook({.frame = "enemy_bullet_5.png",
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
