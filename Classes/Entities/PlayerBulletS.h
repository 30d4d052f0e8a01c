#pragma once

#include "Entities/Bullet.h"

// The tank's heavy, animated shot. Its radius is 0: it hits only when its centre is inside the target.
class PlayerBulletS : public Bullet {
public:
    static eng::Ptr<PlayerBulletS> create();
    bool init() override;
};
