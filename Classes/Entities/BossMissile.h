#pragma once

#include "Entities/Bullet.h"

// A boss's heavy shell; can be shot down.
class BossMissile : public Bullet {
public:
    static eng::Ptr<BossMissile> create();
    bool init() override;
};
