/*
 * Puts a battle into the state the boss tests start from and records what the battle reports back.
 * SetUp lays the lightning frames, the tank and the hooks over the plain battle fixture; the hooks
 * then write into the members at the bottom, which a test reads after acting on the boss. Setting
 * gameIsOver works the other way and feeds an answer into the battle.
 */
#pragma once

#include "tests/game/Entities/BattleFixture.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/EnemyController.h"
#include "Entities/Boss.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <string>
#include <vector>

namespace boss_test {

struct Coin {
    eng::Vec2 point;
    eng::Vec2 direction;
};

// A battle with the tank at (400, 64), the lightning pictures registered, no skeleton
// files (an empty resource root) and recorders on the scene's boss calls.
class BossFixture : public battle_test::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The armature data is a process-wide singleton, so it is dropped here and again in
        // TearDown to keep one test's skeletons out of the next.
        eng::ArmatureDataManager::destroyInstance();
        eng::FileUtils::getInstance()->setResourceRoot(writableDir().string());
        char name[64];
        for (int i = 1; i <= 4; ++i) {
            for (const char* format : {"lightning_warning_%d.png", "thunder_1_%d.png", "thunder_2_%d.png",
                                       "thunder_light_1_%d.png", "thunder_light_2_%d.png"}) {
                std::snprintf(name, sizeof(name), format, i);
                registerFrame(name);
            }
        }
        registerFrame("enmey_bullet_9.png");
        makeTank({400, 64});
        battle_test::HookedBattle::Hooks& hooks = battle.hooks;
        hooks.hasScene = [] { return true; };
        hooks.isGameOver = [this] { return gameIsOver; };
        // Derived from the recorder below, so the battle sees the boss as dead from the first
        // bossDead call on.
        hooks.isBossDead = [this] { return bossDeadCalls > 0; };
        hooks.bossDead = [this] { ++bossDeadCalls; };
        hooks.gameOver = [this](bool win) { wins.push_back(win); };
        hooks.spawnDrop = [this](int kind, const eng::Vec2& point, const eng::Vec2& direction) {
            EXPECT_EQ(kind, 12);
            coins.push_back({point, direction});
        };
    }
    void TearDown() override
    {
        BattleFixture::TearDown();
        eng::ArmatureDataManager::destroyInstance();
    }

    Boss* spawnBoss(int kind)
    {
        // A kind that is not a Boss gives null, and EXPECT does not stop the test, so callers
        // still assert on the result.
        auto* boss = dynamic_cast<Boss*>(EnemyController::addBoss(kind, tank));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // Keeps the boss where it is: no flight, no timers.
    static void hold(Boss& boss, eng::Vec2 at)
    {
        boss.stopAllActions();
        boss.unscheduleAllCallbacks();
        boss.setPosition(at);
    }
    static std::size_t countOfType(int type)
    {
        std::size_t n = 0;
        for (const auto& b : BattleState::current().bullet.emenysbullets) {
            n += b->type == type ? 1 : 0;
        }
        return n;
    }

    bool gameIsOver = false;
    int bossDeadCalls = 0;
    std::vector<bool> wins;
    std::vector<Coin> coins;
};

} // namespace boss_test
