#pragma once

#include "Entities/Effect.h"

#include <vector>

// Makes and recycles the moving effects (the rush mode's speed lines).
class EffectController {
public:
    static constexpr int kEffectZOrder = 11;
    static constexpr int kSpeedLineKind = 2;

    EffectController() = delete;

    // False, changing nothing, for a null layer.
    static bool init(eng::Node* layer);
    static void reset();
    // Null for an unknown kind, a failed creation or no layer.
    static Effect* spawnEffect(int kind, const eng::Vec2& point, const eng::Vec2& direction);
    // Speed lines go back to their pool, reset; anything else is destroyed.
    static void erase(int index);
    static void clear();
};
