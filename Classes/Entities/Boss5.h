/*
 * Declares a boss that passes its two static tables to the lightning-boss base and supplies an
 * aimed attack and a randomly chosen fan.
 */
#pragma once

#include "Entities/LightningBoss.h"

// The lightning boss of every map's level 5.
class Boss5 : public LightningBoss {
public:
    using Boss::shoot;

    static const BossProfile kProfile;
    static const LightningLook kLook;

    static eng::Ptr<Boss5> create();
    bool init() override;
    void reset() override;
    void die() override;
    void realDie() override;
    void shoot(float dt) override;
    void shootBomb(float dt) override;
};
