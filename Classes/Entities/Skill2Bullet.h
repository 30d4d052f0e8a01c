#pragma once

#include "Entities/Bullet.h"

// One shot of the fire-rain skill: large, fast, and it flies on through what it hits.
class Skill2Bullet : public Bullet {
public:
    static eng::Ptr<Skill2Bullet> create();
    bool init() override;
};
