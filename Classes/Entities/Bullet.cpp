/*
 * Turns rows of numbers into projectiles and moves them in a straight line. initShell goes through
 * initRow, which settles the damage, and initRow through initLook, which makes the picture and
 * fills the fields; a failure at the bottom comes back as false through them all.
 */
#include "Entities/Bullet.h"

#include "Entities/FrameAnimation.h"
#include "Entities/StageIndex.h"
#include "Systems/Global.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"

eng::Ptr<Bullet> Bullet::create() { return eng::createWithInit<Bullet>(); }

bool Bullet::init() { return initRow(ProjectileRows::kBullet); }

void Bullet::update(float dt) { setPosition(getPosition() + _vector * dt); }

void Bullet::reset() { setRotation(0.0f); }

// The move velocity is read now, so set it first: a later setMoveVelocity leaves _vector as it is.
// Direction (0, 1) at -300 gives (0, -300), straight down.
void Bullet::setVector(const eng::Vec2& direction) { _vector = direction * _moveVelocity; }

bool Bullet::initLook(const Look& look)
{
    if (!Node::init()) {
        return false;
    }
    sprite = eng::Sprite::createWithSpriteFrameName(look.frame);
    if (!sprite) {
        return false;
    }
    addChild(sprite);
    radius = look.radius;
    _moveVelocity = look.moveVelocity;
    _damage = look.damage;
    _canDestory = look.canDestory;
    type = look.type;
    _owner = look.owner;
    return true;
}

bool Bullet::initRow(const ProjectileRow& row)
{
    // The row's plain damage stands unless its kind picks the tank's table or the stage formula.
    float damage = row.damage;
    if (row.damageKind == ProjectileRow::Damage::ByTank) {
        damage = StageIndex::byTankType(row.damageByTank);
    } else if (row.damageKind == ProjectileRow::Damage::Scaled) {
        damage = StageIndex::scaledDamage(row.damageFactor, row.damageOffset);
    }
    return initLook({.frame = row.frameByTank ? FrameAnimation::formatName(row.frame, Global::data.tankType) : row.frame,
                     .radius = row.radius,
                     .moveVelocity = row.moveVelocity,
                     .damage = damage,
                     .canDestory = row.canDestory,
                     .type = row.type,
                     .owner = row.fromPlayer ? kPlayerOwner : kEnemyOwner});
}

bool Bullet::initShell(const ShellRow& row)
{
    if (!initRow({.frame = row.frame,
                  .radius = row.radius,
                  .moveVelocity = row.moveVelocity,
                  .damageKind = ProjectileRow::Damage::Scaled,
                  .damageFactor = row.damageFactor,
                  .damageOffset = row.damageOffset,
                  .canDestory = row.canDestory,
                  .type = row.type})) {
        return false;
    }
    spin();
    return true;
}

// One full turn a second. It turns the node, while loopFrames runs on the picture, so the two do
// not disturb each other.
void Bullet::spin() { runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 720.0f))); }

void Bullet::loopFrames(const std::string& format, int first, int last, float delay)
{
    if (sprite) {
        sprite->runAction(FrameAnimation::loop(format, first, last, delay));
    }
}
