/*
 * Tests what bosses have in common, and the volleys of the two plain ones, kinds 1009 and 1010. It
 * follows a boss from its entry through patrol, hits and shooting to its death, coins and win.
 * Time is advanced by hand, and results are read from the boss, from the bullets and enemies in
 * BattleState, and from the fixture's records of coins, wins and boss deaths. Tests that need an
 * exact position hold the boss in place first and call its methods directly, instead of waiting
 * for its timers.
 */
#include "tests/game/Entities/BossTestFixture.h"

#include "Controller/BattleState.h"
#include "Controller/GameController.h"
#include "Entities/Boss1.h"
#include "Entities/Boss2.h"

#include <gtest/gtest.h>

namespace {

using boss_test::BossFixture;

class BossTest : public BossFixture {};

TEST_F(BossTest, HitPointsSizeAndKindByBossAndMap)
{
    struct Case {
        int kind;
        int map;
        float hp;
        float radius;
    };
    constexpr Case kCases[] = {
        // clang-format off
        {1009, 1, 30000, 50},  {1009, 2, 60000, 50},  {1010, 1, 40000, 60}, {1011, 2, 120000, 65},
        {1012, 3, 240000, 80}, {1013, 1, 120000, 90}, {1014, 3, 480000, 90},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        // The level follows from the kind: 1009 is level 1 and 1014 is level 6. Health also
        // depends on the map, so 1009 has 30000 on map 1 and 60000 on map 2.
        setStage(c.map, c.kind - 1008);
        Boss* boss = spawnBoss(c.kind);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->type, c.kind);
        EXPECT_FLOAT_EQ(boss->getHp(), c.hp);
        EXPECT_FLOAT_EQ(boss->getMaxHp(), c.hp);
        EXPECT_FLOAT_EQ(boss->radius, c.radius);
        EXPECT_EQ(boss->getTarget(), tank.get());
        EXPECT_EQ(boss->getPosition(), eng::Vec2(400, 600));
        // No skeleton file: the boss works without one.
        EXPECT_EQ(boss->getSkeleton(), nullptr);
        EnemyController::clear();
    }
    // One below the lowest boss kind; the controller answers null instead of making an enemy.
    EXPECT_EQ(EnemyController::spawnEnemy(1008), nullptr);
}

TEST_F(BossTest, FliesInThenPatrolsAtItsHeight)
{
    Boss* boss = spawnBoss(1009);
    ASSERT_NE(boss, nullptr);
    // Three seconds cover the descent from 600 to 380. The patrol then goes 300 to the left in 2
    // seconds and crosses 600 in each 4 after that, 150 a second throughout.
    advance(3.0f);
    EXPECT_NEAR(boss->getPositionX(), 400, 1e-2);
    EXPECT_NEAR(boss->getPositionY(), 380, 1e-2);
    advance(2.0f);
    // The x tolerance is wider than that for y because the check falls close to a turn, where one
    // step more or less moves the boss noticeably.
    EXPECT_NEAR(boss->getPositionX(), 100, 1.0);
    advance(4.0f);
    EXPECT_NEAR(boss->getPositionX(), 700, 1.0);
    advance(4.0f);
    EXPECT_NEAR(boss->getPositionX(), 100, 1.0);
    EXPECT_NEAR(boss->getPositionY(), 380, 1e-2);
}

TEST_F(BossTest, SkeletonPlaysMoveAndFlashesOnAHit)
{
    // The file must exist before the boss is spawned, since the skeleton is expected right after
    // spawning.
    writeTempFile("en/ui/boss/boss2.ExportJson", R"({"version": 1, "name": "boss2", "size": [200, 120], "bones": [],
        "movements": [{"name": "move", "duration": 1.0, "loop": true, "bones": {}},
                      {"name": "attack", "duration": 0.5, "loop": false, "bones": {}}]})");
    Boss* boss = spawnBoss(1010);
    ASSERT_NE(boss, nullptr);
    eng::Armature* skeleton = boss->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), boss);
    EXPECT_EQ(skeleton->getAnimation()->getCurrentMovementID(), "move");

    // hurt() answers false for a hit that does not kill; 40000 - 100 leaves 39900. The tint shows
    // as less green within three steps and is back to white 0.2 seconds later.
    EXPECT_FALSE(boss->hurt(100));
    EXPECT_FLOAT_EQ(boss->getHp(), 39900);
    step(3);
    EXPECT_LT(skeleton->getColor().g, 255);
    advance(0.2f);
    EXPECT_EQ(skeleton->getColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(BossTest, CoinsPerBossAndMap)
{
    struct Case {
        int kind;
        int map;
        int fewest;
        int most;
        float scatterX;
        float scatterY;
    };
    constexpr Case kCases[] = {
        // clang-format off
        {1009, 2, 40, 40, 0, 0},       {1010, 1, 40, 60, 50, 50},   {1011, 3, 240, 270, 100, 100},
        {1012, 1, 80, 90, 100, 100},   {1013, 2, 160, 180, 120, 100}, {1014, 1, 80, 90, 100, 100},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        setStage(c.map, c.kind - 1008);
        // The records outlive a single boss, so they are emptied for each case; otherwise coins
        // and wins would add up.
        coins.clear();
        wins.clear();
        Boss* boss = spawnBoss(c.kind);
        ASSERT_NE(boss, nullptr);
        hold(*boss, {300, 380});
        // Called directly, this skips the two-second death sequence and pays out at once.
        boss->realDie();
        EXPECT_TRUE(boss->destory());
        // The numbers grow with the map: 1011 on map 3 gives 240 to 270, three times 80 to 90.
        // Kind 1009 has a fixed count, and its scatter of 0 means that its coins all start at the
        // boss's own position.
        EXPECT_GE(static_cast<int>(coins.size()), c.fewest);
        EXPECT_LE(static_cast<int>(coins.size()), c.most);
        for (const auto& coin : coins) {
            EXPECT_LE(std::fabs(coin.point.x - 300), c.scatterX);
            EXPECT_LE(std::fabs(coin.point.y - 380), c.scatterY);
            EXPECT_LE(std::fabs(coin.direction.x), 0.5f);
            EXPECT_FLOAT_EQ(coin.direction.y, 1.0f);
        }
        EXPECT_EQ(wins, std::vector<bool>{true});
        EnemyController::clear();
    }
}

TEST_F(BossTest, DeathRunsOnceAndTheWinComesFromRealDieTwoSecondsLater)
{
    Boss* boss = spawnBoss(1009);
    ASSERT_NE(boss, nullptr);
    advance(1.0f);
    EXPECT_TRUE(boss->hurt(1e9f));
    // Between the lethal hit and the end of the sequence the boss is neither alive nor destroyed,
    // so it must stay in the battle for now.
    EXPECT_FALSE(boss->alive());
    EXPECT_FALSE(boss->destory());
    EXPECT_EQ(bossDeadCalls, 1);
    EXPECT_FALSE(boss->isScheduled("attack"));
    EXPECT_FALSE(boss->isScheduled("attackLight"));
    // A second lethal hit in the same frame does not start the death again.
    boss->hurt(1e9f);
    EXPECT_EQ(bossDeadCalls, 1);

    // Counted after the lethal hits, so the seven children found later were added by the death
    // sequence itself.
    const std::size_t children = boss->getChildrenCount();
    advance(1.1f);
    EXPECT_EQ(boss->getChildrenCount(), children + 7);
    EXPECT_TRUE(wins.empty());
    EXPECT_TRUE(coins.empty());
    // This makes 1.95 seconds since the hit, and the next step 2.05, so the win must fall between
    // the two.
    advance(0.85f);
    EXPECT_TRUE(wins.empty());
    advance(0.1f);
    EXPECT_EQ(wins, std::vector<bool>{true});
    EXPECT_TRUE(boss->destory());
    EXPECT_EQ(coins.size(), 20u);
    EXPECT_EQ(bossDeadCalls, 1);

    // The collision pass then removes it for good.
    GameController::update(EngineFixture::kStep, tank);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
}

TEST_F(BossTest, FiresOnItsOwnTimersOnlyWhileTheTankLives)
{
    Boss* boss = spawnBoss(1009);
    ASSERT_NE(boss, nullptr);
    advance(4.0f);
    EXPECT_GT(countOfType(113), 0u);
    EXPECT_GT(countOfType(115), 0u);
    EXPECT_EQ(countOfType(113) % 2, 0u);

    // The shots already in the air are removed, so any bullet found later was fired after the tank
    // died.
    BulletController::clear();
    tank->die();
    advance(6.0f);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
    // The timer keeps running while the tank is dead; only the shooting is held back, so it can
    // resume without being scheduled again.
    EXPECT_TRUE(boss->isScheduled("attack"));

    // Nor while the battle is over with the tank back.
    tank->reset();
    gameIsOver = true;
    advance(6.0f);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
}

TEST_F(BossTest, IntervalsAreDrawnOnceForEachBoss)
{
    Boss* boss = spawnBoss(1010);
    ASSERT_NE(boss, nullptr);
    std::vector<float> times;
    float now = 0.0f;
    std::size_t seen = 0;
    while (now < 12.0f) {
        step();
        now += EngineFixture::kStep;
        const std::size_t count = countOfType(115);
        // A shot shows as a rise in the count, timed to the step in which it appears. That is why
        // the gaps below are allowed 0.02 seconds.
        if (count > seen) {
            times.push_back(now);
            seen = count;
        }
    }
    ASSERT_GE(times.size(), 4u);
    const float gap = times[1] - times[0];
    EXPECT_GE(gap, 1.5f - 0.02f);
    EXPECT_LE(gap, 2.0f + 0.02f);
    for (std::size_t i = 2; i < times.size(); ++i) {
        // The first gap is the measure for the rest. An interval drawn anew for every shot would
        // wander between 1.5 and 2 seconds and fail here.
        EXPECT_NEAR(times[i] - times[i - 1], gap, 0.02f);
    }
}

TEST_F(BossTest, VolleysOfThePlainBosses)
{
    auto* boss1 = dynamic_cast<Boss1*>(spawnBoss(1009));
    ASSERT_NE(boss1, nullptr);
    hold(*boss1, {400, 380});
    boss1->shoot(0);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 2u);
    // Aimed shots fly from their spawn point towards the tank.
    for (const auto& bullet : BattleState::current().bullet.emenysbullets) {
        const eng::Vec2 toTank = tank->getPosition() - bullet->getPosition();
        const eng::Vec2 v = bullet->getVector();
        // A positive dot product means that the shot flies less than 90 degrees off the line to
        // the tank.
        EXPECT_GT(v.x * toTank.x + v.y * toTank.y, 0.0f);
    }
    boss1->shootBomb(0);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 3u);
    // New bullets go to the back of the list. The bomb starts 50 below the boss, 380 - 50 = 330,
    // and falls straight down.
    EXPECT_EQ(BattleState::current().bullet.emenysbullets.back()->getPosition(), eng::Vec2(400, 330));
    EXPECT_EQ(BattleState::current().bullet.emenysbullets.back()->getVector(), eng::Vec2(0, -150));

    BulletController::clear();
    auto* boss2 = dynamic_cast<Boss2*>(spawnBoss(1010));
    ASSERT_NE(boss2, nullptr);
    hold(*boss2, {400, 360});
    boss2->shoot(0);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 8u);
    EXPECT_FLOAT_EQ(BattleState::current().bullet.emenysbullets[0]->getRotation(), -150.0f);
    EXPECT_FLOAT_EQ(BattleState::current().bullet.emenysbullets[7]->getRotation(), -15.0f);
    // With the boss held at (400, 360), this shot starts 50 to the right and 80 below.
    EXPECT_EQ(BattleState::current().bullet.emenysbullets[4]->getPosition(), eng::Vec2(450, 280));
    boss2->shootBomb(0);
    // The eight shots are still in the list, so a count of one also shows that none of them is of
    // this type.
    EXPECT_EQ(countOfType(115), 1u);
}

} // namespace
