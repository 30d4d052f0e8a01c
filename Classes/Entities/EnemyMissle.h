#pragma once

#include "Entities/Bullet.h"

// Falling missile of the bomber; the tank's bullets can shoot it down.
class EnemyMissle : public Bullet {
public:
    static eng::Ptr<EnemyMissle> create();
    bool init() override;
};
