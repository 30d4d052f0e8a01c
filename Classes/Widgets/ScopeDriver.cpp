/*
 * Turns the set of held keys into a displacement per frame, with _speed carried from one step call
 * to the next to make the ramp.
 */
#include "Widgets/ScopeDriver.h"

#include <algorithm>

void ScopeDriver::setHeld(Direction direction, bool held) { _held[static_cast<std::size_t>(direction)] = held; }

void ScopeDriver::releaseAll()
{
    _held.fill(false);
    _speed = 0.0f;
}

eng::Vec2 ScopeDriver::heldDirection() const
{
    const auto held = [this](Direction d) { return _held[static_cast<std::size_t>(d)] ? 1.0f : 0.0f; };
    const eng::Vec2 d{held(Direction::Right) - held(Direction::Left), held(Direction::Up) - held(Direction::Down)};
    const float length = d.length();
    // Right and Up together give (0.707, 0.707); with no net direction the division by zero is
    // avoided.
    return length > 0.0f ? eng::Vec2{d.x / length, d.y / length} : eng::Vec2{};
}

eng::Vec2 ScopeDriver::step(float dt)
{
    const eng::Vec2 direction = heldDirection();
    if ((direction.x == 0.0f && direction.y == 0.0f) || !(dt > 0.0f)) {
        // Letting go stops at once: the scope is an aim, it does not drift.
        if (direction.x == 0.0f && direction.y == 0.0f) {
            _speed = 0.0f;
        }
        return {};
    }
    // With dt 0.05 the speed rises by 140, so the first step moves 7 points and the third runs at
    // the full 420.
    _speed = std::min(kSpeed, _speed + kSpeed * dt / kRampSeconds);
    return {direction.x * _speed * dt, direction.y * _speed * dt};
}
