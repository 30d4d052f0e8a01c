#pragma once

#include "Entities/Explosion.h"

#include <vector>

// Registers the explosion animations and shows pooled explosions on the battle's
// effect layer.
class EffectManager {
public:
    EffectManager() = delete;

    // The node explosions are shown on.
    static void init(eng::Node* layer);
    // Forgets the layer; the pools stay.
    static void reset();
    // Builds the five explosion animations and adds them to the animation cache.
    static void loadEffectAnimations();

    // Each shows an explosion of its kind at `position` (layer coordinates) and returns
    // it; null, doing nothing, without a layer or when a new one cannot be made.
    static Explosion* createExplosion(const eng::Vec2& position);
    static Explosion* createBigExplosion(const eng::Vec2& position);
    static Explosion* createBulletExplosion(const eng::Vec2& position);
};
