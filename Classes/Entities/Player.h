#pragma once

#include "Entities/GameEntity.h"

#include "engine/events/EventListenerTouchOneByOne.h"

#include <functional>
#include <vector>

class Bullet;

namespace eng {
class Event;
class Touch;
} // namespace eng

// The player's tank: drives along the ground towards the scope, turns its three guns
// towards it and fires by itself, a volley by type and level every 0.12 s and, at
// level 3, two homing missiles every 2 s. In display mode (the garage) it aims straight
// up, stays put and keeps firing.
class Player : public GameEntity {
public:
    // The three guns a shot can leave from.
    enum class Gun { Centre,
                     Left,
                     Right };
    // One bullet of a volley: its gun, bullet code, degrees off the gun, drawn scale, and
    // how often it comes (1: every volley, 2: every second one).
    struct Shot {
        Gun gun;
        int code;
        float angle;
        float scale = 1.0f;
        int every = 1;
    };
    // The side guns point this many degrees off the centre gun.
    static constexpr float kSideGunAngle = 25.0f;

    // Declared for the roll of an older driving model; nothing reads them.
    static constexpr float rollReturnThreshold = 1.02f;
    static constexpr float maxRoll = 75.0f;
    static constexpr float returnSpeed = 10.0f;
    static constexpr float rollSpeed = 1.5f;

    // Null when the body picture of the saved tank type is missing.
    static eng::Ptr<Player> create();
    ~Player() override;
    bool init() override;

    // The current tank: the one most recently initialised or set back by the battle
    // (BattleState's tank.current). The volley counter of tank 3 is tank.delta there.
    static Player* getInstance();
    static void setInstance(Player* player);

    // The bullets a tank of this type and level fires in a round of volleys; empty
    // outside 1..3. Read-only: what the tank fires is decided in shoot().
    static std::vector<Shot> volleyShots(int tankType, int tankLevel);
    // Where a gun's shots start from, off the tank's position, before the gun's length.
    static eng::Vec2 gunOffset(Gun gun);

    void die() override;
    void update(float dt) override;
    void onEnter() override;

    // Full hit points for the tank type and level of the saved record, no shield,
    // empty power gauge.
    void reset();
    // Builds the body, guns, armour and shield, then dresses them for type and level.
    // False when the body picture is missing.
    bool setupModel();
    // Pictures for the current type and level; restarts the firing timers.
    void refreshPlayerState();
    // One volley.
    using GameEntity::shoot;
    void shoot(float dt);
    // Two homing missiles.
    void shootMissile(float dt);
    // Fires one bullet of `code` from a gun's muzzle, `angle` degrees off the gun.
    Bullet* createBullet(Gun gun, int code, const eng::Vec2& offset, float angle);
    // Cancels both firing timers.
    void stop();
    void addPower(float amount);
    void addGold(float amount);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    virtual float getProtectTime() const { return _protectTime; }
    virtual void setProtectTime(float seconds) { _protectTime = seconds; }
    virtual float getRotateVelocity() const { return _rotateVelocity; }
    virtual void setRotateVelocity(float velocity) { _rotateVelocity = velocity; }
    virtual float getMoveVelocity() const { return _moveVelocity; }
    virtual void setMoveVelocity(float velocity) { _moveVelocity = velocity; }
    virtual eng::Node* getScope() const { return _scope; }
    virtual void setScope(eng::Node* scope) { _scope = scope; }
    virtual eng::Sprite* getProtect() const { return _protect.get(); }
    virtual void setProtect(eng::Sprite* protect) { _protect = protect; }
    virtual int getTankType() const { return _tankType; }
    virtual void setTankType(int tankType) { _tankType = tankType; }
    virtual int getTankLevel() const { return _tankLevel; }
    virtual void setTankLevel(int tankLevel) { _tankLevel = tankLevel; }
    virtual float getPower() const { return _power; }
    virtual void setPower(float power) { _power = power; }
    virtual float getMaxPower() const { return _maxPower; }
    virtual void setMaxPower(float maxPower) { _maxPower = maxPower; }
    virtual bool getDisplayMode() const { return _displayMode; }
    virtual void setDisplayMode(bool on);
    // True when the shield absorbed the hit or the hit killed the tank.
    virtual bool hurt(float damage);
    // How long a hit that took hit points tints the tank; a hit inside that time adds none.
    static constexpr float kHitTintSeconds = 0.1f;
    bool isHitTinted() const { return _hitTintLeft > 0.0f; }

    eng::Sprite* getGun(Gun gun) const;
    eng::Sprite* getArmor() const { return _armor.get(); }
    bool hasTouchListener() const { return _touchListener != nullptr; }

private:
    void aimGunsAtTouch(const eng::Vec2& location);
    void startTimers();
    void removeTouchListener();
    bool bossIsDead() const;
    void countBar(eng::Node* bar, float from, float to, float max, float delay) const;
    void tintHit();
    void fadeHitTint(float dt);

    eng::Ptr<eng::Sprite> _centreGun;
    eng::Ptr<eng::Sprite> _leftGun;
    eng::Ptr<eng::Sprite> _rightGun;
    eng::Ptr<eng::Sprite> _armor;
    float _protectTime = 0.0f;
    float _hitTintLeft = 0.0f;
    float _rotateVelocity = 0.0f;
    float _moveVelocity = 0.0f;
    // The battle owns the scope.
    eng::Node* _scope = nullptr;
    eng::Ptr<eng::Sprite> _protect;
    int _tankType = 0;
    int _tankLevel = 0;
    float _power = 0.0f;
    float _maxPower = 0.0f;
    bool _displayMode = false;
    // Which take of the shot's sound plays next: they go in turn, not by the battle's dice.
    unsigned _shotTake = 0;
    eng::Ptr<eng::EventListenerTouchOneByOne> _touchListener;
    // Timers asked for before the tank was on stage; they start when it enters.
    bool _timersPending = false;
};
