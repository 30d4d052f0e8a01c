#pragma once

#include "Entities/GameEntity.h"

// Base of every hostile aircraft and of the bosses. This holds what the controllers and
// the collision pass rely on (pooling, timers, flight along the facing, taking hits and
// the death flags); the kinds add their pictures and attacks.
class Enemy : public GameEntity {
public:
    using GameEntity::shoot;
    using GameEntity::update;

    bool init() override;
    void die() override;

    virtual void reset();
    // Cancels and starts the kind's attack timer; the base has none.
    virtual void stop() {}
    virtual void start() {}
    virtual void move(float distance, float turn) { forward(distance, turn); }
    virtual void shoot(float /*dt*/) {}
    // True when the hit killed it.
    virtual bool hurt(float damage) { return GameEntity::hurt(damage); }
    // One step of its own flight; `tank` is the player's tank.
    virtual void update(float dt, eng::Node* tank);
    virtual int getDirectMode() const { return _directMode; }
    // 1: enters from the left, 2: from the right (mirrored, flying the other way).
    virtual void setDirectMode(int mode);
    virtual int getMoveMode() const { return _moveMode; }
    virtual void setMoveMode(int mode) { _moveMode = mode; }
    virtual float getEnemyMoveDist() const { return _enemyMoveDist; }
    virtual void setEnemyMoveDist(float distance) { _enemyMoveDist = distance; }
    virtual GameEntity* getTarget() const { return _target; }
    virtual void setTarget(GameEntity* target) { _target = target; }

protected:
    int _directMode = 0;
    int _moveMode = 0;
    float _enemyMoveDist = 0.0f;
    GameEntity* _target = nullptr;
    int _explosionsOnDeath = 0;
};
