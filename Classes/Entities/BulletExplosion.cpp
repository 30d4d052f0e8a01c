/*
 * Ties the Explosion base to one animation, expolde_1, and one pool: a finished node goes to the
 * current battle's _bulletExplosionPool through recycleInto.
 */
#include "Entities/BulletExplosion.h"
#include "Controller/BattleState.h"

#include "Controller/EffectManager.h"

eng::Ptr<BulletExplosion> BulletExplosion::create() { return eng::createWithInit<BulletExplosion>(); }

bool BulletExplosion::init() { return initWithSpriteFrameName("expolde_1_1.png"); }

void BulletExplosion::showExplosion(eng::Node* layer, const eng::Vec2& position)
{
    play("expolde_1", layer, position);
}

void BulletExplosion::explosionFinished(eng::Node* node)
{
    recycleInto<BulletExplosion>(node, BattleState::current().explosion._bulletExplosionPool);
}
