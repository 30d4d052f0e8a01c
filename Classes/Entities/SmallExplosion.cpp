/*
 * Shows one of two blasts and, when it finishes, recycles the node into the battle state's small
 * explosion pool.
 */
#include "Entities/SmallExplosion.h"
#include "Controller/BattleState.h"

#include "Controller/EffectManager.h"
#include "Systems/AnimateHelper.h"

#include "engine/platform/Random.h"

eng::Ptr<SmallExplosion> SmallExplosion::create() { return eng::createWithInit<SmallExplosion>(); }

bool SmallExplosion::init() { return initWithSpriteFrameName("expolde_2_1.png"); }

void SmallExplosion::showExplosion(eng::Node* layer, const eng::Vec2& position)
{
    // "expolde_2" or "expolde_3" with equal chance.
    const int r = eng::Random::rangeInt(0, 1);
    // The draw is 0 or 1, so adding 2 gives expolde_2 or expolde_3; it is made per showing, so a
    // reused node can change its look.
    play(AnimateHelper::formatName("expolde_%d", r + 2), layer, position);
}

void SmallExplosion::explosionFinished(eng::Node* node)
{
    recycleInto<SmallExplosion>(node, BattleState::current().explosion._smallExplosionPool);
}
