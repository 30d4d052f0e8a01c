#pragma once

#include "engine/base/Vec2.h"

#include <array>

// Moves the scope from held direction keys: a steady speed reached after a short
// acceleration, diagonals no faster than straight lines, opposite keys cancelling.
class ScopeDriver {
public:
    enum class Direction { Left,
                           Right,
                           Up,
                           Down };

    // Design points a second at full speed, and the time to reach it from standing.
    static constexpr float kSpeed = 420.0f;
    static constexpr float kRampSeconds = 0.15f;

    void setHeld(Direction direction, bool held);
    void releaseAll();
    // How far the scope moves in the next `dt` seconds.
    eng::Vec2 step(float dt);
    bool isMoving() const { return _speed > 0.0f; }

private:
    eng::Vec2 heldDirection() const;

    std::array<bool, 4> _held{};
    float _speed = 0.0f;
};
