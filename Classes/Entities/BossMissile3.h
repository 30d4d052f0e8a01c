#pragma once

#include "Entities/Missile.h"

// The guided missile some bosses fire: homes on the current tank and can be shot down.
class BossMissile3 : public Bullet {
public:
    static eng::Ptr<BossMissile3> create();
    bool init() override;
    void update(float dt) override;
    void reset() override;

    virtual GameEntity* getTarget() const { return _homing.target(); }
    virtual void setTarget(GameEntity* target) { _homing.setTarget(target); }

    float getSpeed() const { return _homing.speed; }

protected:
    Homing _homing;
};
