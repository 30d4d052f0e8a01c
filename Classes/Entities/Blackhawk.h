#pragma once

#include "Entities/Enemy.h"

// Drops a missile straight down; holds fire during the rush.
class Blackhawk : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;

    // Null when its picture is missing.
    static eng::Ptr<Blackhawk> create();
    bool init() override;
    void reset() override;
    void start() override;
    void stop() override;
    void shoot(float dt) override;
};
