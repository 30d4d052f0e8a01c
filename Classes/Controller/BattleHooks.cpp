#include "Controller/BattleHooks.h"

#include "Systems/AudioHelper.h"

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

eng::Node* callExplosion(const ExplosionHook& hook, const eng::Vec2& position)
{
    return hook ? hook(position) : nullptr;
}

} // namespace

eng::Node* createExplosion(const eng::Vec2& position) { return callExplosion(hooks().createExplosion, position); }

eng::Node* createBigExplosion(const eng::Vec2& position)
{
    return callExplosion(hooks().createBigExplosion, position);
}

eng::Node* createBulletExplosion(const eng::Vec2& position)
{
    return callExplosion(hooks().createBulletExplosion, position);
}

void checkIsComb()
{
    if (hooks().checkIsComb) {
        hooks().checkIsComb();
    }
}

bool isRushing() { return hooks().isRushing ? hooks().isRushing() : false; }

float rushTime() { return hooks().rushTime ? hooks().rushTime() : 0.0f; }

} // namespace BattleHooks
