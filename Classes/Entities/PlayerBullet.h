#pragma once

#include "Entities/Bullet.h"

// The tank's plain shot.
class PlayerBullet : public Bullet {
public:
    static eng::Ptr<PlayerBullet> create();
    bool init() override;
};
