#pragma once

#include "Entities/Enemy.h"

// A slow aircraft dropping bullets straight down, rush or not.
class Helicopter : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;

    // Null when its picture is missing.
    static eng::Ptr<Helicopter> create();
    bool init() override;
    void reset() override;
    void start() override;
    void stop() override;
    void shoot(float dt) override;
};
