#pragma once

#include "engine/base/Node.h"

// The battle's calls into the tank that the tank may not offer yet: each does what the
// tank offers and nothing otherwise, so the battle runs with a tank of any completeness.
namespace TankSetup {

template <typename Tank>
void setDisplayMode(Tank& tank, bool display)
{
    if constexpr (requires { tank.setDisplayMode(display); }) {
        tank.setDisplayMode(display);
    }
}

template <typename Tank>
void refreshPlayerState(Tank& tank)
{
    if constexpr (requires { tank.refreshPlayerState(); }) {
        tank.refreshPlayerState();
    } else if constexpr (requires { tank.reset(); }) {
        tank.reset();
    }
}

template <typename Tank, typename Scope>
void setScope(Tank& tank, Scope* scope)
{
    if constexpr (requires { tank.setScope(scope); }) {
        tank.setScope(scope);
    }
}

// Power x 100 / maximum power, or 0 when the tank has no power gauge.
template <typename Tank>
float powerPercent(const Tank& tank)
{
    if constexpr (requires { tank.getPower(); tank.getMaxPower(); }) {
        const float maxPower = static_cast<float>(tank.getMaxPower());
        return maxPower > 0.0f ? static_cast<float>(tank.getPower()) * 100.0f / maxPower : 0.0f;
    } else {
        return 0.0f;
    }
}

template <typename Tank>
float hpPercent(const Tank& tank)
{
    const float maxHp = tank.getMaxHp();
    return maxHp > 0.0f ? tank.getHp() * 100.0f / maxHp : 0.0f;
}

} // namespace TankSetup
