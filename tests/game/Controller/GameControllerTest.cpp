/*
 * Runs GameController::update on bullets, enemies, effects and pickups placed by hand and checks
 * what touches what, what is hurt and what is removed. Tests set up a scene around a tank at (200,
 * 64), call pass() for a single 1/60 s frame, and then read the lists and pools in
 * BattleState::current() together with the explosions, sounds and kills the base fixture has
 * recorded. The order inside a pass matters to the results: shots that have left are dropped
 * before they can hit, and bullets are handled before enemies. Spawned codes 101 to 106 land in
 * playerbullets, 109 to 116 in emenysbullets.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"
#include "Controller/GameController.h"

#include <gtest/gtest.h>

namespace {

using battle_test::BattleFixture;
using battle_test::TestEnemy;

constexpr float kDt = 1.0f / 60.0f;

class GameControllerTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // Stands far enough to the left that targets placed around x 400 are tested without
        // ramming it.
        makeTank({200, 64});
    }
    // A shot that stays where it is put (zero direction).
    eng::Ptr<Bullet> still(int code, eng::Vec2 at) { return BulletController::spawnBullet(code, at, {0, 0}); }
    void pass() { GameController::update(kDt, tank); }
    // Counts recorded explosions of one kind. The record grows until a test clears it, so a loop
    // that expects an exact number has to clear it per case.
    int count(const std::string& kind) const
    {
        return static_cast<int>(std::count_if(explosions.begin(), explosions.end(),
                                              [&](const battle_test::Explosion& e) { return e.kind == kind; }));
    }
};

TEST_F(GameControllerTest, ContactNeedsLessThanTheSumOfRadii)
{
    // Player shot radius 10, enemy radius 40.
    struct Case {
        // The radii add up to 50. At exactly 50 there is no hit, at 49.99 there is, so the
        // comparison is strict.
        float distance;
        bool hit;
    };
    for (const Case& c : {Case{50.0f, false}, Case{49.99f, true}, Case{0.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // With 1000 hit points one shot cannot kill, so lower hit points are a sure sign of a hit.
        TestEnemy* enemy = placeEnemy(1003, {400, 300}, 1000, 40);
        still(101, {400 + c.distance, 300});
        pass();
        EXPECT_EQ(enemy->getHp() < 1000, c.hit);
        EXPECT_EQ(BattleState::current().bullet.playerbullets.empty(), c.hit);
        // Both lists are emptied, or a missed enemy from this case would stand in the way of the
        // next one.
        BulletController::clear();
        EnemyController::clear();
    }
}

TEST_F(GameControllerTest, PlayerShotsLeaveOnlyOutsideThePlayArea)
{
    struct Case {
        eng::Vec2 at;
        bool kept;
    };
    // The side limits -200 and 1000 and the lower limit -200 still belong to the play area; half a
    // unit or one unit beyond them the shot is gone. At the top, 680 is kept and 690 is not.
    constexpr Case kCases[] = {
        // clang-format off
        {{400, 680}, true},  {{400, 690}, false},  {{-200, 300}, true}, {{-200.5f, 300}, false},
        {{1000, 300}, true}, {{1000.5f, 300}, false}, {{400, -200}, true}, {{400, -201}, false},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        eng::Ptr<Bullet> alone = still(101, c.at);
        pass();
        EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(isOnLayer(alone), c.kept);
        BulletController::clear();
        // With an enemy right on it: a shot that left is gone before it can hit.
        TestEnemy* enemy = placeEnemy(1003, c.at, 1000, 40);
        still(101, c.at);
        pass();
        // An enemy at these edges may itself be removed in this pass. Reading it is still possible
        // because kind 1003 goes to its pool and is not destroyed.
        EXPECT_EQ(enemy->getHp() < 1000, c.kept);
        // Empty in both cases: a kept shot was spent on the enemy, any other had already left.
        EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
        EnemyController::clear();
    }
    EXPECT_EQ(count("big"), 0);
}

TEST_F(GameControllerTest, EnemyShotsLandAtTheGroundLineAndTheEdges)
{
    struct Case {
        int code;
        eng::Vec2 at;
        const char* blast;
        // Also decides where the blast appears: codes with the missile sound burst 30 above the
        // impact, so (400, 63) gives (400, 93).
        bool missileSound;
    };
    // Height 63 is just under the ground line at 64; -201, 1001 and 745 lie just outside the left,
    // right and upper edges. Codes 109 to 111 make a small bullet blast, 112 to 116 a big one.
    constexpr Case kCases[] = {
        // clang-format off
        {109, {400, 63}, "bullet", false},   {110, {-201, 300}, "bullet", false},
        {111, {1001, 300}, "bullet", false}, {109, {400, 745}, "bullet", false},
        {112, {400, 63}, "big", true},       {113, {400, 63}, "big", true},
        {115, {400, 63}, "big", true},       {114, {400, 63}, "big", true},
        {116, {400, 63}, "big", true},       {110, {400, 63}, "bullet", false},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.at.x << "," << c.at.y);
        explosions.clear();
        sounds.clear();
        still(c.code, c.at);
        pass();
        EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0].kind, c.blast);
        const eng::Vec2 lift = c.missileSound ? eng::Vec2(0, 30) : eng::Vec2();
        EXPECT_EQ(explosions[0].position, c.at + lift);
        EXPECT_EQ(sounds, c.missileSound ? std::vector<std::string>{"sounds/missile.mp3"} : std::vector<std::string>{});
    }
    // On the ground line it is still in the air and moves on.
    eng::Ptr<Bullet> shot = BulletController::spawnBullet(109, {400, 64}, {0, -1});
    pass();
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
    // Given direction (0, -1), this enemy shot moves up: 200 units a second for 1/60 s take it
    // from 64 to about 67.33.
    EXPECT_NEAR(shot->getPositionY(), 64 + 200 * kDt, 1e-3);
}

TEST_F(GameControllerTest, EnemyShotHitsTheTankOnce)
{
    // Lies 30 to the right of and 36 above the tank's position, about 47 away, which is close
    // enough to touch.
    eng::Ptr<Bullet> shot = still(111, {230, 100});
    const float damage = shot->getDamage();
    pass();
    EXPECT_FLOAT_EQ(tank->getHp(), 200 - damage);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].kind, "small");
    EXPECT_EQ(explosions[0].position, eng::Vec2(230, 100));
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/explode.mp3"});
    // A second pass shows that the spent shot does no further damage.
    pass();
    EXPECT_FLOAT_EQ(tank->getHp(), 200 - damage);
}

TEST_F(GameControllerTest, ShotIsRemovedAfterItsFirstHit)
{
    TestEnemy* first = placeEnemy(1003, {400, 300}, 1000, 40);
    // The shot sits exactly on the first enemy and 5 away from this one. Both are in reach, so
    // list order decides the hit, not distance.
    TestEnemy* last = placeEnemy(1004, {405, 300}, 1000, 40);
    eng::Ptr<Bullet> missile = still(112, {400, 305});
    eng::Ptr<Bullet> shot = still(102, {400, 300});
    pass();
    // The list is walked from its end: the later enemy takes the hit.
    EXPECT_EQ(first->getHp(), 1000.0f);
    // Code 102 takes 100 hit points: 1000 becomes 900.
    EXPECT_EQ(last->getHp(), 900.0f);
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    EXPECT_FALSE(isOnLayer(shot));
    // The shot was spent on the enemy, so the missile flies on.
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
    EXPECT_TRUE(isOnLayer(missile));
    EXPECT_EQ(count("bullet"), 1);
    // The combo counts kills, and a hit that leaves the enemy alive adds nothing.
    EXPECT_EQ(combos, 0);
}

TEST_F(GameControllerTest, KillCountsTheComboAndTheDeadAreRemovedNextPass)
{
    // Map 1 level 1 aircraft have no hit points: any hit kills.
    TestEnemy* enemy = placeEnemy(1005, {400, 300}, 0, 40);
    still(101, {400, 300});
    pass();
    EXPECT_EQ(enemy->deaths, 1);
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(killedKinds, std::vector<int>{1005});
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/big_explode.mp3"});
    // The "bullet" blast marks a hit that was survived; a kill is announced by the enemy's own
    // death instead.
    EXPECT_EQ(count("bullet"), 0);
    // The enemy step comes after the bullets, so the wreck goes in the same pass.
    EXPECT_TRUE(BattleState::current().enemy.enemies.empty());
    ASSERT_EQ(BattleState::current().enemy._fodderPool.size(), 1u);
    // The pool now holds the wreck, which keeps the raw pointer valid for this comparison.
    EXPECT_EQ(BattleState::current().enemy._fodderPool[0].get(), enemy);
}

TEST_F(GameControllerTest, FireRainPiercesEnemiesAndBurstsOnTheGround)
{
    // Both enemies are 20 away from the fire rain and the missile is 40 above it, so a single pass
    // has to deal with three targets.
    TestEnemy* a = placeEnemy(1003, {380, 300}, 1000, 40);
    TestEnemy* b = placeEnemy(1006, {420, 300}, 1000, 35);
    eng::Ptr<Bullet> missile = still(115, {400, 340});
    eng::Ptr<Bullet> rain = BulletController::spawnBullet(106, {400, 300}, {0, 0});
    // An unusual scale, so that the check on the blast below can tell whether it was passed on.
    rain->setScale(0.5f);
    pass();
    EXPECT_EQ(a->getHp(), 900.0f);
    EXPECT_EQ(b->getHp(), 900.0f);
    EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), 1u);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
    EXPECT_FALSE(isOnLayer(missile));
    // The rain keeps no memory of whom it has hit: while it overlaps an enemy, each pass costs
    // another 100, here from 900 to 800.
    pass();
    EXPECT_EQ(a->getHp(), 800.0f);
    EXPECT_EQ(b->getHp(), 800.0f);

    explosions.clear();
    // Half a unit under the ground line is enough to burst. The blast is raised by 50, from 63.5
    // to 113.5.
    rain->setPosition(400, 63.5f);
    pass();
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].kind, "big");
    EXPECT_EQ(explosions[0].position, eng::Vec2(400, 113.5f));
    ASSERT_NE(lastBlast(), nullptr);
    EXPECT_EQ(lastBlast()->getScale(), 0.5f);
}

TEST_F(GameControllerTest, ShotsDestroyMissilesThatCanBeShotDown)
{
    struct Case {
        int code;
        // Code 106 pierces and stays in the list, while 101 and 103 are used up by the missile.
        bool shotSurvives;
    };
    for (const Case& c : {Case{101, false}, Case{103, false}, Case{106, true}}) {
        SCOPED_TRACE(c.code);
        explosions.clear();
        eng::Ptr<Bullet> missile = still(112, {500, 300});
        // An ordinary enemy shot on the same spot. It must survive, which shows that the bullet's
        // kind decides and not just the overlap.
        eng::Ptr<Bullet> plain = still(109, {500, 300});
        still(c.code, {505, 300});
        pass();
        EXPECT_FALSE(isOnLayer(missile));
        ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
        EXPECT_EQ(BattleState::current().bullet.emenysbullets[0].get(), plain);
        EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), c.shotSurvives ? 1u : 0u);
        ASSERT_EQ(count("small"), 1);
        BulletController::clear();
    }
}

TEST_F(GameControllerTest, EnemiesLeavingAreRemovedWithoutDying)
{
    // Four ways to meet the border: 63 is under the ground line, the creeper is under it too but
    // bursts where it stands, the boss is far outside yet exempt, and (1000, 744) is still just
    // inside.
    TestEnemy* plain = placeEnemy(1003, {400, 63}, 100, 40);
    TestEnemy* creeper = placeEnemy(1007, {300, 60}, 100, 20);
    TestEnemy* boss = placeEnemy(1012, {2000, -500}, 100, 80);
    TestEnemy* edge = placeEnemy(1004, {1000, 744}, 100, 40);
    pass();
    ASSERT_EQ(BattleState::current().enemy.enemies.size(), 2u);
    EXPECT_EQ(BattleState::current().enemy.enemies[0].get(), boss);
    EXPECT_EQ(BattleState::current().enemy.enemies[1].get(), edge);
    // Leaving is not a kill, so neither death handling nor the combo may run.
    EXPECT_EQ(plain->deaths + creeper->deaths, 0);
    EXPECT_EQ(combos, 0);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].kind, "big");
    EXPECT_EQ(explosions[0].position, eng::Vec2(300, 60));
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/explode.mp3"});
    EXPECT_EQ(BattleState::current().enemy._nightawkPool.size(), 1u);
    EXPECT_EQ(BattleState::current().enemy._creeperPool.size(), 1u);
}

TEST_F(GameControllerTest, RammingCostsTheTankByStage)
{
    setStage(2, 3);
    // On map 2, level 3 a collision costs 50, and the fixture's tank has 200 hit points.
    EXPECT_EQ(GameController::collisionDamage(), 50.0f);
    TestEnemy* ram = placeEnemy(1005, {230, 100}, 100, 40);
    // Dying but not yet destroyed still rams.
    TestEnemy* dying = placeEnemy(1006, {170, 100}, 100, 40);
    dying->startDying();
    TestEnemy* boss = placeEnemy(1009, {200, 150}, 1000, 50);
    pass();
    // Three enemies touch the tank in one pass, the dying one included: 200 - 150 leaves 50.
    EXPECT_FLOAT_EQ(tank->getHp(), 200 - 3 * 50);
    ASSERT_EQ(BattleState::current().enemy.enemies.size(), 1u);
    EXPECT_EQ(BattleState::current().enemy.enemies[0].get(), boss);
    EXPECT_EQ(ram->deaths, 0);
    EXPECT_EQ(count("big"), 3);
    // The boss is not used up by ramming, so it strikes again and takes the last 50 points.
    pass();
    EXPECT_FALSE(tank->alive());
    EXPECT_EQ(BattleState::current().enemy.enemies.size(), 1u);
}

TEST_F(GameControllerTest, EffectsAndPickups)
{
    // At -120 units a second it moves 2 per frame, from -199 to -201, and so crosses the left edge
    // within this pass. The other line goes from 400 to 398.
    auto* leaving = placeEffect(2, {-199, 300}, {-120, 0});
    auto* staying = placeEffect(2, {400, 300}, {-120, 0});
    auto* touched = placeDrop(11, {230, 80});
    auto* far = placeDrop(14, {600, 300});
    pass();
    EXPECT_FALSE(isOnLayer(leaving));
    EXPECT_EQ(BattleState::current().effect._linePools.size(), 1u);
    EXPECT_NEAR(staying->getPositionX(), 398, 1e-3);
    EXPECT_EQ(touched->pickUps, 1);
    EXPECT_EQ(far->pickUps, 0);

    // Gold that is no longer alive goes back to its pool, anything else is dropped.
    touched->collect();
    far->collect();
    pass();
    EXPECT_TRUE(BattleState::current().drop.drops.empty());
    EXPECT_EQ(BattleState::current().drop._goldPools.size(), 1u);
}

TEST_F(GameControllerTest, ThunderBallLeavesEnemiesToItsOwnStrikes)
{
    TestEnemy* enemy = placeEnemy(1003, {400, 300}, 1000, 40);
    eng::Ptr<Bullet> missile = still(112, {400, 300});
    // Built by hand instead of spawned, so owner, radius and damage must be set here. It has to be
    // added both to the list the pass walks and to the layer.
    eng::Ptr<Bullet> ball = Bullet::create();
    ball->type = 107;
    ball->setOwner(1001);
    ball->radius = 160;
    ball->setDamage(100);
    ball->setPosition(400, 300);
    BattleState::current().bullet.playerbullets.push_back(ball);
    layer->addChild(ball);
    pass();
    // The radius of 160 covers the enemy completely, yet plain contact must not hurt it. The
    // missile on the same spot is destroyed all the same, and the ball stays.
    EXPECT_EQ(enemy->getHp(), 1000.0f);
    EXPECT_FALSE(isOnLayer(missile));
    EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), 1u);
}

TEST_F(GameControllerTest, NoTankMeansNothingTouchesIt)
{
    // Shot, enemy and pickup sit right on the tank's position. Height 64 is not under the ground
    // line either, so with a null tank nothing has a reason to go.
    still(109, {200, 64});
    placeEnemy(1003, {200, 64}, 10, 40);
    placeDrop(11, {200, 64});
    GameController::update(kDt, nullptr);
    EXPECT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
    EXPECT_EQ(BattleState::current().enemy.enemies.size(), 1u);
}

} // namespace
