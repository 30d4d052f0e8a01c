#pragma once

#include "Entities/Enemy.h"

// Fires two aimed shots side by side; holds fire during the rush.
class Nighthawk : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;

    // Null when its picture is missing.
    static eng::Ptr<Nighthawk> create();
    bool init() override;
    void reset() override;
    void start() override;
    void stop() override;
    void shoot(float dt) override;
};
