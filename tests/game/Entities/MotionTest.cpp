/*
 * Moves drops, effects and enemies by calling their update directly with a chosen time step, then
 * compares the position that results. Each test sets place, speed and direction first, because a
 * single update is often all that is measured. The drop test also follows the hold and picked
 * states, which decide whether a drop may still move or collect itself.
 */
#include "tests/game/Entities/BattleFixture.h"

#include <gtest/gtest.h>

namespace {

using battle_test::BattleFixture;
using battle_test::TestDrop;
using battle_test::TestEffect;
using battle_test::TestEnemy;

class MotionTest : public BattleFixture {};

TEST_F(MotionTest, PickupSettlesOnScreenThenCollectsItselfAfterASecond)
{
    struct Case {
        eng::Vec2 from;
        float speed;
        eng::Vec2 settled;
    };
    // Three cases start outside the area and are pulled to its edge: y 40 rises to 54, x 810 falls
    // to 800, and (-5, 500) becomes (0, 420). The last one moves: speed 3 along (0, 1) lifts y
    // from 200 to 203 in one update.
    constexpr Case kCases[] = {
        {{300, 40}, 0, {300, 54}}, {{810, 200}, 0, {800, 200}}, {{-5, 500}, 0, {0, 420}}, {{300, 200}, 3, {300, 203}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y);
        eng::Ptr<TestDrop> drop = TestDrop::create(14);
        drop->setPosition(c.from);
        drop->setMoveVelocity(c.speed);
        drop->setVector({0, 1});
        drop->update(1.0f / 60);
        EXPECT_NEAR(drop->getPositionX(), c.settled.x, 1e-4);
        EXPECT_NEAR(drop->getPositionY(), c.settled.y, 1e-4);
        EXPECT_TRUE(drop->getHold());
        EXPECT_EQ(drop->getMoveVelocity(), 0.0f);
    }

    eng::Ptr<TestDrop> drop = TestDrop::create(11);
    drop->update(0.5f);
    drop->update(0.5f);
    drop->update(0.5f);
    // Three half-second updates must not collect the drop; the fourth does. Once picked is set,
    // more time must not count a second pickup.
    EXPECT_EQ(drop->pickUps, 0);
    drop->update(0.5f);
    EXPECT_EQ(drop->pickUps, 1);
    drop->setPicked(true);
    drop->update(0.5f);
    EXPECT_EQ(drop->pickUps, 1);
}

TEST_F(MotionTest, EffectDriftsAtItsMoveVelocity)
{
    eng::Ptr<TestEffect> line = TestEffect::create(2);
    line->setPosition(700, 200);
    line->setVector({-1, 0});
    line->update(1.0f);
    // 700 - 800 * 1 = -100, so 800 is the speed before any is set; reset brings it back.
    EXPECT_EQ(line->getPosition(), eng::Vec2(-100, 200));
    line->setMoveVelocity(400);
    line->setVector({-1, 0});
    line->update(1.0f);
    EXPECT_EQ(line->getPosition(), eng::Vec2(-500, 200));
    line->reset();
    EXPECT_EQ(line->getVector(), eng::Vec2());
    EXPECT_EQ(line->getMoveVelocity(), 800.0f);
}

TEST_F(MotionTest, EnemyEntersFromTheSideItIsGiven)
{
    // Start positions vary within a range, so twenty enemies are tried per side.
    for (int i = 0; i < 20; ++i) {
        eng::Ptr<TestEnemy> left = TestEnemy::create(1003);
        left->setEnemyMoveDist(-300);
        left->setDirectMode(1);
        EXPECT_GE(left->getPositionX(), -150);
        EXPECT_LE(left->getPositionX(), -80);
        EXPECT_GE(left->getPositionY(), 240);
        EXPECT_LE(left->getPositionY(), 420);
        EXPECT_EQ(left->getEnemyMoveDist(), -300.0f);

        eng::Ptr<TestEnemy> right = TestEnemy::create(1003);
        right->setEnemyMoveDist(-300);
        right->setDirectMode(2);
        EXPECT_GE(right->getPositionX(), 880);
        EXPECT_LE(right->getPositionX(), 950);
        // Mode 2 turns the distance from -300 to 300, while mode 1 keeps its sign.
        EXPECT_EQ(right->getEnemyMoveDist(), 300.0f);
    }
    // Facing left (rotated -90), a negative distance flies right.
    eng::Ptr<TestEnemy> enemy = TestEnemy::create(1004);
    enemy->setRotation(-90);
    enemy->setEnemyMoveDist(-300);
    enemy->setPosition(0, 300);
    enemy->update(0.5f, nullptr);
    EXPECT_NEAR(enemy->getPositionX(), 150, 1e-3);
}

} // namespace
