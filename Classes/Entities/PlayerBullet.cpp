#include "Entities/PlayerBullet.h"

#include "Entities/FrameAnimation.h"
#include "Entities/StageIndex.h"

#include "Systems/Global.h"

eng::Ptr<PlayerBullet> PlayerBullet::create() { return eng::createWithInit<PlayerBullet>(); }

bool PlayerBullet::init()
{
    return initLook({.frame = FrameAnimation::formatName("player_bullet_%d_1.png", Global::data.tankType),
                     .radius = 10.0f,
                     .moveVelocity = 600.0f,
                     .damage = StageIndex::byTankType(kDamageByTank),
                     .canDestory = false,
                     .type = 101,
                     .owner = kPlayerOwner});
}
