#pragma once

#include "Entities/Bullet.h"

// The tank's medium shot.
class PlayerBulletM : public Bullet {
public:
    static eng::Ptr<PlayerBulletM> create();
    bool init() override;
};
