#pragma once

#include "Entities/Bullet.h"

#include <array>

// The tank's medium shot.
class PlayerBulletM : public Bullet {
public:
    // Damage of one hit by tank type 1..3.
    static constexpr std::array<float, 3> kDamageByTank = ProjectileRows::kPlayerBulletM.damageByTank;

    static eng::Ptr<PlayerBulletM> create();
    bool init() override;
};
