/*
 * Tests the lightning bosses, kinds 1011 to 1014: how a strike hurts, whom it reaches, how it
 * looks and what the bosses fire. Most strike tests go through strikeFrom, which places a held
 * boss and starts one strike by hand, then advance time and compare the tank's health with a count
 * of damage checks. The volley tests call the shooting methods directly and count the bullets in
 * BattleState. Where several bosses are tried in a loop, the enemies are cleared after each case
 * so that one boss cannot affect the next.
 */
#include "tests/game/Entities/BossTestFixture.h"
#include "Controller/BattleState.h"

#include "Entities/Boss3.h"
#include "Entities/Boss4.h"
#include "Entities/Boss5.h"
#include "Entities/Boss6.h"

#include "Entities/BossMissile3.h"
#include "Systems/GameSettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using boss_test::BossFixture;

class BossLightningTest : public BossFixture {
protected:
    // A lightning boss held still at x, its own timers off, one strike started.
    LightningBoss* strikeFrom(int kind, float x)
    {
        // The cast gives null when nothing was spawned or the kind is not a lightning boss. Null
        // is passed on, so callers assert before using the result.
        auto* boss = dynamic_cast<LightningBoss*>(spawnBoss(kind));
        if (boss != nullptr) {
            hold(*boss, {x, 380});
            boss->showLight(0);
        }
        return boss;
    }
};

TEST_F(BossLightningTest, DamagePerCheckPastTheShieldForAWholeStrike)
{
    struct Case {
        int kind;
        float perCheck;
        float strikeTime;
    };
    constexpr Case kCases[] = {{1011, 5, 9.5f}, {1012, 10, 9.5f}, {1013, 15, 9.7f}, {1014, 5, 9.7f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        tank->setHp(10000);
        // The shield lasts far longer than the strike, so any loss of health shows that the bolt
        // goes past it.
        tank->setProtectTime(100);
        LightningBoss* boss = strikeFrom(c.kind, 430);
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->getWarning()->isVisible());
        // The bolt is checked 0.05 seconds before its end and again 0.05 after, which pins the
        // length of the strike to a tenth of a second.
        advance(c.strikeTime - 0.05f);
        EXPECT_TRUE(boss->getThunder()->isVisible());
        advance(0.1f);
        EXPECT_FALSE(boss->getThunder()->isVisible());
        EXPECT_FALSE(boss->getThunderLight()->isVisible());
        // A whole strike makes 40 checks. For kind 1011 that costs 40 x 5 = 200 and leaves 9800;
        // for 1013 it costs 40 x 15 = 600 and leaves 9400.
        EXPECT_FLOAT_EQ(tank->getHp(), 10000 - 40 * c.perCheck);
        EXPECT_TRUE(tank->alive());
        EnemyController::clear();
    }
}

// With reduced flashes the bolt's light is faint and still; the strike hurts the same.
TEST_F(BossLightningTest, ReducedFlashesKeepTheBoltsLightFaintAndSteady)
{
    for (const bool faint : {false, true}) {
        SCOPED_TRACE(faint);
        Settings settings;
        settings.flashes = faint ? Settings::Flashes::Reduced : Settings::Flashes::On;
        GameSettings::use(settings);
        tank->setHp(1000);
        LightningBoss* boss = strikeFrom(1011, 400);
        ASSERT_NE(boss, nullptr);
        advance(3.0f);
        eng::Sprite* light = boss->getThunderLight();
        ASSERT_TRUE(light->isVisible());
        // The reduced light stays at 76 of 255, about three tenths, with no action running on it.
        // The normal light is at full opacity with one action running.
        EXPECT_EQ(light->getOpacity(), faint ? 76 : 255);
        EXPECT_EQ(light->getNumberOfRunningActions(), faint ? 0u : 1u);
        EXPECT_LT(tank->getHp(), 1000.0f);
        EnemyController::clear();
    }
    // The settings are shared beyond this test, so they are put back for the tests that follow.
    GameSettings::reset();
}

TEST_F(BossLightningTest, OnlyATankUnderTheBoltIsHit)
{
    tank->setHp(1000);
    // The tank's radius is 50: 50 away is beside the bolt, 49 is under it.
    LightningBoss* boss = strikeFrom(1011, 450);
    ASSERT_NE(boss, nullptr);
    advance(2.0f);
    EXPECT_FLOAT_EQ(tank->getHp(), 1000);
    // The tank stands at x 400, so 351 is 49 away and within reach. One second then costs five
    // checks of 5 damage, about one every 0.2 seconds, and leaves 975.
    boss->setPositionX(351);
    advance(1.0f);
    const float hit = tank->getHp();
    EXPECT_FLOAT_EQ(hit, 1000 - 5 * 5);
    // 350 is 50 away on the other side, so the limit is strict both ways and the health must stay
    // as it was.
    boss->setPositionX(350);
    advance(1.0f);
    EXPECT_FLOAT_EQ(tank->getHp(), hit);
}

TEST_F(BossLightningTest, NoDamageWhileTheTankIsDeadOrTheBattleIsOver)
{
    tank->setHp(1000);
    LightningBoss* boss = strikeFrom(1013, 400);
    ASSERT_NE(boss, nullptr);
    gameIsOver = true;
    advance(3.0f);
    EXPECT_FLOAT_EQ(tank->getHp(), 1000);
    gameIsOver = false;
    tank->die();
    advance(3.0f);
    EXPECT_FLOAT_EQ(tank->getHp(), 1000);
    // The waits add up to 10 seconds, past the 9.7 of a strike: the bolt ends on time even though
    // it hurt nobody.
    advance(4.0f);
    EXPECT_FALSE(boss->getThunder()->isVisible());
}

TEST_F(BossLightningTest, ALethalBoltKillsTheTankOnce)
{
    tank->setHp(12);
    LightningBoss* boss = strikeFrom(1013, 400);
    ASSERT_NE(boss, nullptr);
    advance(9.7f);
    EXPECT_FALSE(tank->alive());
    // One check takes 12 - 15 = -3. Health is not clamped at zero, and a second hit on the dead
    // tank would show as -18.
    EXPECT_FLOAT_EQ(tank->getHp(), -3);
}

TEST_F(BossLightningTest, SpritesAndTimers)
{
    auto* boss = dynamic_cast<LightningBoss*>(spawnBoss(1014));
    ASSERT_NE(boss, nullptr);
    // The bolt is anchored at its top edge, so from -70 it reaches 330 down, to -400 relative to
    // the boss.
    EXPECT_EQ(boss->getThunder()->getAnchorPoint(), eng::Vec2(0.5f, 1.0f));
    EXPECT_EQ(boss->getThunder()->getPosition(), eng::Vec2(0, -70));
    EXPECT_EQ(boss->getThunder()->getContentSize(), eng::Size(30, 330));
    EXPECT_TRUE(boss->getThunderLight()->isFlippedY());
    EXPECT_EQ(boss->getThunderLight()->getPosition(), eng::Vec2(0, -260));
    for (const char* key : {"attack", "attackLight", "attackBomb"}) {
        EXPECT_TRUE(boss->isScheduled(key)) << key;
    }
    EXPECT_TRUE(boss->hurt(1e9f));
    EXPECT_FALSE(boss->isScheduled("attackBomb"));
    EXPECT_FALSE(boss->isScheduled("attackLight"));

    auto* boss4 = dynamic_cast<LightningBoss*>(spawnBoss(1012));
    ASSERT_NE(boss4, nullptr);
    EXPECT_EQ(boss4->getWarning()->getColor(), (eng::Color3B{255, 0, 0}));
}

TEST_F(BossLightningTest, StrikesComeOnTheirOwnTimerAndAStrikeOutlivesTheBoss)
{
    tank->setHp(10000);
    tank->setProtectTime(100);
    auto* boss = dynamic_cast<LightningBoss*>(spawnBoss(1011));
    ASSERT_NE(boss, nullptr);
    advance(16.1f);
    EXPECT_TRUE(boss->getWarning()->isVisible() || boss->getThunder()->isVisible());
    // Moved right above the tank, so that the strike started next is sure to reach it.
    hold(*boss, {400, 380});
    boss->showLight(0);
    advance(1.0f);
    boss->die();
    // Read after the death, so a further loss can only come from a strike that goes on without its
    // boss.
    const float atDeath = tank->getHp();
    advance(1.5f);
    EXPECT_LT(tank->getHp(), atDeath);
}

TEST_F(BossLightningTest, VolleysFansRingsAndGuidedSalvos)
{
    struct Case {
        int kind;
        std::size_t shot;
        int shotType;
    };
    constexpr Case kCases[] = {{1011, 10, 113}, {1012, 8, 115}, {1013, 4, 113}, {1014, 12, 113}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        auto* boss = dynamic_cast<LightningBoss*>(spawnBoss(c.kind));
        ASSERT_NE(boss, nullptr);
        hold(*boss, {400, 380});
        boss->shoot(0);
        EXPECT_EQ(BattleState::current().bullet.emenysbullets.size(), c.shot);
        // Both counts must agree, which means that the whole volley is of the one type.
        EXPECT_EQ(countOfType(c.shotType), c.shot);
        BulletController::clear();
        EnemyController::clear();
    }

    // The ring goes every way, upward included: 360 - 30 i, flown backwards.
    auto* boss6 = dynamic_cast<Boss6*>(spawnBoss(1014));
    ASSERT_NE(boss6, nullptr);
    hold(*boss6, {400, 380});
    boss6->shoot(0);
    bool up = false;
    bool down = false;
    for (const auto& b : BattleState::current().bullet.emenysbullets) {
        // Twelve shots 30 degrees apart close the full circle, so some must fly clearly up and
        // others clearly down.
        up = up || b->getVector().y > 100;
        down = down || b->getVector().y < -100;
    }
    EXPECT_TRUE(up && down);

    // Salvos: guided pairs or fans of missiles, chosen at random.
    BulletController::clear();
    auto* boss5 = dynamic_cast<Boss5*>(spawnBoss(1013));
    ASSERT_NE(boss5, nullptr);
    hold(*boss5, {400, 380});
    std::set<std::size_t> sizes;
    // Each salvo is counted and cleared before the next. The set drops repeats, so it must end up
    // holding exactly the two possible sizes, 2 and 8.
    for (int i = 0; i < 20; ++i) {
        boss5->shootBomb(0);
        sizes.insert(BattleState::current().bullet.emenysbullets.size());
        BulletController::clear();
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{2, 8}));
    sizes.clear();
    for (int i = 0; i < 20; ++i) {
        // This boss was spawned before boss5 and is still in use, so the enemies must not be
        // cleared between the two loops.
        boss6->shootBomb(0);
        sizes.insert(BattleState::current().bullet.emenysbullets.size());
        if (BattleState::current().bullet.emenysbullets.size() == 4) {
            EXPECT_EQ(dynamic_cast<BossMissile3*>(BattleState::current().bullet.emenysbullets[0].get()) != nullptr, true);
        }
        BulletController::clear();
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{4, 10}));
}

} // namespace
