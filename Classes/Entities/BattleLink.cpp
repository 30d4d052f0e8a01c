/*
 * Answers each request from a hook when one is set, and otherwise from the running GameScene or,
 * for coins, the DropController. The hook table is consulted on every call, so setting or
 * resetting a hook takes effect at once. With neither hook nor scene, the queries return false and
 * the two ending calls do nothing.
 */
#include "Entities/BattleLink.h"

#include "Controller/DropController.h"
#include "Screens/GameScene.h"

namespace BattleLink {

Hooks& hooks()
{
    // Built on the first call, so the table is ready even for code that runs during static
    // initialisation.
    static Hooks s_hooks;
    return s_hooks;
}

void resetHooks() { hooks() = Hooks{}; }

bool hasScene() { return hooks().hasScene ? hooks().hasScene() : GameScene::getInstance() != nullptr; }

bool isGameOver()
{
    if (hooks().isGameOver) {
        return hooks().isGameOver();
    }
    const GameScene* scene = GameScene::getInstance();
    return scene != nullptr && scene->isGameOver;
}

bool isBossDead()
{
    if (hooks().isBossDead) {
        return hooks().isBossDead();
    }
    const GameScene* scene = GameScene::getInstance();
    return scene != nullptr && scene->isBossDead;
}

void bossDead()
{
    if (hooks().bossDead) {
        hooks().bossDead();
    } else if (GameScene* scene = GameScene::getInstance()) {
        scene->bossDead();
    }
}

void gameOver(bool win)
{
    if (hooks().gameOver) {
        hooks().gameOver(win);
    } else if (GameScene* scene = GameScene::getInstance()) {
        scene->gameOver(win);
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
