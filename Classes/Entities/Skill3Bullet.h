#pragma once

#include "Entities/Bullet.h"

// The thunder ball of the thunder skill: stays where it is spawned, grows for about
// five seconds, strikes every enemy within reach ten times a second and then removes
// itself (5.5 s in all).
class Skill3Bullet : public Bullet {
public:
    static constexpr float kLife = 5.5f;
    static constexpr float kStrikeInterval = 0.1f;

    static eng::Ptr<Skill3Bullet> create();
    bool init() override;

    virtual GameEntity* getTarget() const { return _target; }
    virtual void setTarget(GameEntity* target) { _target = target; }

    // One strike at every living enemy within reach.
    void attacked();

private:
    void runLife();

    // Nothing sets it; kept as the other guided kinds have one.
    GameEntity* _target = nullptr;
};
