#pragma once

#include "Entities/Bullet.h"

// Straight-down shot of the helicopter.
class EnemyBullet2 : public Bullet {
public:
    static eng::Ptr<EnemyBullet2> create();
    bool init() override;
};
