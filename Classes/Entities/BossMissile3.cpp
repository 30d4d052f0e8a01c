/*
 * Steers a missile through its Homing member, which reset clears and update gives the player as
 * target whenever it has none.
 */
#include "Entities/BossMissile3.h"

#include "Entities/Player.h"

eng::Ptr<BossMissile3> BossMissile3::create() { return eng::createWithInit<BossMissile3>(); }

bool BossMissile3::init()
{
    if (!initRow(ProjectileRows::kBossMissile3)) {
        return false;
    }
    _homing.acceleration = 5.0f;
    addMissileFlare(*this);
    return true;
}

void BossMissile3::reset()
{
    Bullet::reset();
    _homing.reset();
}

void BossMissile3::update(float dt)
{
    // Dropping the tank lasts one update: it is picked again straight away.
    if (_homing.target() == nullptr) {
        _homing.setTarget(Player::getInstance(), Homing::Loss::UntilAlive);
    }
    // Bullet::update is not called, so moving is left to this step.
    _homing.step(*this, _vector, dt, true);
}
