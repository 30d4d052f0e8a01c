#pragma once

#include "Entities/Bullet.h"

// One shot of the fire-rain skill: large, fast, and it flies on through what it hits.
class Skill2Bullet : public Bullet {
public:
    static eng::Ptr<Skill2Bullet> create();
    bool init() override;
    // Falls, and once its lower edge is down where the tank drives it is drawn see-through,
    // as the explosions there are, so the tank stays in sight under the rain.
    void update(float dt) override;
};
