/*
 * Checks the five aircraft kinds: their numbers by stage, entry, fire, death and reuse from the
 * pools. Tests take an enemy either from createOrGet, when only its numbers matter, or from spawn,
 * which also aims it at the tank and picks its side. Attacks are mostly triggered by calling shoot
 * directly, so that the attack timer does not blur the result, and the bullets are then read from
 * the battle's enemy list. The rushing and gameOver flags are read by the battle while it runs, so
 * a test can switch them between steps. The last test lets controllers and timers run together.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EnemyController.h"
#include "Controller/GameController.h"
#include "Entities/Creeper.h"
#include "Entities/Nighthawk.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/image/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using battle_test::BattleFixture;
using battle_test::TestDrop;

constexpr const char* kPictures[] = {"ui/enemy/npc07.png", "ui/enemy/npc09.png", "ui/enemy/npc03.png",
                                     "ui/enemy/npc04.png", "ui/enemy/npc01.png"};
constexpr int kKinds[] = {1003, 1004, 1005, 1006, 1007};
constexpr float kDt = 1.0f / 60.0f;

class EnemyTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        for (const char* file : kPictures) {
            std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
            eng::TextureCache::getInstance()->addTexture(
                languagePath + file, eng::Texture2D::createWithRGBA(8, 8, std::move(pixels), file));
        }
        registerFrame("missileSmoke.png");
        // Reads the member at each call, so a test can end the game halfway through.
        battle.hooks.isGameOver = [this] { return gameOver; };
    }

    void TearDown() override
    {
        for (const char* file : kPictures) {
            eng::TextureCache::getInstance()->removeTextureForKey(languagePath + file);
        }
        // Drops the particle data that the smoke test registers, so later tests start without it.
        ParticleManager::destroyInstance();
        BattleFixture::TearDown();
    }

    // A real enemy of the kind, spawned as the wave timer does: aimed at the tank.
    Enemy* spawn(int kind, int directMode = 1)
    {
        // A freshly spawned enemy has no target, and without one it does not fire. Direct mode 1
        // enters from the left and 2 from the right.
        Enemy* enemy = EnemyController::spawnEnemy(kind);
        if (enemy != nullptr) {
            enemy->setTarget(tank);
            enemy->setDirectMode(directMode);
        }
        return enemy;
    }

    // Counts by the type the bullet reports. A type that was not fired has no entry, so an empty
    // map means that nothing was fired.
    std::map<int, int> enemyShotsByKind() const
    {
        std::map<int, int> shots;
        for (const auto& bullet : BattleState::current().bullet.emenysbullets) {
            ++shots[bullet->type];
        }
        return shots;
    }

    // Call it before spawn, which hands the tank to the enemy as its target.
    void placeTank() { makeTank({400, 100}); }

    bool gameOver = false;
};

TEST_F(EnemyTest, HitPointsAndNumbersGrowWithTheStage)
{
    struct Case {
        int kind;
        float hpAt18;
        float radius;
        float speed;
        int explosions;
    };
    const Case cases[] = {
        // clang-format off
        {1003, 2250, 40, 300, 2}, {1004, 2700, 40, 300, 2}, {1005, 1350, 40, 300, 1},
        {1006, 1800, 35, 100, 1}, {1007, 2700, 20, 120, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        setStage(1, 1);
        eng::Ptr<Enemy> first = EnemyController::createOrGet(c.kind);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->type, c.kind);
        // On the first stage these aircraft have no hit points, so the smallest hit kills, and
        // hurt reports that by returning true.
        EXPECT_EQ(first->getHp(), 0.0f);
        EXPECT_TRUE(first->hurt(0.5f));
        EXPECT_FALSE(first->alive());

        setStage(3, 6);
        eng::Ptr<Enemy> last = EnemyController::createOrGet(c.kind);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getHp(), c.hpAt18);
        EXPECT_EQ(last->getMaxHp(), c.hpAt18);
        EXPECT_EQ(last->radius, c.radius);
        // The distance is kept negative while the aircraft flies forward, so 300 pixels a second
        // is stored as -300.
        EXPECT_EQ(last->getEnemyMoveDist(), -c.speed);
        EXPECT_EQ(last->getExplosionsOnDeath(), c.explosions);
        EXPECT_EQ(last->getMoveMode(), 1);
        EXPECT_TRUE(last->alive());
        // The node is turned by -90 and its picture by +90, so the two cancel out and the picture
        // is shown upright.
        EXPECT_EQ(last->getRotation(), -90.0f);
        ASSERT_NE(last->sprite, nullptr);
        EXPECT_EQ(last->sprite->getRotation(), 90.0f);
    }
}

TEST_F(EnemyTest, FastAircraftMetDuringTheRushFallToOneHit)
{
    setStage(3, 6);
    const std::map<int, float> fullHp = {{1003, 2250}, {1004, 2700}, {1005, 1350}, {1006, 1800}, {1007, 2700}};
    for (auto [kind, full] : fullHp) {
        SCOPED_TRACE(kind);
        // Set before the enemy is made, because the hit points are chosen then. Only 1003 and 1004
        // drop to 1; the other kinds keep their full number.
        rushing = true;
        eng::Ptr<Enemy> enemy = EnemyController::createOrGet(kind);
        const bool fast = kind == 1003 || kind == 1004;
        EXPECT_EQ(enemy->getHp(), fast ? 1.0f : full);

        rushing = false;
        // A reset outside the rush gives the fast kinds their full hit points back, so a pooled
        // aircraft does not stay at 1.
        enemy->reset();
        EXPECT_EQ(enemy->getHp(), full);
        // Fixed at reset: the rush starting later changes nothing.
        rushing = true;
        EXPECT_EQ(enemy->getHp(), full);
    }
}

TEST_F(EnemyTest, EntersFromTheGivenSideAndFacesItsWay)
{
    const std::pair<int, float> speeds[] = {{1003, 300}, {1004, 300}, {1005, 300}, {1006, 100}, {1007, 120}};
    for (auto [kind, speed] : speeds) {
        SCOPED_TRACE(kind);
        Enemy* left = spawn(kind, 1);
        ASSERT_NE(left, nullptr);
        // The start is random within a band, so the checks use its limits and then measure
        // movement from the actual start.
        const eng::Vec2 leftStart = left->getPosition();
        EXPECT_GE(leftStart.x, -150.0f);
        EXPECT_LE(leftStart.x, -80.0f);
        EXPECT_GE(leftStart.y, 240.0f);
        EXPECT_LE(leftStart.y, 420.0f);
        EXPECT_EQ(left->sprite->getScaleX(), 1.0f);
        left->update(0.5f, tank);
        // Half a second covers half the speed: 150 pixels for 1003, 60 for 1007. The height must
        // not change.
        EXPECT_NEAR(left->getPositionX() - leftStart.x, speed * 0.5f, 1e-3f);
        EXPECT_NEAR(left->getPositionY(), leftStart.y, 1e-3f);

        Enemy* right = spawn(kind, 2);
        const eng::Vec2 rightStart = right->getPosition();
        // The right band mirrors the left one about x 400: 800 + 80 = 880 and 800 + 150 = 950. The
        // picture is flipped to match.
        EXPECT_GE(rightStart.x, 880.0f);
        EXPECT_LE(rightStart.x, 950.0f);
        EXPECT_EQ(right->sprite->getScaleX(), -1.0f);
        EXPECT_EQ(right->getDirectMode(), 2);
        right->update(0.5f, tank);
        EXPECT_NEAR(right->getPositionX() - rightStart.x, -speed * 0.5f, 1e-3f);
        EnemyController::clear();
    }
}

TEST_F(EnemyTest, SmokeTrailFollowsTheFastAircraft)
{
    const auto path = writeTempFile("emission.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>20</integer>
<key>emissionRate</key><real>10</real></dict></plist>)");
    // Registered before the aircraft are made, since the smoke is expected in the sprite as soon
    // as createOrGet returns.
    ParticleManager::getInstance()->addPlistData(path.string(), "emission");
    // The number is the smoke's height in the sprite. 0 marks a kind that must have no smoke at
    // all.
    for (auto [kind, offset] : {std::pair{1003, 60.0f}, std::pair{1004, 50.0f}, std::pair{1005, 0.0f}}) {
        SCOPED_TRACE(kind);
        eng::Ptr<Enemy> enemy = EnemyController::createOrGet(kind);
        eng::ParticleSystem* smoke = nullptr;
        for (const auto& child : enemy->sprite->getChildren()) {
            smoke = dynamic_cast<eng::ParticleSystem*>(child.get());
        }
        if (offset == 0.0f) {
            EXPECT_EQ(smoke, nullptr);
            continue;
        }
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->getPosition(), eng::Vec2(0, offset));
        EXPECT_EQ(smoke->getLocalZOrder(), -1);
        EXPECT_EQ(smoke->getRotation(), 90.0f);
        EXPECT_EQ(smoke->getPositionType(), eng::ParticleSystem::PositionType::Relative);
    }
}

TEST_F(EnemyTest, EachKindFiresItsShotsAtALiveTarget)
{
    placeTank();
    // The bullet counts a single attack may give. 1005 fires two or three by chance, the others a
    // fixed number.
    const std::map<int, std::set<int>> shotsPerAttack = {
        {1003, {2}}, {1004, {1}}, {1005, {2, 3}}, {1006, {1}}};
    const std::map<int, int> bulletKind = {{1003, 111}, {1004, 112}, {1005, 109}, {1006, 110}};
    for (const auto& [kind, counts] : shotsPerAttack) {
        SCOPED_TRACE(kind);
        Enemy* enemy = spawn(kind);
        enemy->setPosition(400, 300);
        std::set<int> seen;
        // Twenty attacks make it very unlikely that 1005 shows only one of its two counts. The
        // comparison after the loop needs both to turn up and no other.
        for (int i = 0; i < 20; ++i) {
            enemy->shoot(kDt);
            const std::map<int, int> shots = enemyShotsByKind();
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots.begin()->first, bulletKind.at(kind));
            seen.insert(shots.begin()->second);
            // Cleared after each attack, so the next count is that of one attack alone.
            BulletController::clear();
        }
        EXPECT_EQ(seen, counts);
        EnemyController::clear();
    }
}

TEST_F(EnemyTest, AimedShotsHeadForTheTankAndStraightShotsFallDown)
{
    placeTank();
    Enemy* nighthawk = spawn(1003);
    // Straight above the tank at (400, 100), so a shot aimed from the aircraft's centre flies
    // straight down.
    nighthawk->setPosition(400, 300);
    nighthawk->shoot(kDt);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 2u);
    const Bullet* right = BattleState::current().bullet.emenysbullets[0];
    const Bullet* left = BattleState::current().bullet.emenysbullets[1];
    // The two shots leave 40 to each side and 20 below the centre.
    EXPECT_EQ(right->getPosition(), eng::Vec2(440, 280));
    EXPECT_EQ(left->getPosition(), eng::Vec2(360, 280));
    for (const Bullet* shot : {right, left}) {
        // Checked before any frame passes, because this type spins. -180 is straight down, and
        // both shots fly parallel instead of closing in on the tank from their own starting
        // points.
        EXPECT_NEAR(shot->getRotation(), -180.0f, 1e-4f);
        EXPECT_NEAR(shot->getVector().x, 0.0f, 1e-3f);
        EXPECT_LT(shot->getVector().y, 0.0f);
    }
    BulletController::clear();

    // Tank down and to the right: the shot flies that way.
    tank->setPosition(600, 100);
    Enemy* fodder = spawn(1005);
    fodder->setPosition(400, 300);
    fodder->shoot(kDt);
    // At least two, because 1005 may fire a third.
    ASSERT_GE(BattleState::current().bullet.emenysbullets.size(), 2u);
    const Bullet* aimed = BattleState::current().bullet.emenysbullets[0];
    EXPECT_EQ(BattleState::current().bullet.emenysbullets[1]->getPosition(), eng::Vec2(420, 300));
    EXPECT_GT(aimed->getVector().x, 0.0f);
    // The tank is 200 to the right and 200 below, so the shot flies at 45 degrees and both parts
    // of its speed are equal in size.
    EXPECT_NEAR(aimed->getVector().x, -aimed->getVector().y, 1e-3f);
    // Facing (sin r, cos r) = down and to the right.
    EXPECT_NEAR(aimed->getRotation(), -225.0f, 1e-3f);
    BulletController::clear();

    Enemy* helicopter = spawn(1006);
    // The tank is at x 600, well to the right. A sideways speed of 0 therefore shows that this
    // bomb is dropped and not aimed.
    helicopter->setPosition(300, 350);
    helicopter->shoot(kDt);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
    const Bullet* bomb = BattleState::current().bullet.emenysbullets[0];
    EXPECT_EQ(bomb->getPosition(), eng::Vec2(300, 350));
    EXPECT_EQ(bomb->getRotation(), 0.0f);
    EXPECT_EQ(bomb->getVector().x, 0.0f);
    EXPECT_LT(bomb->getVector().y, 0.0f);
}

TEST_F(EnemyTest, NoFireAtADeadTargetAfterGameOverOrDuringTheRush)
{
    placeTank();
    struct Case {
        const char* what;
        bool tankDead;
        bool over;
        bool rush;
        std::set<int> firing;
    };
    // The last row is the control: with nothing in the way all four kinds fire, so the empty sets
    // above are not due to the setup. In the rush only 1006 goes on firing.
    const Case cases[] = {
        {"tank dead", true, false, false, {}},
        {"game over", false, true, false, {}},
        {"rush", false, false, true, {1006}},
        {"nothing", false, false, false, {1003, 1004, 1005, 1006}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings back the tank that an earlier case killed; die comes after it for the case that
        // wants a dead tank.
        tank->reset();
        if (c.tankDead) {
            tank->die();
        }
        gameOver = c.over;
        rushing = c.rush;
        std::set<int> firing;
        // 1007 is left out because its attack is a dive and not a shot.
        for (int kind : {1003, 1004, 1005, 1006}) {
            Enemy* enemy = spawn(kind);
            enemy->shoot(kDt);
            if (!BattleState::current().bullet.emenysbullets.empty()) {
                firing.insert(kind);
            }
            BulletController::clear();
        }
        EXPECT_EQ(firing, c.firing);
        EnemyController::clear();
    }

    // Without any target at all nothing fires either.
    rushing = false;
    gameOver = false;
    // Spawned through the controller and not through spawn, so no target is set. Both flags are
    // cleared first, which leaves the missing target as the reason for silence.
    Enemy* lost = EnemyController::spawnEnemy(1005);
    lost->shoot(kDt);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
}

TEST_F(EnemyTest, AttackTimerRunsFromSpawnToDeath)
{
    placeTank();
    Enemy* enemy = spawn(1006);
    enemy->setPosition(400, 300);
    // Spawning alone starts the timer; the test does not call shoot.
    EXPECT_TRUE(enemy->isScheduled(Enemy::kAttackKey));
    // The longest interval of a helicopter is 3 s.
    advance(3.1f);
    EXPECT_FALSE(BattleState::current().bullet.emenysbullets.empty());
    enemy->die();
    EXPECT_FALSE(enemy->isScheduled(Enemy::kAttackKey));
    // Clears the shots fired in life, so any bullet after the second wait would come from the dead
    // helicopter.
    BulletController::clear();
    advance(3.1f);
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
}

TEST_F(EnemyTest, HitFlashesRedAndWhiteAgain)
{
    // On the last stage 1005 has 1350 hit points, enough to survive the hits here; 1350 - 10
    // leaves 1340.
    setStage(3, 6);
    Enemy* enemy = spawn(1005);
    EXPECT_FALSE(enemy->hurt(10.0f));
    EXPECT_EQ(enemy->getHp(), 1340.0f);
    // Three frames are well inside the flash. The red tint shows as green falling below 255.
    step(3);
    const eng::Color3B tinted = enemy->sprite->getColor();
    EXPECT_LT(tinted.g, 255);
    advance(0.2f);
    EXPECT_EQ(enemy->sprite->getColor(), (eng::Color3B{255, 255, 255}));

    // Hits in quick succession start the one flash over instead of piling up flashes.
    auto* actions = eng::Director::getInstance()->getActionManager();
    // The sprite may have actions of its own, so the flash is counted against this number and not
    // against zero.
    const std::size_t before = actions->getNumberOfRunningActionsInTarget(enemy->sprite.get());
    // Two frames apart, the hits come before the running flash is over. If each added its own,
    // five actions would pile up instead of one.
    for (int hit = 0; hit < 5; ++hit) {
        enemy->hurt(1.0f);
        step(2);
    }
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(enemy->sprite.get()), before + 1);
    EXPECT_LT(enemy->sprite->getColor().g, 255);
    advance(0.2f);
    EXPECT_EQ(enemy->sprite->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(enemy->sprite.get()), before);
}

TEST_F(EnemyTest, DeathDropsGoldAndBurstsButCountsNothing)
{
    // Gold comes from the pool, so every coin dropped can be counted; the rush keeps
    // power pickups out of the count.
    rushing = true;
    // Tops the pool up to 8 coins, more than the 3 a kill can drop. It runs before each kill,
    // because a kill takes coins out.
    auto stockGold = [] {
        while (BattleState::current().drop._goldPools.size() < 8) {
            BattleState::current().drop._goldPools.push_back(TestDrop::create(11));
        }
    };
    // Returns the different coin counts seen over the kills, not how often each came up. Each kill
    // starts with cleared explosions and ends with empty drop and enemy lists.
    auto goldPerKill = [&](int kills) {
        std::set<std::size_t> counts;
        for (int i = 0; i < kills; ++i) {
            stockGold();
            Enemy* enemy = spawn(1003);
            enemy->setPosition(400, 300);
            explosions.clear();
            enemy->die();
            // 1003 has two explosions on death, each scattered up to 50 across and 20 up or down
            // from the aircraft.
            EXPECT_EQ(explosions.size(), 2u);
            for (const auto& blast : explosions) {
                EXPECT_LE(std::abs(blast.position.x - 400.0f), 50.0f);
                EXPECT_LE(std::abs(blast.position.y - 300.0f), 20.0f);
            }
            std::size_t gold = 0;
            for (const auto& drop : BattleState::current().drop.drops) {
                gold += drop->type == 11 ? 1 : 0;
                EXPECT_LE(std::abs(drop->getPositionX() - 400.0f), 20.0f);
                EXPECT_LE(std::abs(drop->getPositionY() - 300.0f), 20.0f);
                EXPECT_EQ(drop->getVector().y, 1.0f);
                EXPECT_LE(std::abs(drop->getVector().x), 0.5f);
            }
            counts.insert(gold);
            // die only marks the aircraft: destory() now answers true, it is no longer alive and
            // its attack timer is gone, but it stays in the list until it is cleared.
            EXPECT_TRUE(enemy->destory());
            EXPECT_FALSE(enemy->alive());
            EXPECT_FALSE(enemy->isScheduled(Enemy::kAttackKey));
            DropController::clear();
            EnemyController::clear();
        }
        return counts;
    };

    // Map 1 level 1 is the furthest level unlocked.
    EXPECT_EQ(goldPerKill(60), (std::set<std::size_t>{1, 2, 3}));
    // With a further level unlocked, the same kill on the old level pays at most one coin.
    Global::data.maxLevel = 2;
    EXPECT_EQ(goldPerKill(60), (std::set<std::size_t>{0, 1}));
    // Calling die directly does not raise the combo, even after 120 kills.
    EXPECT_EQ(combos, 0);

    // A second death of the same aircraft drops nothing more.
    Enemy* enemy = spawn(1005);
    enemy->die();
    // Cleared between the two deaths, so an explosion found afterwards could only come from the
    // second.
    explosions.clear();
    enemy->die();
    EXPECT_TRUE(explosions.empty());
}

TEST_F(EnemyTest, PooledEnemiesComeBackAsNew)
{
    placeTank();
    // A middle stage, number 10, where the hit points to be restored are above 0.
    setStage(2, 4);
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        // Coming in from the right, being hurt, attacking and moving each change something that
        // must not survive the pool.
        Enemy* enemy = spawn(kind, 2);
        const eng::Sprite* picture = enemy->sprite.get();
        const float fullHp = enemy->getHp();
        enemy->hurt(fullHp);
        enemy->shoot(kDt);
        enemy->update(0.5f, tank);
        // The enemy is the only one in the list, so it has index 0. Erasing it hands it to its
        // pool and stops its attack timer.
        EnemyController::erase(0);
        EXPECT_FALSE(enemy->isScheduled(Enemy::kAttackKey));

        Enemy* again = EnemyController::spawnEnemy(kind);
        // The same pointer shows that the pool was used, and the kept picture shows that the
        // sprite was not built anew.
        ASSERT_EQ(again, enemy);
        EXPECT_EQ(again->sprite.get(), picture);
        EXPECT_EQ(again->getHp(), fullHp);
        EXPECT_TRUE(again->alive());
        EXPECT_FALSE(again->destory());
        // The old target is dropped too, so whoever spawns the enemy has to set one again.
        EXPECT_EQ(again->getTarget(), nullptr);
        EXPECT_EQ(again->getMoveMode(), 1);
        EXPECT_LT(again->getEnemyMoveDist(), 0.0f);
        EXPECT_TRUE(again->isScheduled(Enemy::kAttackKey));
        // The dive has state of its own: heading, dive speed and vector must go back along with
        // the common values.
        if (auto* creeper = dynamic_cast<Creeper*>(again)) {
            EXPECT_EQ(creeper->getHeading(), -90.0f);
            EXPECT_EQ(creeper->getDiveSpeed(), 0.0f);
            EXPECT_EQ(creeper->getVector(), eng::Vec2());
        }
        EnemyController::clear();
    }
}

TEST_F(EnemyTest, CreeperDivesAtTheTankTurningAtMost240DegreesASecond)
{
    placeTank();
    auto* creeper = dynamic_cast<Creeper*>(spawn(1007, 1));
    ASSERT_NE(creeper, nullptr);
    creeper->setPosition(400, 400);
    tank->die();
    // It dives even at a dead tank.
    creeper->shoot(kDt);
    EXPECT_EQ(creeper->getMoveMode(), Creeper::kDiveMode);
    // The dive starts 40 sideways in the direction of entry and 40 down. A creeper from the right
    // gets (-40, -40), as checked at the end.
    EXPECT_EQ(creeper->getVector(), eng::Vec2(40, -40));

    creeper->update(kDt, tank);
    // 240 degrees a second is 4 degrees a frame, so the heading goes from -90 to -94.
    EXPECT_NEAR(creeper->getHeading(), -94.0f, 1e-3f);
    // Thirty more frames allow 120 degrees, more than the 90 needed to point down. The turn must
    // therefore stop at the tank and not run on; the 10 degrees either way allow for sideways
    // drift.
    for (int i = 0; i < 30; ++i) {
        creeper->update(kDt, tank);
    }
    // Turned to straight down: -180 is "down" in headings clockwise from up.
    EXPECT_LT(creeper->getHeading(), -170.0f);
    EXPECT_GT(creeper->getHeading(), -190.0f);
    // The dive speed grows by 12 a second. After the first update and the 30 in the loop that is
    // 31 / 60 * 12 = 6.2.
    EXPECT_NEAR(creeper->getDiveSpeed(), 31 * kDt * 12.0f, 1e-3f);
    const eng::Vec2 before = creeper->getPosition();
    creeper->update(kDt, tank);
    EXPECT_LT(creeper->getPositionY(), before.y);

    Enemy* other = spawn(1007, 2);
    other->shoot(kDt);
    EXPECT_EQ(dynamic_cast<Creeper*>(other)->getVector(), eng::Vec2(-40, -40));
}

TEST_F(EnemyTest, CreeperLetsGoOfATankTooFarOffBelowForGood)
{
    placeTank();
    auto* creeper = dynamic_cast<Creeper*>(spawn(1007, 1));
    ASSERT_NE(creeper, nullptr);
    creeper->setPosition(400, 300);
    creeper->shoot(kDt);
    // Control step: with the tank straight below, an update keeps the target.
    creeper->update(kDt, tank);
    ASSERT_EQ(creeper->getTarget(), tank.get());

    // 80 degrees off straight below.
    tank->setPosition(400 + 200.0f / std::tan(10.0f * 3.14159265f / 180.0f), 100);
    // The tank is about 200 lower, and 200 / tan(10 degrees) puts it some 1134 pixels to the side.
    // At that angle a single update drops the target.
    creeper->update(kDt, tank);
    EXPECT_EQ(creeper->getTarget(), nullptr);
    const float heading = creeper->getHeading();

    // Puts the tank straight below again and asks for another attack. Neither may bring the target
    // back, and the heading stays frozen through the updates.
    tank->setPosition(creeper->getPositionX(), 100);
    creeper->shoot(kDt);
    for (int i = 0; i < 10; ++i) {
        creeper->update(kDt, tank);
    }
    EXPECT_EQ(creeper->getTarget(), nullptr);
    EXPECT_EQ(creeper->getHeading(), heading);
}

} // namespace

namespace {

TEST_F(EnemyTest, WavesOfRealAircraftFlyFightAndAreRecycled)
{
    placeTank();
    // The shield of 1000 s outlasts the 40 s of the run, so hits use up shells without costing hit
    // points.
    tank->setProtectTime(1000.0f);
    const float hitPoints = tank->getHp();
    int shellsSpent = 0;
    std::size_t mostOnScreen = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        EnemyController::update(kDt, tank);
        // Taken between the two updates, so a drop in the number means that GameController removed
        // shells in this frame.
        const std::size_t shellsBefore = BattleState::current().bullet.emenysbullets.size();
        GameController::update(kDt, tank);
        if (BattleState::current().bullet.emenysbullets.size() < shellsBefore) {
            // Counts frames in which the number of shells fell, not single shells. That is enough
            // to show that some were spent.
            ++shellsSpent;
        }
        mostOnScreen = std::max(mostOnScreen, BattleState::current().enemy.enemies.size());
        // Runs the scheduled callbacks, the attack timers among them, after the battle's own
        // updates for the frame.
        step();
    }
    std::size_t pooled = 0;
    // Waves choose their kinds themselves, so the five pools are added up; an aircraft of whatever
    // kind in a pool shows that recycling took place.
    for (const auto* pool : {&BattleState::current().enemy._nightawkPool, &BattleState::current().enemy._blackawkPool,
                             &BattleState::current().enemy._fodderPool, &BattleState::current().enemy._helicopterPool,
                             &BattleState::current().enemy._creeperPool}) {
        pooled += pool->size();
    }
    EXPECT_GT(mostOnScreen, 0u);
    EXPECT_GT(pooled, 0u);
    EXPECT_GT(shellsSpent, 0);
    // Shells hit the tank or the ground; the shield took every hit.
    EXPECT_EQ(tank->getHp(), hitPoints);
}

} // namespace
