#pragma once

#include "Entities/Bullet.h"

#include <array>

// The tank's medium shot.
class PlayerBulletM : public Bullet {
public:
    // Damage of one hit by tank type 1..3.
    static constexpr std::array<float, 3> kDamageByTank{100.0f, 200.0f, 300.0f};

    static eng::Ptr<PlayerBulletM> create();
    bool init() override;
};
