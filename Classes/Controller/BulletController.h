#pragma once

#include "Entities/Bullet.h"

#include <vector>

// Makes every projectile and keeps the two lists the collision pass walks. Bullets are
// not pooled: each spawn makes a new one and removal releases it.
class BulletController {
public:
    static constexpr int kBulletZOrder = 9;

    BulletController() = delete;

    // False, changing nothing, for a null layer.
    static bool init(eng::Node* layer);
    static void reset();
    // Null for an unknown kind (108 included), a failed initialisation or no layer.
    static Bullet* spawnBullet(int kind, const eng::Vec2& point, const eng::Vec2& direction);
    // Detaches the bullet and drops it from its owner's list.
    static void erase(Bullet* bullet);
    static void erase(int index, int owner);
    static void clear();

    // While the collision pass runs, a removed bullet leaves an empty slot, so indices stay
    // put and removal is constant time; the lists are closed up when the pass ends.
    // Between passes the lists never hold an empty slot.
    static void beginPass();
    static void endPass();

private:
    static std::vector<eng::Ptr<Bullet>>& listOf(int owner);
};
