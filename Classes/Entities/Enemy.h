#pragma once

#include "Entities/AircraftProfile.h"
#include "Entities/GameEntity.h"
#include "Entities/HitFlash.h"

// Base of every hostile aircraft and of the bosses: pooling, the "attack" timer of the
// kinds, flight along the facing, taking hits, and death with its drops and explosions.
// Pictures face up while the node faces left: the node is turned -90 and the sprite +90.
class Enemy : public GameEntity {
public:
    using GameEntity::shoot;
    using GameEntity::update;

    bool init() override;
    // Stops attacking, drops gold (and power outside the rush) and bursts.
    void die() override;

    // Back to a fresh enemy of the stage: alive, numbers set, attack timer restarted.
    virtual void reset();
    // Cancels and starts the kind's attack timer; the base has none.
    virtual void stop() {}
    virtual void start() {}
    virtual void move(float distance, float turn) { forward(distance, turn); }
    virtual void shoot(float /*dt*/) {}
    // Flashes red, then takes the damage; true when the hit killed it.
    virtual bool hurt(float damage);
    // One step of its own flight; `tank` is the player's tank.
    virtual void update(float dt, eng::Node* tank);
    virtual float getTurnRate() const { return _turnRate; }
    // Also switches to move mode 2.
    virtual void setTurnRate(float rate);
    virtual int getDirectMode() const { return _directMode; }
    // 1: enters from the left, 2: from the right (mirrored, flying the other way).
    virtual void setDirectMode(int mode);
    virtual int getMoveMode() const { return _moveMode; }
    virtual void setMoveMode(int mode) { _moveMode = mode; }
    virtual float getAttackFreq() const { return _attackFreq; }
    virtual void setAttackFreq(float frequency) { _attackFreq = frequency; }
    virtual float getEnemyMoveDist() const { return _enemyMoveDist; }
    virtual void setEnemyMoveDist(float distance) { _enemyMoveDist = distance; }
    virtual GameEntity* getTarget() const { return _target; }
    virtual void setTarget(GameEntity* target) { _target = target; }

    int getExplosionsOnDeath() const { return _explosionsOnDeath; }

    static constexpr const char* kAttackKey = "attack";

protected:
    // s / 2 in whole numbers, the factor of every plain kind's hit points.
    static int stageHalf();
    // Full hit points and maximum, times the difficulty's factor.
    void setFullHp(float hp);
    // The picture from the language folder, turned upright, and the node turned to face
    // left; false when the picture is missing.
    bool initPicture(const std::string& file);
    // The "emission" trail textured with "missileSmoke.png", behind the picture at
    // `offset`; emitted smoke follows the aircraft. Nothing when the definition is missing.
    void addSmokeTrail(const eng::Vec2& offset);
    // A plain aircraft from its row: Enemy::init with the picture (and smoke trail); the
    // reset's kind, hit points, size, path and explosions; the first attack interval.
    bool initAircraft(const AircraftProfile& profile);
    void resetAircraft(const AircraftProfile& profile);
    void startAttacks(const AircraftProfile& profile);
    // The kind's attack timer: shoot every `interval` seconds, for ever.
    void scheduleAttack(float interval);
    void cancelAttack();
    // No attack while the battle is lost or the target is gone (or dead); `rushToo`
    // also holds fire during the rush.
    bool mayAttack(bool rushToo) const;
    // The aim from this enemy to the target: direction (cos a, sin a) of
    // a = atan2(d.y, d.x) with d = position - target, and the bullet rotation.
    struct Aim {
        eng::Vec2 direction;
        float rotation = 0.0f;
    };
    Aim aimAtTarget() const;
    void fire(int kind, const eng::Vec2& at, const eng::Vec2& direction, float rotation) const;
    // A point within +/-20 of the position, as the drops are scattered.
    eng::Vec2 dropPoint();
    void dropPickups(int kind, int count);

    float _turnRate = 0.0f;
    int _directMode = 0;
    int _moveMode = 0;
    float _attackFreq = 0.0f;
    float _enemyMoveDist = 0.0f;
    GameEntity* _target = nullptr;
    int _explosionsOnDeath = 0;
    HitFlash _hitFlash;
};
