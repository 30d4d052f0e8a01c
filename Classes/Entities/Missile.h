#pragma once

#include "Entities/Bullet.h"

// The homing flight shared by the three guided missiles: it starts still, speeds up by
// `acceleration` every second (the speed is a distance per update) and turns towards its
// target at most `turnLimit` degrees per second. The target is held strongly; once it is
// seen dead or taken out of the battle an enemy is lost for good, so the missile never
// follows an object that has gone (or come back as a new enemy from a pool). The tank is
// no pooled object: a missile after it takes it again once it lives after a relive.
struct Homing {
    enum class Loss { ForGood,
                      UntilAlive };

    static constexpr float kTurnLimit = 180.0f;
    // A target further than this off the missile's straight-up line is given up.
    static constexpr float kGiveUpAngle = 70.0f;

    GameEntity* target() const { return _target.get(); }
    void setTarget(GameEntity* target, Loss loss = Loss::ForGood);
    // Whether the held target may still be followed; marks a dead or removed one lost.
    bool followable();
    // One update of `self`; `mayTurn` is false when the battle forbids turning.
    void step(eng::Node& self, eng::Vec2& vector, float dt, bool mayTurn);
    void reset();

    float acceleration = 0.0f;
    float turnLimit = kTurnLimit;
    float speed = 0.0f;

private:
    eng::Ptr<GameEntity> _target;
    bool _lost = false;
    Loss _loss = Loss::ForGood;
};

// A flame trail behind a missile; nothing when its definition cannot be read.
void addMissileFlare(eng::Node& missile);

// The tank's own missile: homes on a random enemy.
class Missile : public Bullet {
public:
    static eng::Ptr<Missile> create();
    bool init() override;
    void update(float dt) override;
    void reset() override;

    virtual GameEntity* getTarget() const { return _homing.target(); }
    virtual void setTarget(GameEntity* target) { _homing.setTarget(target); }

    float getSpeed() const { return _homing.speed; }
    float getAcceleration() const { return _homing.acceleration; }

    // A random entry of the enemy list, or null when there is none.
    static GameEntity* pickEnemy();
    // Player missiles turn only while a battle runs and its boss is not dead.
    static bool battleLetsTurn();

protected:
    Homing _homing;
};
