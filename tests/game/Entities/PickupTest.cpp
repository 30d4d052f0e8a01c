/*
 * Tests the pickups: gold, coin and power. A pickup passes through three stages: its own update
 * brings it to rest and later makes it collect itself, picking it up starts a flight, and the end
 * of the flight credits the tank and marks the pickup dead. The first stage is stepped by calling
 * update on the pickup, the flight by advancing the battle clock, so the tests drive the two
 * separately. Gold objects are pooled, and several tests check that a reused one carries nothing
 * over from its last life. Credits are caught by hooks that record each call.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/DropController.h"
#include "Controller/GameController.h"
#include "Entities/Coin.h"
#include "Entities/Gold.h"
#include "Entities/Power.h"

#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using battle_test::BattleFixture;

constexpr float kDt = 1.0f / 60.0f;

class PickupTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        battle_test::HookedBattle::Hooks& hooks = battle.hooks;
        hooks.addGold = [this](int amount) { gold.push_back(amount); };
        // Returning true tells the caller that the rush did start. The gauge test below relies on
        // this.
        hooks.startRushKill = [this] {
            ++rushes;
            return true;
        };
        makeTank({200, 64});
        // The credit goes through the tank, so one has to exist. Stopping it takes its volley
        // timer off, so it does not fire while the clock is advanced.
        tank->stop();
    }
    void TearDown() override
    {
        BattleFixture::TearDown();
    }
    Drop* spawn(int kind, eng::Vec2 at, eng::Vec2 direction = {0, 1})
    {
        return DropController::spawnDrop(kind, at, direction);
    }
    // Runs the pickup's own update for `seconds` of frames.
    static void rest(Drop* drop, float seconds)
    {
        // Adding one half rounds to the nearest frame. 0.9 x 60 may come out a hair under 54 in
        // floating point, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            drop->update(kDt);
        }
    }

    // One entry per credit, so comparing the whole list checks both how often gold was credited
    // and how much.
    std::vector<int> gold;
    int rushes = 0;
};

TEST_F(PickupTest, SpawnTableMakesEachKind)
{
    struct Case {
        int kind;
        float scale;
    };
    for (const Case& c : {Case{11, 0.5f}, Case{12, 0.5f}, Case{14, 1.0f}}) {
        SCOPED_TRACE(c.kind);
        Drop* drop = spawn(c.kind, {300, 300});
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->type, c.kind);
        EXPECT_EQ(drop->radius, 20.0f);
        EXPECT_EQ(drop->getLocalZOrder(), 9);
        EXPECT_TRUE(isOnLayer(drop));
        ASSERT_NE(drop->sprite, nullptr);
        EXPECT_EQ(drop->sprite->getScale(), c.scale);
    }
    // The casts rely on the list keeping the order of spawning, and on nothing having been removed
    // yet.
    EXPECT_NE(dynamic_cast<Gold*>(BattleState::current().drop.drops[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Coin*>(BattleState::current().drop.drops[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Power*>(BattleState::current().drop.drops[2].get()), nullptr);
    EXPECT_EQ(spawn(13, {}), nullptr);

    // Used gold comes back from the pool as new.
    Drop* used = BattleState::current().drop.drops[0];
    // Picks the gold up before it is put away, so that the checks after the respawn prove the
    // flags were cleared and not merely never set.
    used->pickUpAction();
    DropController::erase(0, 1002);
    EXPECT_EQ(spawn(11, {100, 100}), used);
    EXPECT_FALSE(used->getPicked());
    EXPECT_FALSE(used->getHold());
    EXPECT_TRUE(used->alive());

    // Left to the end because it alters the shared frame cache: without its icon, Power cannot be
    // created and create returns null.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("icon_power.png");
    EXPECT_EQ(Power::create(), nullptr);
}

// Covers the limits of the resting area. Gold below 54 is lifted to 54 and gold beyond 800 is
// pulled back to 800, while gold already inside stays put. Power rises 3 points in the two updates
// but stops at 420, as the start from 419 shows.
TEST_F(PickupTest, GoldAndPowerSettleOnScreen)
{
    struct Case {
        int kind;
        eng::Vec2 from;
        eng::Vec2 settled;
    };
    constexpr Case kCases[] = {
        // clang-format off
        {11, {300, 40}, {300, 54}}, {11, {810, 200}, {800, 200}}, {11, {300, 200}, {300, 200}},
        {14, {300, 200}, {300, 203}}, {14, {300, 419}, {300, 420}}};
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.kind << " from " << c.from.x << "," << c.from.y);
        Drop* drop = spawn(c.kind, c.from);
        drop->update(kDt);
        drop->update(kDt);
        EXPECT_NEAR(drop->getPositionX(), c.settled.x, 1e-4);
        EXPECT_NEAR(drop->getPositionY(), c.settled.y, 1e-4);
        EXPECT_TRUE(drop->getHold());
    }
}

// The steps of 12 and then 11 points show an upward speed that shrinks by 1 per update. Carried on
// that way, the coin passes the ground line at 54 around update 29 and must be held exactly there.
TEST_F(PickupTest, CoinPopsUpThenLandsOnTheGroundLine)
{
    Drop* coin = spawn(12, {300, 100}, {0, 0});
    coin->update(kDt);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 112);
    coin->update(kDt);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 123);
    // Starts at 2 for the updates already made. The limit of 200 ends the loop if the coin should
    // fail to land.
    int frames = 2;
    while (!coin->getHold() && frames < 200) {
        coin->update(kDt);
        ++frames;
    }
    EXPECT_TRUE(coin->getHold());
    EXPECT_FLOAT_EQ(coin->getPositionY(), 54);
    coin->update(kDt);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 54);

    // The pop drifts it sideways by less than 80 points over half a second.
    advance(0.6f);
    // Checked against a bound and not an exact place. The 0.6 seconds outlast the drift, so this
    // is its final extent.
    EXPECT_LT(std::abs(coin->getPositionX() - 300), 80.0f);
}

// Despite the variable's name this is kind 11, gold. It is followed through rest, flight, credit,
// removal and a second life from the pool, where any leftover flight or credit state would show.
TEST_F(PickupTest, RestingPickupCollectsItselfAfterASecondAndCreditsOnce)
{
    Drop* coin = spawn(11, {400, 300});
    coin->update(kDt);
    rest(coin, 0.9f);
    EXPECT_FALSE(coin->getPicked());
    // Brings the rest to about 1.1 seconds, past the one second at which the pickup collects
    // itself.
    rest(coin, 0.2f);
    EXPECT_TRUE(coin->getPicked());

    // 160 points at 400 per second.
    advance(0.3f);
    // The 160 points take 0.4 seconds. At 0.3 the gold is still flying and nothing has been
    // credited; at 0.5 it has arrived at (400, 460).
    EXPECT_TRUE(coin->alive());
    EXPECT_TRUE(gold.empty());
    advance(0.2f);
    EXPECT_FALSE(coin->alive());
    EXPECT_EQ(coin->getPosition(), eng::Vec2(400, 460));
    // Picking up, resting and advancing again after arrival must not credit a second time.
    coin->pickUpAction();
    rest(coin, 2.0f);
    advance(1.0f);
    EXPECT_EQ(gold, std::vector<int>{1});

    // The collision pass then removes it; gold goes back to its pool.
    GameController::update(kDt, tank);
    EXPECT_TRUE(BattleState::current().drop.drops.empty());
    EXPECT_EQ(BattleState::current().drop._goldPools.size(), 1u);

    // From the pool it flies again, as far as it is now: 200 points, and one more credit.
    Drop* again = spawn(11, {400, 260});
    ASSERT_EQ(again, coin);
    again->pickUpAction();
    advance(0.45f);
    // 200 points take 0.5 seconds, so it is alive at 0.45 and gone at 0.55. A flight time kept
    // from the first life, 0.4, would fail here.
    EXPECT_TRUE(again->alive());
    advance(0.1f);
    EXPECT_FALSE(again->alive());
    EXPECT_EQ(again->getPosition(), eng::Vec2(400, 460));
    EXPECT_EQ(gold, (std::vector<int>{1, 1}));
}

TEST_F(PickupTest, TouchedCoinFliesFromWhereItIsAndCreditsOnce)
{
    Drop* coin = spawn(12, {230, 100}, {0, 0});
    advance(0.1f);
    // The coin is some 47 points from the tank, and this pass is what notices the touch and picks
    // it up.
    GameController::update(kDt, tank);
    ASSERT_TRUE(coin->getPicked());
    const eng::Vec2 start = coin->getPosition();
    const eng::Vec2 target(400, 460);
    advance(0.3f);
    // A second pass while the coin is flying must not start the flight again or credit early.
    GameController::update(kDt, tank);
    // Still on the straight line to the counter: the drift stopped.
    const eng::Vec2 a = coin->getPosition() - start;
    const eng::Vec2 b = target - start;
    // The cross product of the way flown and the whole way is zero when both lie on one line.
    // Sideways drift left running would make it grow.
    EXPECT_NEAR(a.x * b.y - a.y * b.x, 0.0f, 1e-1);
    // Without real movement the cross product would be zero as well, so a minimum distance is
    // required too.
    EXPECT_GT(a.length(), 100.0f);

    advance(1.5f);
    GameController::update(kDt, tank);
    EXPECT_EQ(gold, std::vector<int>{1});
    EXPECT_TRUE(BattleState::current().drop.drops.empty());
}

TEST_F(PickupTest, PowerFillsTheGaugeAndCanStartTheRush)
{
    // 96 plus the 4 that this pickup brings fills the gauge to 100, which starts the rush and sets
    // it back to 0. The second pickup then merely leaves 4, with no further rush.
    tank->setPower(96);
    Drop* power = spawn(14, {600, 300});
    power->pickUpAction();
    advance(0.3f);
    EXPECT_FALSE(power->alive());
    EXPECT_EQ(rushes, 1);
    EXPECT_EQ(tank->getPower(), 0.0f);

    spawn(14, {600, 300})->pickUpAction();
    advance(0.3f);
    EXPECT_EQ(tank->getPower(), 4.0f);
    EXPECT_EQ(rushes, 1);
}

TEST_F(PickupTest, GoldPutAwayMidFlightNeverCredits)
{
    spawn(11, {400, 100})->pickUpAction();
    // Puts the gold away while it is flying. Its flight has to be cancelled, or it would go on
    // moving and credit after the object is in use again.
    DropController::clear();
    Drop* again = spawn(11, {100, 300});
    // Advancing the clock does not run the pickup's own update. Otherwise this gold would come to
    // rest and collect itself within the two seconds.
    advance(2.0f);
    EXPECT_TRUE(gold.empty());
    EXPECT_EQ(again->getPosition(), eng::Vec2(100, 300));

    // Without a tank the credit goes nowhere.
    tank->removeFromParent();
    // The fixture's own reference has to go as well as the parent's before the instance
    // disappears, which the next line confirms. The flight of 340 points still ends normally
    // within 1.5 seconds.
    tank = nullptr;
    ASSERT_EQ(Player::getInstance(), nullptr);
    again->pickUpAction();
    advance(1.5f);
    EXPECT_FALSE(again->alive());
    EXPECT_TRUE(gold.empty());
}

} // namespace
