#pragma once

#include "Entities/Missile.h"

// A missile of the bullets skill: like the tank's own, at a fixed strength.
class Skill1Bullet : public Bullet {
public:
    static eng::Ptr<Skill1Bullet> create();
    bool init() override;
    void update(float dt) override;
    void reset() override;

    virtual GameEntity* getTarget() const { return _homing.target(); }
    virtual void setTarget(GameEntity* target) { _homing.setTarget(target); }

    float getSpeed() const { return _homing.speed; }

protected:
    Homing _homing;
};
