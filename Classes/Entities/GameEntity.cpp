/*
 * Holds the damage, movement and contact rules of battle objects. A lethal hurt calls the virtual
 * die, and calls it again on later hits, so die overrides must tolerate repeats.
 */
#include "Entities/GameEntity.h"

#include "engine/base/StableMath.h"

#include <cmath>
#include <numbers>

bool GameEntity::hurt(float damage)
{
    _hp -= damage;
    if (_hp <= 0.0f) {
        die();
        return true;
    }
    return false;
}

void GameEntity::forward(float distance)
{
    // Sine and cosine are recomputed only when the rotation has changed; 90 degrees gives (1, 0),
    // a step to the right.
    if (!_headingValid || !eng::math::sameNumber(getRotation(), _headingRotation)) {
        _headingValid = true;
        _headingRotation = getRotation();
        const double r = static_cast<double>(_headingRotation) * std::numbers::pi / 180.0;
        _heading = eng::Vec2(static_cast<float>(eng::math::sin(r)), static_cast<float>(eng::math::cos(r)));
    }
    const eng::Vec2 step(_heading.x * distance, _heading.y * distance);
    setPosition(getPosition() + step);
}

void GameEntity::forward(float distance, float /*turn*/) { forward(distance); }

void GameEntity::reset()
{
    _alive = true;
    _destroyed = false;
}

bool GameEntity::touches(const GameEntity& other) const
{
    return getPosition().distance(other.getPosition()) < radius + other.radius;
}
