#pragma once

#include "Entities/GameEntity.h"
#include "Entities/ProjectileRow.h"
#include "Entities/ShellRow.h"

#include <cstddef>
#include <string>

// Base of every projectile. A plain bullet flies in a straight line at the velocity it
// was given when spawned; the collision pass moves it and removes it.
class Bullet : public GameEntity {
public:
    static constexpr int kPlayerOwner = 1001;
    static constexpr int kEnemyOwner = 1002;

    static eng::Ptr<Bullet> create();
    bool init() override;
    void update(float dt) override;

    virtual void reset();
    virtual float getMoveVelocity() const { return _moveVelocity; }
    virtual void setMoveVelocity(float velocity) { _moveVelocity = velocity; }
    virtual float getDamage() const { return _damage; }
    virtual void setDamage(float damage) { _damage = damage; }
    virtual int getOwner() const { return _owner; }
    virtual void setOwner(int owner) { _owner = owner; }
    virtual bool getCanDestory() const { return _canDestory; }
    virtual void setCanDestory(bool canDestory) { _canDestory = canDestory; }

    // Velocity = direction x move velocity; a negative move velocity flies the other way.
    void setVector(const eng::Vec2& direction);
    const eng::Vec2& getVector() const { return _vector; }

    // Its index in its owner's list, kept by the controller so that removal during the
    // collision pass needs no search.
    std::size_t listSlot = 0;

protected:
    // What a plain kind sets up at initialisation.
    struct Look {
        std::string frame;
        float radius = 0.0f;
        float moveVelocity = 0.0f;
        float damage = 0.0f;
        bool canDestory = false;
        int type = 0;
        int owner = 0;
    };

    // Makes the picture and sets the fields; false when the frame does not exist.
    bool initLook(const Look& look);
    // Any other kind from its row: initLook with the row's numbers.
    bool initRow(const ProjectileRow& row);
    // An enemy's spinning shell from its row: initRow, then spin.
    bool initShell(const ShellRow& row);
    // Turns the bullet 720 degrees every 2 s, for ever.
    void spin();
    // Loops numbered frames on the picture.
    void loopFrames(const std::string& format, int first, int last, float delay);

    float _moveVelocity = 0.0f;
    float _damage = 0.0f;
    int _owner = 0;
    bool _canDestory = false;
    eng::Vec2 _vector;
};
