/*
 * Looks up the battle in place through BattleState, with noBattle standing in for null so that
 * callers can use the result unchecked, and gives the default sound, explosion and pickup answers
 * by forwarding to their services.
 */
#include "Controller/Battle.h"

#include "Controller/BattleState.h"
#include "Controller/DropController.h"
#include "Controller/EffectManager.h"
#include "Systems/AudioHelper.h"

Battle& Battle::running()
{
    BattleState& state = BattleState::current();
    return state.battle != nullptr ? *state.battle : state.noBattle;
}

void Battle::setRunning(Battle* battle) { BattleState::current().battle = battle; }

// Compares the stored pointer itself, so null matches when no battle is in place, even though
// running() then returns noBattle.
bool Battle::isRunning(const Battle* battle) { return BattleState::current().battle == battle; }

void Battle::playSound(const std::string& file) { AudioHelper::getInstance()->playSound(file); }

eng::Node* Battle::createExplosion(const eng::Vec2& position) { return EffectManager::createExplosion(position); }

eng::Node* Battle::createBigExplosion(const eng::Vec2& position) { return EffectManager::createBigExplosion(position); }

eng::Node* Battle::createBulletExplosion(const eng::Vec2& position)
{
    return EffectManager::createBulletExplosion(position);
}

void Battle::spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    DropController::spawnDrop(kind, point, direction);
}
