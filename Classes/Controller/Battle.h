#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace eng {
class Node;
} // namespace eng

// What the battle objects and the controllers may ask and tell the running battle, and
// nothing more. The battle scene puts its answers in place while it runs (a test puts a
// recorder); without one, sounds, explosions and pickups go straight to their services,
// every flag is clear and the rest does nothing: the tank then behaves as in the garage.
class Battle {
public:
    virtual ~Battle() = default;

    // The battle in place, or the answers of no battle.
    static Battle& running();
    // Puts a battle in place; null takes it away.
    static void setRunning(Battle* battle);
    static bool isRunning(const Battle* battle);

    // Whether a battle scene is there at all, and whether it is the one on screen (not
    // waiting under the garage).
    virtual bool hasScene() const { return false; }
    virtual bool isShown() const { return false; }
    // The seconds played so far.
    virtual float playTime() const { return 0.0f; }

    virtual void playSound(const std::string& file);
    // Each returns the explosion shown, or null.
    virtual eng::Node* createExplosion(const eng::Vec2& position);
    virtual eng::Node* createBigExplosion(const eng::Vec2& position);
    virtual eng::Node* createBulletExplosion(const eng::Vec2& position);
    virtual void spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction);

    // An enemy of this kind was shot down: the combo, then the tasks.
    virtual void countKill(int /*kind*/) {}
    // Rush mode and the seconds of it left.
    virtual bool isRushing() const { return false; }
    virtual float rushTime() const { return 0.0f; }
    // Starts rush mode when the tank's gauge is full; false when it cannot start now.
    virtual bool startRushKill() { return false; }

    // The battle has been lost (or won and is closing).
    virtual bool isGameOver() const { return false; }
    // The tank died: the battle is lost and offers a relive on its next frame.
    virtual void setGameOver() {}
    // The boss fight: its end, and the battle's end with a win or a loss.
    virtual bool isBossDead() const { return false; }
    virtual void bossDead() {}
    virtual void gameOver(bool /*win*/) {}

    virtual void addGold(int /*amount*/) {}
    // The HUD's hit-point and power bars, or null.
    virtual eng::Node* hpBar() const { return nullptr; }
    // A hit took some of the tank's hit points (drawn and felt only).
    virtual void tankHit() {}
    virtual eng::Node* powerBar() const { return nullptr; }
};
