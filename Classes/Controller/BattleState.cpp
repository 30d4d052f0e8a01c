#include "Controller/BattleState.h"

#include "Entities/Bullet.h"
#include "Entities/Drop.h"
#include "Entities/Effect.h"
#include "Entities/Enemy.h"
#include "Entities/Explosion.h"

#include <utility>

BattleState::BattleState() = default;
BattleState::~BattleState() = default;
BattleState::BattleState(BattleState&&) noexcept = default;
BattleState& BattleState::operator=(BattleState&&) noexcept = default;

BattleState& BattleState::current()
{
    static BattleState s_state;
    return s_state;
}

void BattleState::resetToProcessStart()
{
    // What the old value held is released only once the fresh one is in place: a
    // destructor may look at the state.
    BattleState old = std::move(current());
    current() = BattleState{};
}
