// The difficulty's factors where the battle reads its numbers: a hit on the tank, an
// aircraft's and a boss's hit points, an enemy's time between attacks. Normal is the game
// as it was, to the bit.
#include "tests/game/Entities/BossTestFixture.h"

#include "Controller/EnemyController.h"
#include "Controller/PlayRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using boss_test::BossFixture;

// The expected multipliers for one difficulty. A fireInterval above 1 means a longer wait between
// attacks, so Easy's 1.3 makes enemies fire less often.
struct Case {
    Difficulty difficulty;
    float damageTaken;
    float enemyHp;
    float fireInterval;
    float gold;
};

constexpr Case kCases[] = {
    {Difficulty::Easy, 0.4f, 0.7f, 1.3f, 0.8f},
    {Difficulty::Normal, 1.0f, 1.0f, 1.0f, 1.0f},
    {Difficulty::Hard, 1.3f, 1.2f, 0.85f, 1.25f},
};

// An enemy that counts its attacks and takes a chosen time between them.
class Shooter : public Enemy {
public:
    static eng::Ptr<Shooter> create() { return eng::createWithInit<Shooter>(); }
    using Enemy::shoot;
    // Only counts, so no bullets are needed. The using line above keeps Enemy's other shoot
    // overloads visible, which this override would otherwise hide.
    void shoot(float) override { ++shots; }
    // Opens scheduleAttack to the tests. The seconds given are those before the difficulty's
    // factor is applied.
    void attackEvery(float seconds) { scheduleAttack(seconds); }
    int shots = 0;
};

class DifficultyScaleTest : public BossFixture {};

TEST_F(DifficultyScaleTest, TheTableHasEachFactorAndNormalIsOne)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(difficultyName(c.difficulty));
        const DifficultyScale scale = DifficultyScale::of(c.difficulty);
        // Compared exactly, since the table must hold these very float values and Normal must not
        // change a number by rounding.
        EXPECT_EQ(scale.damageTaken, c.damageTaken);
        EXPECT_EQ(scale.enemyHp, c.enemyHp);
        EXPECT_EQ(scale.fireInterval, c.fireInterval);
        EXPECT_EQ(scale.gold, c.gold);
        EXPECT_EQ(difficultyFromName(difficultyName(c.difficulty)), c.difficulty);
    }
    // Names are matched by case, and an unknown name gives no value instead of falling back to a
    // default.
    EXPECT_EQ(difficultyFromName("Hard"), std::nullopt);
    EXPECT_EQ(difficultyFromName(""), std::nullopt);
    // Practice pays nothing, on any difficulty.
    PlayRules::setDifficulty(Difficulty::Hard);
    PlayRules::setPractice(true);
    EXPECT_EQ(PlayRules::scale().gold, 0.0f);
    // Practice changes the gold but leaves Hard's hit-point factor in force.
    EXPECT_EQ(PlayRules::scale().enemyHp, 1.2f);
}

TEST_F(DifficultyScaleTest, AHitOnTheTankTakesTheFactor)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(difficultyName(c.difficulty));
        PlayRules::setDifficulty(c.difficulty);
        // Brings the tank back to full hit points, so a pass does not start from the damage of the
        // one before. The hit of 40 then costs 16 on Easy and 52 on Hard.
        tank->reset();
        tank->refreshPlayerState();
        const float full = tank->getHp();
        tank->hurt(40.0f);
        EXPECT_EQ(tank->getHp(), full - 40.0f * c.damageTaken);
    }
}

TEST_F(DifficultyScaleTest, AircraftAndBossHitPointsTakeTheFactor)
{
    setStage(3, 6);
    PlayRules::setDifficulty(Difficulty::Normal);
    const float aircraft = Shooter::create()->getMaxHp();
    // With 0 hit points the products below would match for any factor, so the base must be
    // positive.
    ASSERT_GT(aircraft, 0.0f);
    for (const Case& c : kCases) {
        SCOPED_TRACE(difficultyName(c.difficulty));
        PlayRules::setDifficulty(c.difficulty);
        // Created after the difficulty is set, because the hit points are fixed when the aircraft
        // is made.
        eng::Ptr<Shooter> plane = Shooter::create();
        EXPECT_EQ(plane->getHp(), aircraft * c.enemyHp);
        EXPECT_EQ(plane->getMaxHp(), aircraft * c.enemyHp);

        setStage(2, 1);
        Boss* boss = spawnBoss(1009);
        ASSERT_NE(boss, nullptr);
        // 60000 becomes 42000 on Easy and 72000 on Hard.
        EXPECT_EQ(boss->getMaxHp(), 60000.0f * c.enemyHp);
        EXPECT_EQ(boss->getHp(), boss->getMaxHp());
        EnemyController::clear();
        // The aircraft's base number was taken on this stage, so the next pass needs it back.
        setStage(3, 6);
    }
}

TEST_F(DifficultyScaleTest, AnEnemysTimeBetweenAttacksTakesTheFactor)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(difficultyName(c.difficulty));
        PlayRules::setDifficulty(c.difficulty);
        eng::Ptr<Shooter> shooter = Shooter::create();
        layer->addChild(shooter);
        shooter->attackEvery(1.0f);
        int frames = 0;
        // The cap of 300 frames ends the loop if no attack comes. Expected are about 78 frames on
        // Easy, 60 on Normal and 51 on Hard.
        while (shooter->shots == 0 && frames < 300) {
            step(1);
            ++frames;
        }
        // The first attack comes on the frame its time is up.
        EXPECT_NEAR(frames, std::lround(60.0 * c.fireInterval), 1) << frames;
        shooter->removeFromParentAndCleanup(true);
    }
}

} // namespace
