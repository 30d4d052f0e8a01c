/*
 * Declares a boss that passes one shared profile through the common life cycle and adds shootBomb
 * as a second attack.
 */
#pragma once

#include "Entities/Boss.h"

// The boss of every map's level 1.
class Boss1 : public Boss {
public:
    using Boss::shoot;

    static const BossProfile kProfile;

    static eng::Ptr<Boss1> create();
    bool init() override;
    void reset() override;
    void die() override;
    void realDie() override;
    void shoot(float dt) override;
    void shootBomb(float dt);
};
