#pragma once

#include "Entities/Enemy.h"

// Fires two or three aimed shots in a row; holds fire during the rush.
// Its numbers are the base enemy's.
class Fodder : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;

    // Null when its picture is missing.
    static eng::Ptr<Fodder> create();
    bool init() override;
    void start() override;
    void stop() override;
    void shoot(float dt) override;
};
