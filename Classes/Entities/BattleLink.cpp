#include "Entities/BattleLink.h"

#include "Controller/DropController.h"

namespace BattleLink {

Hooks& hooks()
{
    static Hooks s_hooks;
    return s_hooks;
}

void resetHooks() { hooks() = Hooks{}; }

namespace {

bool ask(const std::function<bool()>& hook) { return hook ? hook() : false; }

} // namespace

bool hasScene() { return ask(hooks().hasScene); }
bool isGameOver() { return ask(hooks().isGameOver); }
bool isBossDead() { return ask(hooks().isBossDead); }

void bossDead()
{
    if (hooks().bossDead) {
        hooks().bossDead();
    }
}

void gameOver(bool win)
{
    if (hooks().gameOver) {
        hooks().gameOver(win);
    }
}

void spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (hooks().spawnDrop) {
        hooks().spawnDrop(kind, point, direction);
    } else {
        DropController::spawnDrop(kind, point, direction);
    }
}

} // namespace BattleLink
