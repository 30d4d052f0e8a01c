#pragma once

#include "Entities/Enemy.h"

// A spinning aircraft that, once it attacks, dives at the tank: it turns towards it at a
// limited rate, ever faster, drifting sideways, until the tank is too far off below it.
class Creeper : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;

    // Move mode of the dive.
    static constexpr int kDiveMode = 3;

    // Null when its picture is missing.
    static eng::Ptr<Creeper> create();
    bool init() override;
    void reset() override;
    void start() override;
    void stop() override;
    // Starts (or keeps up) the dive; it needs no target to do so.
    void shoot(float dt) override;
    void update(float dt, eng::Node* tank) override;

    // The drift becomes `v` times the drift factor.
    void setVector(const eng::Vec2& v) { _vector = v * _factor; }
    const eng::Vec2& getVector() const { return _vector; }
    float getHeading() const { return _heading; }
    float getDiveSpeed() const { return _diveSpeed; }

private:
    float _factor = 0.0f;
    eng::Vec2 _vector;
    float _acceleration = 0.0f;
    // Degrees per second.
    float _turnLimit = 0.0f;
    // Distance per frame.
    float _diveSpeed = 0.0f;
    // Degrees clockwise from up.
    float _heading = 0.0f;
};
