#pragma once

#include "engine/base/Vec2.h"

#include <functional>


// What bosses and guided projectiles ask of the running battle scene: whether there is
// one, its game-over and boss-dead flags, and the two calls that end a boss fight. Each
// goes to the running GameScene (or answers "no battle") unless a hook is set; tests set
// recorders. Coins go to the drop controller unless a hook is set.
namespace BattleLink {

struct Hooks {
    std::function<bool()> hasScene;
    std::function<bool()> isGameOver;
    std::function<bool()> isBossDead;
    std::function<void()> bossDead;
    std::function<void(bool win)> gameOver;
    std::function<void(int kind, const eng::Vec2& point, const eng::Vec2& direction)> spawnDrop;
};

Hooks& hooks();
void resetHooks();

bool hasScene();
bool isGameOver();
bool isBossDead();
void bossDead();
void gameOver(bool win);
void spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction);

} // namespace BattleLink
