/*
 * Shows explosions on the battle's effect layer, taking a used one from the kind's pool before
 * making a new one. The layer and the pools live in the current BattleState, so init must supply a
 * layer before anything can appear. The create calls differ only in the class and pool they hand
 * to showFromPool.
 */
#include "Controller/EffectManager.h"

#include "Controller/BattleState.h"

#include "Entities/BigExplosion.h"
#include "Entities/BulletExplosion.h"
#include "Entities/SmallExplosion.h"
#include "Systems/AnimateHelper.h"

#include "engine/sprites/AnimationCache.h"

namespace {

BattleState::Explosions& state() { return BattleState::current().explosion; }

struct EffectAnimation {
    const char* name;
    const char* format;
    int first;
    int last;
    float delay;
};

// The names are the keys the explosion classes play by; BigExplosion, for one, asks for "blow_1",
// so a name changed here must change there too.
constexpr EffectAnimation kEffectAnimations[] = {
    {"blow_1", "bullet_blow_%d.png", 1, 14, 0.05f},
    {"expolde_1", "expolde_1_%d.png", 1, 5, 0.05f},
    {"expolde_2", "expolde_2_%d.png", 1, 5, 0.08f},
    {"expolde_3", "expolde_3_%d.png", 1, 9, 0.06f},
    {"expolde_4", "expolde_4_%d.png", 1, 5, 0.08f},
};

template <typename Kind>
Explosion* showFromPool(std::vector<eng::Ptr<Explosion>>& pool, const eng::Vec2& position)
{
    eng::Node* layer = state()._effectLayer.get();
    if (layer == nullptr) {
        return nullptr;
    }
    // Holding the explosion here keeps it alive between pop_back and showExplosion.
    eng::Ptr<Explosion> explosion;
    if (!pool.empty()) {
        explosion = pool.back();
        pool.pop_back();
    } else {
        explosion = eng::Ptr<Explosion>(Kind::create());
    }
    if (!explosion) {
        return nullptr;
    }
    explosion->showExplosion(layer, position);
    // The caller gets a plain pointer that owns nothing, and the local reference ends on return.
    return explosion.get();
}

} // namespace

void EffectManager::init(eng::Node* layer) { state()._effectLayer = layer; }

void EffectManager::reset() { state()._effectLayer = nullptr; }

void EffectManager::loadEffectAnimations()
{
    AnimateHelper* helper = AnimateHelper::getInstance();
    eng::AnimationCache* cache = eng::AnimationCache::getInstance();
    for (const EffectAnimation& a : kEffectAnimations) {
        cache->addAnimation(helper->getAnimation(a.format, a.first, a.last, a.delay), a.name);
    }
}

Explosion* EffectManager::createExplosion(const eng::Vec2& position)
{
    return showFromPool<SmallExplosion>(state()._smallExplosionPool, position);
}

Explosion* EffectManager::createBigExplosion(const eng::Vec2& position)
{
    return showFromPool<BigExplosion>(state()._bigExplosionPool, position);
}

Explosion* EffectManager::createBulletExplosion(const eng::Vec2& position)
{
    return showFromPool<BulletExplosion>(state()._bulletExplosionPool, position);
}
