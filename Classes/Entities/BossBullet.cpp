/*
 * Builds a spinning enemy shot of type 113, a number BossBullet2 also uses, so the type alone does
 * not tell the two apart.
 */
#include "Entities/BossBullet.h"

#include "Entities/StageIndex.h"

eng::Ptr<BossBullet> BossBullet::create() { return eng::createWithInit<BossBullet>(); }

bool BossBullet::init()
{
    if (!initLook({.frame = "enemy_bullet_4.png",
                     .radius = 8.0f,
                     .moveVelocity = -150.0f,
                     .damage = StageIndex::scaledDamage(10, 6),
                     .canDestory = false,
                     .type = 113,
                     .owner = kEnemyOwner})) {
        return false;
    }
    spin();
    return true;
}
