/*
 * Flies a homing shot: each update asks Missile for an enemy while there is no target, then steps
 * the homing, without calling Bullet::update; reset covers base and homing alike.
 */
#include "Entities/Skill1Bullet.h"

eng::Ptr<Skill1Bullet> Skill1Bullet::create() { return eng::createWithInit<Skill1Bullet>(); }

bool Skill1Bullet::init()
{
    if (!initRow(ProjectileRows::kSkill1Bullet)) {
        return false;
    }
    _homing.acceleration = 10.0f;
    addMissileFlare(*this);
    return true;
}

void Skill1Bullet::reset()
{
    Bullet::reset();
    _homing.reset();
}

void Skill1Bullet::update(float dt)
{
    if (_homing.target() == nullptr) {
        _homing.setTarget(Missile::pickEnemy());
    }
    _homing.step(*this, _vector, dt, Missile::battleLetsTurn());
}
