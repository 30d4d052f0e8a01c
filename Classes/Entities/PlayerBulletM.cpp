#include "Entities/PlayerBulletM.h"

#include "Entities/FrameAnimation.h"
#include "Entities/StageIndex.h"

#include "Systems/Global.h"

eng::Ptr<PlayerBulletM> PlayerBulletM::create() { return eng::createWithInit<PlayerBulletM>(); }

bool PlayerBulletM::init()
{
    return initLook({.frame = FrameAnimation::formatName("player_bullet_%d_2.png", Global::data.tankType),
                     .radius = 10.0f,
                     .moveVelocity = 600.0f,
                     .damage = StageIndex::byTankType(kDamageByTank),
                     .canDestory = false,
                     .type = 101,
                     .owner = kPlayerOwner});
}
