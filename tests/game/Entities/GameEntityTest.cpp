/*
 * Checks the movement and damage rules that enemies and the player's tank build on. Movement is
 * tested by facing, damage by the hit points left and by what hurt returns. The tank differs from
 * an enemy in that its shield absorbs hits and its hit points come from the type and level in
 * Global::data, which must be set before it is created or reset.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Systems/Global.h"

#include <gtest/gtest.h>

namespace {

using battle_test::BattleFixture;
using battle_test::TestEnemy;

class GameEntityTest : public BattleFixture {};

TEST_F(GameEntityTest, ForwardFollowsTheFacing)
{
    struct Case {
        float rotation;
        eng::Vec2 moved;
    };
    // Rotation runs clockwise from up, so the direction is (sin r, cos r): at 90 degrees, 10
    // pixels forward is (10, 0).
    constexpr Case kCases[] = {{0, {0, 10}}, {90, {10, 0}}, {180, {0, -10}}, {-90, {-10, 0}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rotation);
        eng::Ptr<TestEnemy> entity = TestEnemy::create(1003);
        entity->setPosition(50, 50);
        entity->setRotation(c.rotation);
        entity->forward(10);
        EXPECT_NEAR(entity->getPositionX(), 50 + c.moved.x, 1e-4);
        EXPECT_NEAR(entity->getPositionY(), 50 + c.moved.y, 1e-4);
        // The extra 45 must not bend the path: three moves of 10 end up 30 pixels along the
        // facing.
        entity->GameEntity::move(10, 45);
        entity->forward(10, 45);
        EXPECT_NEAR(entity->getPositionX(), 50 + 3 * c.moved.x, 1e-4);
        EXPECT_NEAR(entity->getPositionY(), 50 + 3 * c.moved.y, 1e-4);
    }
}

TEST_F(GameEntityTest, HurtDiesAtZeroOrLess)
{
    eng::Ptr<TestEnemy> enemy = TestEnemy::create(1003);
    enemy->setHp(30);
    EXPECT_FALSE(enemy->hurt(29.5f));
    EXPECT_EQ(enemy->deaths, 0);
    EXPECT_TRUE(enemy->hurt(0.5f));
    EXPECT_EQ(enemy->deaths, 1);
    EXPECT_FALSE(enemy->alive());
    EXPECT_TRUE(enemy->destory());
    enemy->GameEntity::reset();
    EXPECT_TRUE(enemy->alive());
    EXPECT_FALSE(enemy->destory());
}

TEST_F(GameEntityTest, TankHitPointsShieldAndDeath)
{
    struct Case {
        int type;
        int level;
        float hp;
    };
    constexpr Case kCases[] = {{1, 1, 200}, {1, 3, 300}, {2, 2, 400}, {3, 1, 500}, {3, 3, 600}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.level);
        Global::data.tankType = c.type;
        Global::data.tankLevel = c.level;
        eng::Ptr<Player> player = Player::create();
        EXPECT_EQ(Player::getInstance(), player.get());
        EXPECT_EQ(player->getHp(), c.hp);
        EXPECT_EQ(player->getMaxHp(), c.hp);
        EXPECT_EQ(player->radius, 50.0f);
    }
    // The tank from the last round was released with its Ptr, and the instance pointer must not
    // outlive it.
    EXPECT_EQ(Player::getInstance(), nullptr);

    Global::data.tankType = 1;
    Global::data.tankLevel = 1;
    Player* player = makeTank({200, 64});
    player->setProtectTime(1);
    // A shielded hit returns true although nothing is lost and the tank lives, so true does not
    // mean death here.
    EXPECT_TRUE(player->hurt(500));
    EXPECT_EQ(player->getHp(), 200.0f);
    player->setProtectTime(0);
    EXPECT_FALSE(player->hurt(150));
    EXPECT_TRUE(player->hurt(50));
    EXPECT_FALSE(player->alive());
    // A hit on a dead tank returns false but still subtracts: 0 - 10 = -10, the value that reset
    // keeps below.
    EXPECT_FALSE(player->hurt(10));

    // A damaged tank type keeps the hit points the tank had.
    Global::data.tankType = 9;
    player->reset();
    EXPECT_EQ(player->getHp(), -10.0f);
    EXPECT_TRUE(player->alive());
}

} // namespace
