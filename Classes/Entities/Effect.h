#pragma once

#include "Entities/GameEntity.h"

// A battle decoration that drifts in a straight line at a constant velocity.
class Effect : public GameEntity {
public:
    bool init() override;
    void update(float dt) override;

    virtual void reset();
    virtual float getMoveVelocity() const { return _moveVelocity; }
    virtual void setMoveVelocity(float velocity) { _moveVelocity = velocity; }

    // Velocity = direction x move velocity.
    void setVector(const eng::Vec2& direction) { _vector = direction * _moveVelocity; }
    const eng::Vec2& getVector() const { return _vector; }

protected:
    eng::Vec2 _vector;
    float _moveVelocity = 0.0f;
};
