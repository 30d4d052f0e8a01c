#pragma once

#include "Entities/Bullet.h"

// A boss's second heavy shell; can be shot down.
class BossMissile2 : public Bullet {
public:
    static eng::Ptr<BossMissile2> create();
    bool init() override;
};
