/*
 * Forwards each call to a replaceable std::function when one is set, and otherwise to a default:
 * the audio or effect service for sounds and explosions, nothing or a neutral answer for the rest.
 * All functions read the single Hooks object behind hooks() at the moment of the call, so a newly
 * assigned hook counts from the next call on.
 */
#include "Controller/BattleHooks.h"

#include "Systems/AudioHelper.h"
#include "Systems/EffectManager.h"

namespace BattleHooks {

Hooks& hooks()
{
    static Hooks s_hooks;
    return s_hooks;
}

void resetHooks() { hooks() = Hooks{}; }

void playSound(const std::string& file)
{
    if (hooks().playSound) {
        hooks().playSound(file);
    } else {
        AudioHelper::getInstance()->playSound(file);
    }
}

namespace {

// A hook replaces the service completely: if it returns null, that null goes to the caller and the
// service is not tried.
eng::Node* callExplosion(const ExplosionHook& hook, const eng::Vec2& position,
                         Explosion* (*service)(const eng::Vec2&))
{
    return hook ? hook(position) : service(position);
}

} // namespace

eng::Node* createExplosion(const eng::Vec2& position)
{
    return callExplosion(hooks().createExplosion, position, &EffectManager::createExplosion);
}

eng::Node* createBigExplosion(const eng::Vec2& position)
{
    return callExplosion(hooks().createBigExplosion, position, &EffectManager::createBigExplosion);
}

eng::Node* createBulletExplosion(const eng::Vec2& position)
{
    return callExplosion(hooks().createBulletExplosion, position, &EffectManager::createBulletExplosion);
}

void checkIsComb()
{
    if (hooks().checkIsComb) {
        hooks().checkIsComb();
    }
}

void countKill(int kind)
{
    // Runs whether or not a killed hook is set.
    checkIsComb();
    if (hooks().killed) {
        hooks().killed(kind);
    }
}

bool isRushing() { return hooks().isRushing ? hooks().isRushing() : false; }

float rushTime() { return hooks().rushTime ? hooks().rushTime() : 0.0f; }

bool isGameOver() { return hooks().isGameOver ? hooks().isGameOver() : false; }

} // namespace BattleHooks
