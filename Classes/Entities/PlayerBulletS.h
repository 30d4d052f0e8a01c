#pragma once

#include "Entities/Bullet.h"

#include <array>

// The tank's heavy, animated shot. Its radius is 0: it hits only when its centre is inside the target.
class PlayerBulletS : public Bullet {
public:
    // Damage of one hit by tank type 1..3.
    static constexpr std::array<float, 3> kDamageByTank = ProjectileRows::kPlayerBulletS.damageByTank;

    static eng::Ptr<PlayerBulletS> create();
    bool init() override;
};
