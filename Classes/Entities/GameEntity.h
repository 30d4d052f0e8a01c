#pragma once

#include "engine/base/Node.h"
#include "engine/sprites/Sprite.h"

// Base of every battle object: hit points, the alive and destroyed flags, the collision
// radius, the kind code and the picture (a child sprite). Rotation r faces (sin r, cos r).
class GameEntity : public eng::Node {
public:
    virtual void die() {}
    virtual void shoot() {}
    virtual float getHp() const { return _hp; }
    virtual void setHp(float hp) { _hp = hp; }
    virtual float getMaxHp() const { return _maxHp; }
    virtual void setMaxHp(float maxHp) { _maxHp = maxHp; }

    // Takes the damage; true (after die()) when nothing is left.
    bool hurt(float damage);
    bool alive() const { return _alive; }
    // The death sequence is over and the object can be removed.
    bool destory() const { return _destroyed; }
    void forward(float distance);
    // The turn argument is ignored: entities move only along their facing.
    void forward(float distance, float turn);
    void move(float distance, float turn) { forward(distance, turn); }
    void reset();

    // Two entities touch when their distance is strictly less than the sum of their radii.
    bool touches(const GameEntity& other) const;

    float radius = 0.0f;
    int type = 0;
    eng::Ptr<eng::Sprite> sprite;

protected:
    float _hp = 0.0f;
    float _maxHp = 0.0f;
    bool _alive = false;
    bool _destroyed = false;

private:
    // The heading's sine and cosine, kept while the rotation stays (most things fly straight).
    bool _headingValid = false;
    float _headingRotation = 0.0f;
    eng::Vec2 _heading;
};
