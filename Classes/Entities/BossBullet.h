#pragma once

#include "Entities/Bullet.h"

// A boss's round shot.
class BossBullet : public Bullet {
public:
    static eng::Ptr<BossBullet> create();
    bool init() override;
};
