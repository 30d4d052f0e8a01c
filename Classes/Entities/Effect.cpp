/*
 * Drifts a decoration by its vector each frame; reset leaves it still, and setMoveVelocity must
 * precede setVector.
 */
#include "Entities/Effect.h"

namespace {

constexpr float kMoveVelocity = 800.0f;

} // namespace

bool Effect::init()
{
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}

void Effect::reset()
{
    GameEntity::reset();
    _vector = {};
    _moveVelocity = kMoveVelocity;
}

void Effect::update(float dt) { setPosition(getPosition() + _vector * dt); }
