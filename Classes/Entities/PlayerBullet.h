#pragma once

#include "Entities/Bullet.h"

#include <array>

// The tank's plain shot.
class PlayerBullet : public Bullet {
public:
    // Damage of one hit by tank type 1..3.
    static constexpr std::array<float, 3> kDamageByTank{50.0f, 150.0f, 250.0f};

    static eng::Ptr<PlayerBullet> create();
    bool init() override;
};
