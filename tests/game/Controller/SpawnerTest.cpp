/*
 * Checks how enemies, pickups, effects and bullets come into play through their controllers and
 * how they leave it again. Spawning takes an idle object from its kind's pool where the test has
 * stocked one, adds it to a list in BattleState::current() and puts it on the layer; erasing takes
 * it off both and either refills the pool or lets the object go. Enemies and bullets cannot be
 * spawned until init has supplied a layer. The wave tests feed EnemyController::update with chosen
 * time steps, and the last test covers the delayed removal of bullets between beginPass and
 * endPass.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"

#include "engine/actions/DelayTime.h"

#include <gtest/gtest.h>

#include <vector>

#include <set>

namespace {

using battle_test::BattleFixture;
using battle_test::TestDrop;
using battle_test::TestEffect;
using battle_test::TestEnemy;

class SpawnerTest : public BattleFixture {
protected:
    // Idle enemies of every ordinary kind, so that spawns have something to take.
    void stockPools(int perKind)
    {
        // The pairs hold pointers to the real pools in the battle state. Kind and pool must match,
        // since the wave tests read back the type of whatever was taken out.
        for (auto [kind, pool] : {std::pair{1003, &BattleState::current().enemy._nightawkPool},
                                  std::pair{1004, &BattleState::current().enemy._blackawkPool},
                                  std::pair{1005, &BattleState::current().enemy._fodderPool},
                                  std::pair{1006, &BattleState::current().enemy._helicopterPool},
                                  std::pair{1007, &BattleState::current().enemy._creeperPool}}) {
            for (int i = 0; i < perKind; ++i) {
                pool->push_back(TestEnemy::create(kind));
            }
        }
    }
};

TEST_F(SpawnerTest, SpawningBeforeInitLogsAndSpawnsNothing)
{
    EnemyController::reset();
    // An idle enemy is at hand, so a null result can only come from the missing init and not from
    // an empty pool.
    BattleState::current().enemy._nightawkPool.push_back(TestEnemy::create(1003));
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnemyController::spawnEnemy(1003), nullptr);
    EXPECT_EQ(EnemyController::addEnemy(1003, nullptr), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    // The message appears twice with the same function name because addEnemy goes through
    // spawnEnemy.
    EXPECT_EQ(log, "Assert failed: EnemyController::spawnEnemy called before EnemyController::init\n"
                   "Assert failed: EnemyController::spawnEnemy called before EnemyController::init\n");
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    EXPECT_EQ(BattleState::current().enemy._nightawkPool.size(), 1u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(EnemyController::showCaseEnemy(1003), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              EnemyController::assertionMessage("EnemyController::showCaseEnemy") + "\n");
}

TEST_F(SpawnerTest, UnknownKindsSpawnNothing)
{
    // The capture stays open over the whole test to show that unknown kinds are refused silently,
    // unlike a spawn before init, which logs.
    testing::internal::CaptureStderr();
    // 1008 is a gap among the kinds used in these tests; the other three lie outside their range.
    for (int kind : {1008, 1002, 1015, 0}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(EnemyController::spawnEnemy(kind), nullptr);
    }
    EXPECT_EQ(DropController::spawnDrop(13, {}, {}), nullptr);
    EXPECT_EQ(EffectController::spawnEffect(1, {}, {}), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    EXPECT_TRUE(BattleState::current().drop.drops.empty());
    EXPECT_TRUE(BattleState::current().effect.effects.empty());
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(SpawnerTest, ErasedEnemyComesBackFromItsPool)
{
    // The test holds its own reference, so the enemy can be inspected wherever it is, in the list
    // or in the pool.
    eng::Ptr<TestEnemy> enemy = TestEnemy::create(1005);
    BattleState::current().enemy._fodderPool.push_back(enemy);
    const int resets = enemy->resets;

    Enemy* spawned = EnemyController::addEnemy(1005, tank);
    ASSERT_EQ(spawned, enemy.get());
    EXPECT_EQ(enemy->resets, resets + 1);
    EXPECT_GE(enemy->starts, 2);
    EXPECT_TRUE(BattleState::current().enemy._fodderPool.empty());
    ASSERT_EQ(BattleState::current().enemy.enemies.size(), 1u);
    EXPECT_TRUE(isOnLayer(enemy));
    EXPECT_EQ(enemy->getLocalZOrder(), 0);
    // The mode may come out as 1 or 2, so both are accepted.
    EXPECT_TRUE(enemy->getDirectMode() == 1 || enemy->getDirectMode() == 2);

    // Detached without clean-up: its actions stay for the next time it flies.
    enemy->runAction(eng::DelayTime::create(100));
    const int stops = enemy->stops;
    EnemyController::erase(0);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    EXPECT_FALSE(isOnLayer(enemy));
    EXPECT_EQ(enemy->stops, stops + 1);
    ASSERT_EQ(BattleState::current().enemy._fodderPool.size(), 1u);
    EXPECT_EQ(BattleState::current().enemy._fodderPool[0].get(), enemy.get());
    // The 100 s delay is still attached after the erase, which shows that the actions were kept.
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 1u);

    // Kills the enemy while it lies in the pool, so the next spawn has to bring it back to life
    // and not merely hand it out.
    enemy->hurt(1000);
    EXPECT_FALSE(enemy->alive());
    EXPECT_EQ(EnemyController::spawnEnemy(1005), enemy.get());
    EXPECT_TRUE(enemy->alive());
    EXPECT_FALSE(enemy->destory());
}

TEST_F(SpawnerTest, ErasedBossIsDestroyed)
{
    bool destroyed = false;
    {
        // A raw pointer in its own block: the test owns no reference that could keep the boss
        // alive, and the name is gone before the object is.
        TestEnemy* boss = placeEnemy(1011, {400, 380}, 1000, 65);
        boss->destroyedFlag = &destroyed;
        // Unlike a pooled aircraft, a boss must be freed even though an action is still running on
        // it.
        boss->runAction(eng::DelayTime::create(100));
    }
    EnemyController::erase(0);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    EXPECT_TRUE(layer->getChildren().empty());
    // Out of range does nothing.
    EnemyController::erase(0);
    EnemyController::erase(-1);
}

TEST_F(SpawnerTest, WaveParametersFollowMapAndLevel)
{
    struct Case {
        int map;
        int level;
        int perWave;
        float every;
    };
    // A wave may hold one enemy more than the map number. The interval starts at 2.38 s and
    // shrinks by 0.20 per map and 0.02 per level, so map 2, level 3 gives 2.38 - 0.20 - 0.04 =
    // 2.14.
    constexpr Case kCases[] = {
        // clang-format off
        {1, 1, 2, 2.38f}, {1, 6, 2, 2.28f}, {2, 1, 3, 2.18f}, {2, 6, 3, 2.08f},
        {3, 1, 4, 1.98f}, {3, 6, 4, 1.88f}, {2, 3, 3, 2.14f},
        // clang-format on
        // A damaged record plays like the nearest real level.
        {0, 0, 2, 2.38f},
        {7, 40, 4, 1.88f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.map << "/" << c.level);
        setStage(c.map, c.level);
        // Set before init to show that init works out the wave values anew but leaves the running
        // wave clock alone.
        BattleState::current().enemy.eclspedTime = 0.75f;
        EnemyController::init(layer);
        EXPECT_EQ(BattleState::current().enemy.enemyNumPerWave, c.perWave);
        EXPECT_FLOAT_EQ(BattleState::current().enemy.ememyFrequency, c.every);
        EXPECT_EQ(BattleState::current().enemy.eclspedTime, 0.75f);
        EXPECT_TRUE(BattleState::current().enemy._inited);
    }
}

TEST_F(SpawnerTest, WavesOnMapThreeBringOneToFourOfAnyKind)
{
    setStage(3, 1);
    EnemyController::init(layer);
    // Four of each kind cover even a wave of four aircraft of the same kind.
    stockPools(4);
    // Just short of the 1.98 s interval for map 3, level 1, so no wave comes and the time is kept.
    EnemyController::update(1.97f, tank);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    EXPECT_FLOAT_EQ(BattleState::current().enemy.eclspedTime, 1.97f);

    std::set<std::size_t> sizes;
    std::set<int> kinds;
    for (int wave = 0; wave < 200; ++wave) {
        EnemyController::update(1.98f, tank);
        // The clock restarts at zero and drops the surplus: the first round reaches 1.97 + 1.98 =
        // 3.95 s and still brings one wave, with nothing carried over.
        EXPECT_EQ(BattleState::current().enemy.eclspedTime, 0.0f);
        sizes.insert(BattleState::current().enemy.enemies.size());
        for (const auto& enemy : BattleState::current().enemy.enemies) {
            kinds.insert(enemy->type);
        }
        // Removes the wave so that the next size is counted from an empty list.
        EnemyController::clear();
    }
    // Sizes and kinds are random. With 200 waves it is very unlikely that one of them never turns
    // up, so the sets can be compared exactly.
    EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(kinds, (std::set<int>{1003, 1004, 1005, 1006, 1007}));
}

TEST_F(SpawnerTest, RushBringsOneFastAircraftAtATimeWhileTimeIsLeft)
{
    // More per kind than the 40 spawns below, so the pools cannot run dry even if one kind is
    // drawn each time.
    stockPools(50);
    rushing = true;
    rushLeft = 2.0f;
    // Just above the rush threshold, which is compared in double precision.
    const float threshold = BattleState::current().enemy.ememyFrequency * 0.12f + 1e-5f;
    // The interval has passed, but with 2.0 s of the rush left no aircraft comes. With 2.5 s left,
    // the same wait brings one.
    EnemyController::update(threshold + 0.01f, tank);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());

    rushLeft = 2.5f;
    // Cleared so that the time from the step above does not count towards the next spawn.
    BattleState::current().enemy.eclspedTime = 0.0f;
    // Nine tenths of the interval is too early. The first round of the loop adds a full interval
    // to it and still brings a single aircraft.
    EnemyController::update(threshold * 0.9f, tank);
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        EnemyController::update(threshold, tank);
        ASSERT_EQ(BattleState::current().enemy.enemies.size(), 1u);
        kinds.insert(BattleState::current().enemy.enemies[0]->type);
        EnemyController::clear();
    }
    // Of the five stocked kinds, a rush uses just these two.
    EXPECT_EQ(kinds, (std::set<int>{1003, 1004}));
}

TEST_F(SpawnerTest, GoldIsPooledOtherPickupsAreNot)
{
    eng::Ptr<TestDrop> gold = TestDrop::create(11);
    BattleState::current().drop._goldPools.push_back(gold);
    int resets = gold->resets;
    ASSERT_EQ(DropController::spawnDrop(11, {120, 300}, {0, 1}), gold.get());
    // Spawning resets the pickup once; counting up the local value keeps it in step for the next
    // checks.
    EXPECT_EQ(gold->resets, ++resets);
    EXPECT_EQ(gold->getPosition(), eng::Vec2(120, 300));
    EXPECT_EQ(gold->getVector(), eng::Vec2(0, 1));
    EXPECT_EQ(gold->getLocalZOrder(), 9);
    EXPECT_TRUE(isOnLayer(gold));
    EXPECT_TRUE(BattleState::current().drop._goldPools.empty());

    // By pointer: back to the pool as it is; by index: reset as well.
    DropController::erase(gold.get());
    EXPECT_EQ(gold->resets, resets);
    EXPECT_EQ(BattleState::current().drop._goldPools.size(), 1u);
    EXPECT_FALSE(isOnLayer(gold));
    EXPECT_EQ(DropController::spawnDrop(11, {}, {}), gold.get());
    // Accounts for the reset done by the second spawn, so the check below sees just the one made
    // by the erase.
    ++resets;
    DropController::erase(0, 1001);
    EXPECT_EQ(gold->resets, resets + 1);
    EXPECT_EQ(BattleState::current().drop._goldPools.size(), 1u);
    EXPECT_TRUE(BattleState::current().drop.drops.empty());

    placeDrop(14, {});
    DropController::clear();
    EXPECT_TRUE(BattleState::current().drop.drops.empty());
    // Still one: the kind 14 pickup was dropped by clear, not added to the gold pool.
    EXPECT_EQ(BattleState::current().drop._goldPools.size(), 1u);
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(SpawnerTest, SpeedLinesArePooledAndReset)
{
    eng::Ptr<TestEffect> line = TestEffect::create(2);
    BattleState::current().effect._linePools.push_back(line);
    ASSERT_EQ(EffectController::spawnEffect(2, {700, 200}, {-1, 0}), line.get());
    // The direction passed in is turned into a velocity: (-1, 0) becomes (-800, 0).
    EXPECT_EQ(line->getVector(), eng::Vec2(-800, 0));
    EXPECT_EQ(line->getLocalZOrder(), 11);
    const int resets = line->resets;
    EffectController::clear();
    // clear sends the line back through a reset, so it lies in the pool ready for reuse.
    EXPECT_EQ(line->resets, resets + 1);
    EXPECT_FALSE(isOnLayer(line));
    EXPECT_EQ(BattleState::current().effect._linePools.size(), 1u);
}

TEST_F(SpawnerTest, BulletControllerNeedsALayer)
{
    // A null layer is refused without undoing the fixture's earlier init, so the old layer stays
    // in use.
    EXPECT_FALSE(BulletController::init(nullptr));
    EXPECT_TRUE(BattleState::current().bullet._inited);
    EXPECT_EQ(BattleState::current().bullet._bulletLayer.get(), layer.get());

    Bullet* shot = BulletController::spawnBullet(101, {}, {0, 1});
    // 101 goes to the player's list and 115 to the enemy's. Erasing by index names the list by
    // owner, 1001 or 1002; erasing by pointer needs no owner.
    Bullet* shell = BulletController::spawnBullet(115, {}, {0, 1});
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shell, nullptr);
    // Index 5 is past the end and -1 is below the start; both calls must leave the lists as they
    // are.
    BulletController::erase(5, 1001);
    BulletController::erase(-1, 1002);
    EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), 1u);
    BulletController::erase(shell);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
    BulletController::erase(0, 1001);
    // The repeat meets an empty list and has to do nothing.
    BulletController::erase(0, 1001);
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    EXPECT_TRUE(layer->getChildren().empty());

    BulletController::reset();
    EXPECT_EQ(BulletController::spawnBullet(101, {}, {0, 1}), nullptr);
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
}

// During the collision pass a removed bullet leaves its slot empty, so the others keep
// their indices; the pass's end closes the gaps in order. Outside it removal is at once.
TEST_F(SpawnerTest, BulletsRemovedDuringThePassLeaveSlotsClosedAtItsEnd)
{
    // Raw pointers kept as identities; after an erase, that entry is not used again.
    std::vector<Bullet*> shots;
    for (int i = 0; i < 5; ++i) {
        shots.push_back(BulletController::spawnBullet(101, {static_cast<float>(i), 0.0f}, {0, 1}));
        ASSERT_NE(shots.back(), nullptr);
    }
    BulletController::beginPass();
    BulletController::erase(shots[3]);
    BulletController::erase(shots[1]);
    // A bullet spawned during the pass is appended at index 5 and does not fill a gap, which makes
    // 6 slots with two of them empty.
    Bullet* late = BulletController::spawnBullet(101, {9.0f, 0.0f}, {0, 1});
    ASSERT_EQ(BattleState::current().bullet.playerbullets.size(), 6u);
    EXPECT_FALSE(BattleState::current().bullet.playerbullets[1]);
    EXPECT_FALSE(BattleState::current().bullet.playerbullets[3]);
    EXPECT_EQ(BattleState::current().bullet.playerbullets[4].get(), shots[4]);
    // Five shots plus the late one, less the two erased.
    EXPECT_EQ(layer->getChildren().size(), 4u); // off the layer at once
    // Leaves a third gap, this time at the end: slots 0, 2 and 4 are filled and 1, 3 and 5 are
    // empty when the pass ends.
    BulletController::erase(late);
    BulletController::endPass();
    const std::vector<Bullet*> left{shots[0], shots[2], shots[4]};
    std::vector<Bullet*> now;
    for (const eng::Ptr<Bullet>& b : BattleState::current().bullet.playerbullets) {
        now.push_back(b.get());
    }
    EXPECT_EQ(now, left);
    // The pass is over, so the list shrinks at once and shots[4] moves up from index 2 to 1.
    BulletController::erase(shots[2]);
    EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), 2u);
    EXPECT_EQ(BattleState::current().bullet.playerbullets[1].get(), shots[4]);
}

} // namespace
