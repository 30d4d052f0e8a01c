/*
 * Tests the bullets that steer, tank and boss missiles, and the thunder ball that strikes enemies
 * around it. The fixture registers the pictures first, then answers two battle questions through
 * hooks, one of them from a flag that a test can flip in mid-flight. Missile tests spawn a bullet,
 * turn it by hand and call its update directly, so each step is exactly one frame and turn angles
 * can be checked per update. The thunder ball tests run the whole battle clock instead, because
 * its strikes and kills are counted by the fixture.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/EnemyController.h"
#include "Entities/BossMissile3.h"
#include "Entities/Missile.h"
#include "Entities/Skill1Bullet.h"
#include "Entities/Skill3Bullet.h"
#include "Systems/Global.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using battle_test::BattleFixture;
using battle_test::TestEnemy;

// One frame at 60 a second. The expected turn of 3 degrees per update holds for this step, being
// 180 degrees a second.
constexpr float kDt = 1.0f / 60.0f;

class GuidedProjectileTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The longest name built here, player_missile_3.png, has 20 characters, so 64 leaves ample
        // room.
        char name[64];
        for (int i = 1; i <= 3; ++i) {
            std::snprintf(name, sizeof(name), "player_missile_%d.png", i);
            registerFrame(name);
        }
        for (int i = 1; i <= 10; ++i) {
            std::snprintf(name, sizeof(name), "thunder_ball_%d.png", i);
            registerFrame(name);
        }
        registerFrame("enmey_bullet_9.png");
        battle_test::HookedBattle::Hooks& hooks = battle.hooks;
        hooks.hasScene = [] { return true; };
        // The hook reads the member at the time of the call, not a copy, so a test may set
        // bossDead after the missile is already spawned.
        hooks.isBossDead = [this] { return bossDead; };
    }
    void TearDown() override
    {
        BattleFixture::TearDown();
    }

    // A failed cast is recorded but does not stop the test, and null is returned. Callers must
    // therefore assert on the result before using it. The bullet is spawned with a zero direction,
    // and its heading then comes from the rotation set here.
    template <typename T>
    T* spawn(int kind, eng::Vec2 at, float rotation)
    {
        auto* bullet = dynamic_cast<T*>(BulletController::spawnBullet(kind, at, {0, 0}));
        EXPECT_NE(bullet, nullptr);
        if (bullet != nullptr) {
            bullet->setRotation(rotation);
        }
        return bullet;
    }
    // Calls update on this one bullet and leaves the scheduler alone, so enemies, the tank and the
    // removal of dead objects stand still meanwhile.
    static void fly(Bullet& bullet, int updates)
    {
        for (int i = 0; i < updates; ++i) {
            bullet.update(kDt);
        }
    }
    // Distance covered in n updates: the speed grows by acceleration x dt after each.
    static float travelled(float acceleration, int updates)
    {
        // The first update moves by nothing and the last by n - 1 speed steps, which sums to n(n -
        // 1) / 2. With acceleration 10 and 90 updates that is 1/6 x 4005 = 667.5 points. The
        // product is formed in int before the cast, which is fine for such small counts.
        return acceleration * kDt * static_cast<float>(updates * (updates - 1)) / 2.0f;
    }

    bool bossDead = false;
};

// Pins down what the spawn table gives each code. Code 117 is the odd one: its bullet carries type
// 115 and owner 1002, and it can be destroyed. Its damage, 40 x 7 / 6 = 46.67, is not a round
// number, hence the comparison with a tolerance.
TEST_F(GuidedProjectileTest, GuidedKindsSpawnWithTheirNumbers)
{
    struct Case {
        int code;
        int type;
        int owner;
        float radius;
        float damage;
        bool canDestory;
    };
    const Case cases[] = {
        {104, 104, 1001, 10, 300, false},
        {105, 104, 1001, 10, 1000, false},
        {107, 107, 1001, 160, 100, false},
        {117, 115, 1002, 10, 40.0f * 7 / 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Bullet* bullet = BulletController::spawnBullet(c.code, {400, 300}, {0, 1});
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->type, c.type);
        EXPECT_EQ(bullet->getOwner(), c.owner);
        EXPECT_FLOAT_EQ(bullet->radius, c.radius);
        EXPECT_NEAR(bullet->getDamage(), c.damage, 1e-3);
        EXPECT_EQ(bullet->getCanDestory(), c.canDestory);
        // Given the direction (0, 1), the thunder ball leaves at 1000 upwards, while the missiles
        // get a zero vector and build their speed up in update.
        EXPECT_EQ(bullet->getVector(), eng::Vec2(0, c.code == 107 ? 1000 : 0));
    }
    // Set after the loop, since damage and acceleration of code 104 depend on the tank type at the
    // time of spawning: the table expects 300, tank 3 gives 800.
    Global::data.tankType = 3;
    auto* missile = dynamic_cast<Missile*>(BulletController::spawnBullet(104, {}, {}));
    ASSERT_NE(missile, nullptr);
    EXPECT_FLOAT_EQ(missile->getDamage(), 800);
    EXPECT_FLOAT_EQ(missile->getAcceleration(), 20);
}

TEST_F(GuidedProjectileTest, MissileWithoutEnemiesFliesStraightAndSpeedsUp)
{
    Missile* missile = spawn<Missile>(104, {200, 100}, -20.0f);
    ASSERT_NE(missile, nullptr);
    constexpr int kUpdates = 90;
    fly(*missile, kUpdates);
    EXPECT_EQ(missile->getTarget(), nullptr);
    EXPECT_FLOAT_EQ(missile->getRotation(), -20.0f);
    const eng::Vec2 moved = missile->getPosition() - eng::Vec2(200, 100);
    // Rotation is counted clockwise from straight up, so x takes the sine and y the cosine. At -20
    // degrees, 667.5 points become about -228.3 across and 627.2 up.
    const double r = -20.0 * std::numbers::pi / 180.0;
    const float distance = travelled(10.0f, kUpdates);
    EXPECT_NEAR(moved.x, std::sin(r) * distance, 1e-2);
    EXPECT_NEAR(moved.y, std::cos(r) * distance, 1e-2);
    // Speed is in points per update: 10 / 60 x 90 = 15 at the end.
    EXPECT_NEAR(missile->getSpeed(), 10.0f * kDt * kUpdates, 1e-4);
}

TEST_F(GuidedProjectileTest, MissileTurnsAtMostItsLimitAndGivesUpWideTargets)
{
    // 30 degrees right of straight up: followed, 3 degrees per update at 60 updates a second.
    TestEnemy* near = placeEnemy(1005, {400 + 200 * std::sin(0.5236f), 100 + 200 * std::cos(0.5236f)}, 100, 40);
    Missile* missile = spawn<Missile>(104, {400, 100}, 0.0f);
    ASSERT_NE(missile, nullptr);
    missile->update(kDt);
    EXPECT_EQ(missile->getTarget(), near);
    EXPECT_NEAR(missile->getRotation(), 3.0f, 1e-4);

    // 80 degrees to the side: dropped in the same update, which still turns.
    EnemyController::clear();
    // The distance is 200 as before, so the angle alone decides whether the target is kept.
    TestEnemy* wide = placeEnemy(1005, {400 + 200 * std::sin(1.3963f), 100 + 200 * std::cos(1.3963f)}, 100, 40);
    Missile* other = spawn<Missile>(104, {400, 100}, 0.0f);
    ASSERT_NE(other, nullptr);
    other->update(kDt);
    EXPECT_EQ(other->getTarget(), nullptr);
    EXPECT_NEAR(other->getRotation(), 3.0f, 1e-4);
    (void)wide;
}

// Guards against recognising a target by its address. Enemies are pooled, so a dead target's
// object can return as a different enemy, and the missile must not take it up again.
TEST_F(GuidedProjectileTest, KilledOrRemovedTargetStaysDroppedEvenWhenItComesBack)
{
    TestEnemy* enemy = placeEnemy(1005, {460, 400}, 100, 40);
    Missile* missile = spawn<Missile>(104, {400, 100}, 0.0f);
    ASSERT_NE(missile, nullptr);
    missile->update(kDt);
    ASSERT_EQ(missile->getTarget(), enemy);
    const float turned = missile->getRotation();
    EXPECT_GT(turned, 0.0f);

    enemy->hurt(1000);
    ASSERT_FALSE(enemy->alive());
    // Nothing here removes the dead enemy from the list, so these five updates cover a target that
    // is dead but still present.
    fly(*missile, 5);
    EXPECT_FLOAT_EQ(missile->getRotation(), turned);

    // The pool hands the same object back as a new enemy; and a fresh one appears.
    EnemyController::erase(0);
    // With exactly one object in the pool, the next spawn has to hand back the same address, which
    // is the case under test.
    ASSERT_EQ(BattleState::current().enemy._fodderPool.size(), 1u);
    Enemy* reused = EnemyController::spawnEnemy(1005);
    ASSERT_EQ(reused, enemy);
    reused->setPosition(460, 400);
    placeEnemy(1005, {420, 400}, 100, 40);
    // Thirty updates would allow 90 degrees of turning, so even a slight pull towards either enemy
    // would show.
    fly(*missile, 30);
    EXPECT_FLOAT_EQ(missile->getRotation(), turned);
    // The pointer is still held, so a non-null target does not mean that the missile is following
    // it.
    EXPECT_EQ(missile->getTarget(), enemy);
}

// Covers ownership: the missile keeps its target object alive after the enemy list has let go of
// it, and releases it when the missile itself goes.
TEST_F(GuidedProjectileTest, DestroyedBossIsHeldAndNotFollowed)
{
    // Declared in the test body and written when the boss is destroyed, so it has to outlive the
    // boss. The clear at the end makes sure of that.
    bool destroyed = false;
    TestEnemy* boss = placeEnemy(1009, {460, 400}, 1000, 60);
    boss->destroyedFlag = &destroyed;
    Skill1Bullet* missile = spawn<Skill1Bullet>(105, {400, 100}, 0.0f);
    ASSERT_NE(missile, nullptr);
    missile->update(kDt);
    ASSERT_EQ(missile->getTarget(), boss);
    const float turned = missile->getRotation();

    EnemyController::erase(0);
    EXPECT_FALSE(destroyed);
    // Touching the boss after the erase is valid because the missile still holds it. The new place
    // is far to the right, so a missile still following would turn visibly.
    boss->setPosition(800, 120);
    fly(*missile, 10);
    EXPECT_FLOAT_EQ(missile->getRotation(), turned);

    BulletController::clear();
    EXPECT_TRUE(destroyed);
}

TEST_F(GuidedProjectileTest, PlayerMissilesStopTurningOnceTheBossIsDead)
{
    placeEnemy(1005, {460, 400}, 100, 40);
    Missile* missile = spawn<Missile>(104, {400, 100}, 0.0f);
    ASSERT_NE(missile, nullptr);
    // Set before the first update. The enemy is about 11 degrees off the heading, which would
    // otherwise turn the missile at once.
    bossDead = true;
    fly(*missile, 10);
    EXPECT_FLOAT_EQ(missile->getRotation(), 0.0f);
}

TEST_F(GuidedProjectileTest, BossMissileHomesOnTheLivingTankOnly)
{
    // Fired down and to the left, as the bosses do; the tank is a little further left.
    Player* player = makeTank({200, 64});
    BossMissile3* missile = spawn<BossMissile3>(117, {300, 400}, -150.0f);
    ASSERT_NE(missile, nullptr);
    missile->update(kDt);
    EXPECT_EQ(missile->getSpeed(), 5.0f * kDt);
    float before = missile->getRotation();
    // From (300, 400) the tank at (200, 64) lies at about -163.4 degrees, so the first update goes
    // the full 3 degrees from -150 to -153.
    EXPECT_NEAR(before, -153.0f, 1e-4);
    for (int i = 0; i < 30; ++i) {
        missile->update(kDt);
        EXPECT_LE(std::fabs(missile->getRotation() - before), 3.0f + 1e-4f);
        before = missile->getRotation();
    }
    const eng::Vec2 d = missile->getPosition() - player->getPosition();
    // Turns the vector from tank to missile into the heading that points back at the tank. With
    // the missile straight above, atan2 gives 90 and the heading is -180, straight down.
    const float wanted = static_cast<float>(-std::atan2(d.y, d.x) * 180.0 / std::numbers::pi - 90.0);
    EXPECT_NEAR(missile->getRotation(), wanted, 3.0f);

    player->die();
    const float heading = missile->getRotation();
    fly(*missile, 20);
    EXPECT_FLOAT_EQ(missile->getRotation(), heading);

    // Relived, a little to the right: the missile in flight takes the tank again.
    player->reset();
    ASSERT_TRUE(player->alive());
    // Seen from the missile this lies at about -188.5 degrees, some 25 away from its heading. Five
    // updates can turn 15, so a change of more than 5 is well within reach.
    player->setPosition(missile->getPosition() + eng::Vec2(30.0f, -200.0f));
    fly(*missile, 5);
    EXPECT_GT(std::fabs(missile->getRotation() - heading), 5.0f);
}

TEST_F(GuidedProjectileTest, ThunderBallStrikesWithinReachTenTimesASecondForItsLife)
{
    Bullet* ball = BulletController::spawnBullet(107, {400, 300}, {0, 0});
    ASSERT_NE(ball, nullptr);
    // 150 points from the ball, inside its radius of 160. The other enemy is 210 away, beyond even
    // 160 plus the 40 given to placeEnemy.
    TestEnemy* inReach = placeEnemy(1005, {550, 300}, 1e6f, 40);
    TestEnemy* outOfReach = placeEnemy(1005, {610, 300}, 1e6f, 40);

    advance(Skill3Bullet::kLife + 0.5f);
    // Each strike takes 100, so the health lost gives the number of strikes. The huge starting
    // health keeps the enemy alive throughout, and whole hundreds are still exact in a float of
    // this size.
    const float strikes = (1e6f - inReach->getHp()) / 100.0f;
    EXPECT_LE(strikes, 55.0f);
    EXPECT_GE(strikes, 54.0f);
    EXPECT_FLOAT_EQ(outOfReach->getHp(), 1e6f);
    // One explosion for each strike, and the ball must have left the player's list once its life
    // is over.
    EXPECT_EQ(explosions.size(), static_cast<std::size_t>(strikes));
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
}

TEST_F(GuidedProjectileTest, ThunderBallKillCountsTheComboWithASound)
{
    BulletController::spawnBullet(107, {400, 300}, {0, 0});
    TestEnemy* weak = placeEnemy(1005, {400, 350}, 150, 40);
    // At ten strikes a second, a quarter of a second has room for two. The first leaves 50 of 150
    // health and the second kills, after which death, combo and sound must each be counted once.
    advance(0.25f);
    EXPECT_FALSE(weak->alive());
    EXPECT_EQ(weak->deaths, 1);
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(killedKinds, std::vector<int>{1005});
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/big_explode.mp3"});
}

} // namespace
