#pragma once

#include "Entities/Player.h"

#include "engine/base/Rect.h"

// The battle's one movement and collision pass: moves every effect, pickup, bullet and
// enemy the controllers hold, applies hits and removes what is finished.
class GameController {
public:
    // Effects and player bullets stay alive inside it.
    static constexpr eng::Rect kPlayArea{-200.0f, -200.0f, 1200.0f, 880.0f};
    // Above the ground line (the tank's line, y = 64).
    static constexpr eng::Rect kAboveGround{-200.0f, 64.0f, 1200.0f, 680.0f};
    // Ordinary enemies stay alive inside it.
    static constexpr eng::Rect kEnemyArea{-200.0f, 64.0f, 1200.0f, 680.0f};

    static constexpr int kFireRainType = 106;
    static constexpr int kThunderType = 107;
    static constexpr int kCreeperType = 1007;

    GameController() = delete;

    // One frame: dt in seconds; `tank` may be null (nothing then touches a tank).
    // Player bullets meet only the enemies and shells a grid puts near them, unless
    // BattleState's collision.broadPhase is off: then every pair is tested. Both give the
    // same hits in the same order (a test compares them).
    static void update(float dt, Player* tank);

    // What an enemy body ramming the tank costs it: 5 x (stage + 1).
    static float collisionDamage();

private:
    static void updateEffects(float dt);
    static void updateDrops(float dt, Player* tank);
    static void updatePlayerBullets(float dt);
    static void updateEnemyBullets(float dt, Player* tank);
    static void updateEnemies(float dt, Player* tank);
};
