/*
 * Declares a boss whose lifecycle overrides feed two static tables to the lightning-boss base,
 * leaving the two firing patterns as its own code.
 */
#pragma once

#include "Entities/LightningBoss.h"

// The lightning boss of every map's level 4.
class Boss4 : public LightningBoss {
public:
    using Boss::shoot;

    static const BossProfile kProfile;
    static const LightningLook kLook;

    static eng::Ptr<Boss4> create();
    bool init() override;
    void reset() override;
    void die() override;
    void realDie() override;
    void shoot(float dt) override;
    void shootBomb(float dt) override;
};
