#pragma once

#include "Entities/Bullet.h"

// A boss's small round shot.
class BossBullet2 : public Bullet {
public:
    static eng::Ptr<BossBullet2> create();
    bool init() override;
};
