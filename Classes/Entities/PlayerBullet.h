#pragma once

#include "Entities/Bullet.h"

#include <array>

// The tank's plain shot.
class PlayerBullet : public Bullet {
public:
    // Damage of one hit by tank type 1..3.
    static constexpr std::array<float, 3> kDamageByTank = ProjectileRows::kPlayerBullet.damageByTank;

    static eng::Ptr<PlayerBullet> create();
    bool init() override;
};
