/*
 * A pooled blast that plays "blow_1" where it is shown and, once finished, goes back to the pool
 * that EffectManager::createBigExplosion draws from.
 */
#include "Entities/BigExplosion.h"
#include "Controller/BattleState.h"

#include "Controller/EffectManager.h"

eng::Ptr<BigExplosion> BigExplosion::create() { return eng::createWithInit<BigExplosion>(); }

bool BigExplosion::init() { return initWithSpriteFrameName("bullet_blow_1.png"); }

void BigExplosion::showExplosion(eng::Node* layer, const eng::Vec2& position) { play("blow_1", layer, position); }

void BigExplosion::explosionFinished(eng::Node* node)
{
    recycleInto<BigExplosion>(node, BattleState::current().explosion._bigExplosionPool);
}
