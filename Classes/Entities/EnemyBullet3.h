#pragma once

#include "Entities/Bullet.h"

// Aimed shot of the fast aircraft.
class EnemyBullet3 : public Bullet {
public:
    static eng::Ptr<EnemyBullet3> create();
    bool init() override;
};
