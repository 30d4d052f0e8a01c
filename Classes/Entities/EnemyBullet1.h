#pragma once

#include "Entities/Bullet.h"

// Aimed shot of the light aircraft.
class EnemyBullet1 : public Bullet {
public:
    static eng::Ptr<EnemyBullet1> create();
    bool init() override;
};
