/*
 * Tests the tank: what it fires at each type and level, how it moves and aims, and how damage,
 * shield, power and gold are handled. Tests build a tank from the global type and level, then call
 * its methods directly for single steps or advance the clock for timers and animations. The
 * fixture hooks count game overs and rushes, record gold, and lend the tank two real bars whose
 * animation can be watched. Bullets, sounds and the alternating shot state live outside the tank,
 * so helpers and tests clear them between measurements.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Entities/PlayerBullet.h"
#include "Entities/PlayerBulletM.h"
#include "Entities/PlayerBulletS.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"

#include "engine/platform/Random.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;

constexpr float kDt = 1.0f / 60.0f;

// The code a player bullet was spawned with, told apart by its class.
int codeOf(const Bullet* bullet)
{
    if (dynamic_cast<const PlayerBulletS*>(bullet) != nullptr) {
        return 103;
    }
    if (dynamic_cast<const PlayerBulletM*>(bullet) != nullptr) {
        return 102;
    }
    // A bullet of none of the three classes gives 0, which matches no row of the volley table and
    // so fails the comparison visibly.
    return dynamic_cast<const PlayerBullet*>(bullet) != nullptr ? 101 : 0;
}

// One expected or observed shot. The scale defaults to 1, so a table row names it just for the
// shot that differs.
struct Fired {
    int code;
    float rotation;
    float scale = 1.0f;
    // Compares the floats exactly. That works for the volley table because whole degrees such as
    // -25 + 4 are exact in a float.
    bool operator==(const Fired&) const = default;
};

// Lets the test library print readable shots when a volley differs, in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Fired& f)
{
    return out << "{" << f.code << ", " << f.rotation << ", " << f.scale << "}";
}

class PlayerTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        battle_test::HookedBattle::Hooks& hooks = battle.hooks;
        hooks.setGameOver = [this] { ++gameOvers; };
        hooks.startRushKill = [this] {
            ++rushes;
            return true;
        };
        hooks.addGold = [this](int amount) { gold.push_back(amount); };
        hooks.isBossDead = [this] { return bossDead; };
        hpBar = eng::ui::LoadingBar::create();
        powerBar = eng::ui::LoadingBar::create();
        hpBar->setPercent(100);
        powerBar->setPercent(0);
        layer->addChild(hpBar);
        layer->addChild(powerBar);
        // The hooks look the bars up at each call and hand out plain pointers, while the fixture's
        // members keep the bars alive.
        hooks.hpBar = [this] { return hpBar.get(); };
        hooks.powerBar = [this] { return powerBar.get(); };
    }
    void TearDown() override
    {
        // Gives up the fixture's references to scope and bars before the base class takes down the
        // rest.
        scope = nullptr;
        hpBar = nullptr;
        powerBar = nullptr;
        BattleFixture::TearDown();
    }

    // Type and level go into the global data first, because the new tank takes them from there.
    // Bullets and sounds left from creating it are then cleared, so a test starts from none.
    Player* tankOf(int type, int level, eng::Vec2 at = {200, 64})
    {
        Global::data.tankType = type;
        Global::data.tankLevel = level;
        Player* player = makeTank(at);
        BulletController::clear();
        sounds.clear();
        return player;
    }
    // Needs a tank already made by tankOf. The scope is kept in a member so that tests can move it
    // or read where a touch has put it.
    void addScope(eng::Vec2 at)
    {
        scope = eng::Sprite::create();
        scope->setPosition(at);
        layer->addChild(scope, 10);
        tank->setScope(scope);
    }
    // Clears earlier bullets, fires once and lists the shots in the order in which they were
    // added. Sounds are not cleared, so they add up over several volleys.
    std::vector<Fired> volley()
    {
        BulletController::clear();
        tank->shoot(kDt);
        std::vector<Fired> out;
        for (const auto& bullet : BattleState::current().bullet.playerbullets) {
            out.push_back({codeOf(bullet), bullet->getRotation(), bullet->getScale()});
        }
        return out;
    }
    // A frame of the given size under `name`.
    static void registerSizedFrame(const std::string& name, int width, int height)
    {
        // Four bytes per pixel, all 255, which makes an opaque white picture. Only its size
        // matters here: 10 by 40 needs 1600 bytes.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(4 * width * height), 255);
        eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(width, height, std::move(pixels), name);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, static_cast<float>(width),
                                                                   static_cast<float>(height))),
            name);
    }
    // A tap: began and ended at the same point, with no movement between.
    void touch(int id, eng::Vec2 at)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, at);
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, at);
    }
    void expectGuns(float centre, float left, float right)
    {
        EXPECT_NEAR(tank->getGun(Player::Gun::Centre)->getRotation(), centre, 1e-3);
        EXPECT_NEAR(tank->getGun(Player::Gun::Left)->getRotation(), left, 1e-3);
        EXPECT_NEAR(tank->getGun(Player::Gun::Right)->getRotation(), right, 1e-3);
    }

    eng::Ptr<eng::Sprite> scope;
    eng::Ptr<eng::ui::LoadingBar> hpBar;
    eng::Ptr<eng::ui::LoadingBar> powerBar;
    int gameOvers = 0;
    int rushes = 0;
    std::vector<int> gold;
    bool bossDead = false;
};

// Each tank's shot sounds in three takes played in turn, from the first again for a new
// tank, and choosing one draws nothing from the battle's random numbers.
TEST_F(PlayerTest, ShotSoundsTakeTurnsWithoutTheBattlesDice)
{
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(testing::Message() << "tank " << type);
        tankOf(type, 1);
        eng::Random::seed(42);
        // Four shots for three takes, so the last one has to come round to the first again.
        for (int shot = 0; shot < 4; ++shot) {
            tank->shoot(kDt);
        }
        // If a shot had drawn a random number, this would be a later one in the sequence than the
        // first number after seeding with 42 again. The wide range makes a chance match very
        // unlikely.
        const int drawn = eng::Random::rangeInt(0, 1 << 30);
        eng::Random::seed(42);
        EXPECT_EQ(drawn, eng::Random::rangeInt(0, 1 << 30));
        const std::string base = "sounds/bullet" + std::to_string(type);
        EXPECT_EQ(sounds, (std::vector<std::string>{base + ".mp3", base + "_2.mp3", base + "_3.mp3", base + ".mp3"}));
        tank->removeFromParent();
    }
}

TEST_F(PlayerTest, VolleysFollowTypeAndLevel)
{
    // Guns at rest: centre 0, left -25, right +25; a shot's rotation is its gun's plus its angle.
    struct Case {
        int type;
        int level;
        std::vector<Fired> fired;
    };
    // Order counts as well as content. At tank 1 level 3, for example, the left gun rests at -25
    // and fires at +2 and -2, giving -23 and -27. Level 1 rows have shots from the centre gun
    // alone.
    const std::vector<Case> cases = {
        {1, 1, {{101, 4}, {101, -4}}},
        {1, 2, {{102, 4}, {102, -4}, {101, -25}, {101, 25}}},
        {1, 3, {{103, 0}, {102, -23}, {102, -27}, {102, 23}, {102, 27}}},
        {2, 1, {{101, 4}, {101, -4}, {101, 0}}},
        {2, 2, {{102, 4}, {102, -4}, {102, 0}, {101, -21}, {101, -29}, {101, 21}, {101, 29}}},
        {2, 3, {{102, -21}, {102, -29}, {102, -25}, {102, 21}, {102, 29}, {102, 25}, {103, 0}}},
        {3, 1, {{101, 4}, {101, -4}, {101, 0}}},
        {3, 2, {{103, 0, 0.8f}, {102, -21}, {102, -29}, {102, 21}, {102, 29}}},
        // The first volley of tank 3 level 3 has no centre shot.
        {3, 3, {{102, -21}, {102, -29}, {102, -25}, {102, 21}, {102, 29}, {102, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tank " << c.type << " level " << c.level);
        // This state is shared between tanks and decides whether tank 3 at level 3 adds its centre
        // shot, so each row starts it from 0.
        BattleState::current().tank.delta = 0;
        tankOf(c.type, c.level);
        EXPECT_EQ(volley(), c.fired);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0], "sounds/bullet" + std::to_string(c.type) + ".mp3");
        tank->removeFromParent();
    }

    // Out of range: nothing fired; a known type still sounds.
    tankOf(2, 1);
    // Set on the tank itself after creation, which shows that a volley goes by the tank's own
    // level and type, not the global ones.
    tank->setTankLevel(4);
    EXPECT_TRUE(volley().empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/bullet2.mp3"});
    tank->setTankType(0);
    tank->setTankLevel(1);
    EXPECT_TRUE(volley().empty());
    // Still the one sound from the volley before, since volley does not clear the list. Type 0
    // added none.
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(PlayerTest, HeavyTankTopLevelAddsTheCentreShotEverySecondVolley)
{
    tankOf(3, 3);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 4; ++i) {
        sizes.push_back(volley().size());
    }
    // The extra shot comes with the second and fourth volley. After an even number of volleys the
    // shared state is back at 0, so the pattern can start over.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{6, 7, 6, 7}));
    EXPECT_EQ(BattleState::current().tank.delta, 0);
}

TEST_F(PlayerTest, ShotsLeaveTheMuzzleAlongTheGun)
{
    // Registered before the tank is made, so that its centre gun is built with this picture. The
    // height of 40 is the barrel length expected below.
    registerSizedFrame("gun_1_1.png", 10, 40);
    tankOf(1, 1);
    tank->getGun(Player::Gun::Centre)->setRotation(10);
    BulletController::clear();
    tank->shoot(kDt);
    ASSERT_EQ(BattleState::current().bullet.playerbullets.size(), 2u);
    const Bullet* shot = BattleState::current().bullet.playerbullets[0];
    // The gun stands at 10 and the first shot adds 4, so everything goes by 14 degrees. From (200,
    // 69), five above the tank's position, 40 points along that line give about (209.7, 107.8).
    // The speed of 600 splits into 145.2 and 582.2.
    const float r = 14.0f * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(shot->getPositionX(), 200 + 40 * std::sin(r), 1e-3);
    EXPECT_NEAR(shot->getPositionY(), 69 + 40 * std::cos(r), 1e-3);
    EXPECT_NEAR(shot->getVector().x, 600 * std::sin(r), 1e-2);
    EXPECT_NEAR(shot->getVector().y, 600 * std::cos(r), 1e-2);
    EXPECT_FLOAT_EQ(shot->getRotation(), 14);
}

TEST_F(PlayerTest, TimersByLevelAndSilenceAfterTheBoss)
{
    tankOf(1, 2);
    EXPECT_TRUE(tank->isScheduled("shoot"));
    EXPECT_FALSE(tank->isScheduled("shootMissile"));
    tank->setTankLevel(3);
    // The level is set first and the refresh then brings timers, side guns and armour into line
    // with it. Level 3 adds the missile timer and level 1 takes it away again and hides the side
    // guns.
    tank->refreshPlayerState();
    EXPECT_TRUE(tank->isScheduled("shootMissile"));
    EXPECT_TRUE(tank->getGun(Player::Gun::Left)->isVisible());
    tank->setTankLevel(1);
    tank->refreshPlayerState();
    EXPECT_FALSE(tank->isScheduled("shootMissile"));
    EXPECT_FALSE(tank->getGun(Player::Gun::Left)->isVisible());
    EXPECT_FALSE(tank->getGun(Player::Gun::Right)->isVisible());
    EXPECT_TRUE(tank->getArmor()->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("tank_armor_1_1.png").get()));

    // The volley timer runs on the scheduler.
    advance(0.5f);
    EXPECT_FALSE(BattleState::current().bullet.playerbullets.empty());

    // Missiles: the salvo sounds; no guided kind yet, so nothing is spawned.
    BulletController::clear();
    sounds.clear();
    tank->shootMissile(kDt);
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/missile.mp3"});

    // Once the boss is dead, neither volley nor salvo does anything.
    bossDead = true;
    sounds.clear();
    tank->shoot(kDt);
    tank->shootMissile(kDt);
    EXPECT_TRUE(sounds.empty());
    // The list was emptied before the salvo above, so anything in it now would come from the two
    // calls after the boss died.
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());

    tank->stop();
    EXPECT_FALSE(tank->isScheduled("shoot"));
}

// A refresh reschedules the tank's timers, and newly added ones must not start running while the
// game is paused.
TEST_F(PlayerTest, RefreshWhilePausedKeepsTheTankPaused)
{
    tankOf(1, 1);
    eng::Scheduler* scheduler = director().getScheduler();
    // Keeps the list of what was paused, because resuming needs exactly those targets.
    const std::vector<eng::Ptr<eng::Ref>> paused = scheduler->pauseAllTargetsWithMinPriority(
        eng::Scheduler::kPriorityNonSystemMin);
    tank->setTankLevel(3);
    tank->refreshPlayerState();
    // Half a second is long enough for a volley in the running game, so an empty list means that
    // the timers really are held.
    advance(0.5f);
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    scheduler->resumeTargets(paused);
    advance(0.5f);
    EXPECT_FALSE(BattleState::current().bullet.playerbullets.empty());
}

TEST_F(PlayerTest, DrivesTowardsTheScopeAndTurnsItsGuns)
{
    tankOf(1, 1);
    // Takes the tank off its timers so that the direct update calls below are the steps being
    // measured.
    tank->stop();
    addScope({400, 264});
    tank->update(kDt);
    // 200 points a second, about 3.33 in this frame. The scope's height does not move the tank,
    // which drives sideways.
    EXPECT_FLOAT_EQ(tank->getPositionX(), 200 + 200 * kDt);
    EXPECT_FLOAT_EQ(tank->getPositionY(), 64);
    // Wanted 45 degrees; one frame turns all three guns by 1 degree.
    expectGuns(1, -24, 26);

    // Within 2 points of the scope the tank stays; the guns keep turning.
    tank->setPosition(399, 64);
    // Two points right and two above keeps the wanted angle at 45 degrees, so the guns go on by
    // one more degree although the tank stands still.
    scope->setPosition(401, 66);
    tank->update(kDt);
    EXPECT_FLOAT_EQ(tank->getPositionX(), 399);
    expectGuns(2, -23, 27);

    // Settles within a degree of the wanted angle.
    for (int i = 0; i < 200; ++i) {
        // The centre gun is at 2 with 43 degrees to go, one per frame, so 200 frames leave plenty
        // of time to show that it settles and does not swing past.
        tank->update(kDt);
    }
    EXPECT_NEAR(tank->getGun(Player::Gun::Centre)->getRotation(), 45, 1.01);
    EXPECT_FLOAT_EQ(tank->getPositionX(), 399);

    // Driving right from 790 stops at the edge.
    scope->setPosition(2000, 300);
    tank->setPosition(790, 64);
    // Ten frames would cover 33 points from 790, well past the edge at 800.
    for (int i = 0; i < 10; ++i) {
        tank->update(kDt);
    }
    EXPECT_FLOAT_EQ(tank->getPositionX(), 800);
}

TEST_F(PlayerTest, ShieldAbsorbsHitsAndShowsWhileItLasts)
{
    tankOf(1, 1);
    // A shake ends with the layer at (0, 0), so an odd starting place shows whether one has run.
    layer->setPosition(7, 7);
    tank->setProtectTime(0.5f);
    // The hit of 500 exceeds the tank's 200 health, so health left unchanged proves that the
    // shield took all of it. An absorbed hit returns true.
    EXPECT_TRUE(tank->hurt(500));
    EXPECT_FLOAT_EQ(tank->getHp(), 200);
    EXPECT_EQ(layer->getPosition(), eng::Vec2(7, 7));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hpBar->getNumberOfRunningActions(), 0u);

    tank->update(0.25f);
    EXPECT_TRUE(tank->getProtect()->isVisible());
    tank->update(0.25f);
    // One frame more after the half second is used up, by which time the shield must be hidden and
    // its time exactly 0, not below.
    tank->update(kDt);
    EXPECT_FALSE(tank->getProtect()->isVisible());
    EXPECT_EQ(tank->getProtectTime(), 0.0f);
}

TEST_F(PlayerTest, HitsShakeCountTheBarAndExactZeroKillsOnce)
{
    tankOf(1, 1);
    tank->stop();
    layer->setPosition(7, 7);
    // A hit that the living tank survives returns false. The killing hit below returns true, and a
    // hit on a dead tank returns false again, so the result alone does not tell a kill from a
    // shielded hit.
    EXPECT_FALSE(tank->hurt(50));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    advance(0.3f);
    EXPECT_EQ(layer->getPosition(), eng::Vec2(0, 0));
    // 150 of 200 health is 75 percent. The bar gets there by animation, which is why the clock is
    // advanced first.
    EXPECT_FLOAT_EQ(hpBar->getPercent(), 75);

    // Takes exactly the 150 that are left. Health of 0 already counts as dead, and the game over
    // must be reported once, even when another hit follows.
    EXPECT_TRUE(tank->hurt(150));
    EXPECT_EQ(tank->getHp(), 0.0f);
    EXPECT_FALSE(tank->alive());
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(tank->hurt(40));
    EXPECT_EQ(gameOvers, 1);

    // A relive: reset, refresh and five seconds of shield.
    tank->reset();
    tank->refreshPlayerState();
    tank->setProtectTime(5);
    EXPECT_TRUE(tank->alive());
    EXPECT_FLOAT_EQ(tank->getHp(), 200);
    EXPECT_TRUE(tank->hurt(1000));
}

// With shake off the layer still moves, but its draw offset cancels the movement frame by frame: a
// layer at (3, -2) needs an offset of (-3, 2).
TEST_F(PlayerTest, WithShakeOffAHitMovesTheLayerButNotItsPicture)
{
    tankOf(1, 1);
    tank->stop();
    Settings still;
    still.shake = Settings::Shake::Off;
    GameSettings::use(still);
    EXPECT_FALSE(tank->hurt(50));
    bool moved = false;
    for (int frame = 0; frame < 15; ++frame) {
        advance(1.0f / 60.0f);
        // Remembers whether the layer moved at all. Without this the zero sum would hold just as
        // well for a layer that stood still.
        moved = moved || layer->getPosition() != eng::Vec2(0, 0);
        EXPECT_EQ(layer->getPosition() + layer->getDrawOffset(), eng::Vec2(0, 0)) << frame;
    }
    EXPECT_TRUE(moved) << "the layer itself shakes as ever";
    EXPECT_EQ(layer->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(layer->getDrawOffset(), eng::Vec2(0, 0));
    // The settings are shared, so they are put back for the tests that follow.
    GameSettings::reset();
}

TEST_F(PlayerTest, FullPowerStartsTheRushAndEmptiesTheGauge)
{
    tankOf(1, 1);
    tank->stop();
    struct Case {
        float start;
        float gain;
        int rushes;
        float after;
    };
    // 98 + 4 passes 100, and the 2 left over are dropped, not carried on. 0 - 5 stays at 0 and
    // does not go negative.
    constexpr Case kCases[] = {{96, 4, 1, 0}, {98, 4, 1, 0}, {50, 4, 0, 54}, {0, -5, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.gain);
        rushes = 0;
        tank->setPower(c.start);
        tank->addPower(c.gain);
        EXPECT_EQ(rushes, c.rushes);
        EXPECT_FLOAT_EQ(tank->getPower(), c.after);
    }

    // The bar fills, then empties after half a second.
    powerBar->stopAllActions();
    // The table rows have already set bar animations going, so those are stopped and the bar
    // placed by hand before this one is timed.
    powerBar->setPercent(96);
    tank->setPower(96);
    tank->addPower(4);
    // The bar shows full for a while although the tank's own power drops to 0 at once, so the two
    // differ on purpose here.
    advance(0.3f);
    EXPECT_FLOAT_EQ(powerBar->getPercent(), 100);
    advance(0.5f);
    EXPECT_FLOAT_EQ(powerBar->getPercent(), 0);
}

TEST_F(PlayerTest, GoldIsPassedOnWhole)
{
    tankOf(1, 1);
    // The fraction is cut off, not rounded: 2.9 passes on 2.
    tank->addGold(2.9f);
    tank->addGold(1);
    EXPECT_EQ(gold, (std::vector<int>{2, 1}));
}

TEST_F(PlayerTest, TouchControlPlacesTheScopeAndTurnsTheGuns)
{
    // Set before the tank is made. Leaving display mode then creates the touch listener, since
    // this is the control mode that uses one.
    Global::data.controlMode = 1;
    tankOf(1, 2);
    tank->stop();
    addScope({200, 400});
    tank->setDisplayMode(false);
    ASSERT_TRUE(tank->hasTouchListener());

    touch(1, {300, 164});
    EXPECT_EQ(scope->getPosition(), eng::Vec2(300, 164));
    // The touch is 100 right of and 100 above the tank, hence 45 degrees, with the side guns 25 to
    // either side. Unlike the gradual turn in update, the guns get there at once.
    expectGuns(45, 20, 70);

    // Below the tank's line: clamped to the side touched.
    touch(2, {300, 14});
    // All three guns go to 90 without their usual spread, and the scope is lifted from 14 to the
    // tank's height of 64.
    expectGuns(90, 90, 90);
    EXPECT_EQ(scope->getPosition(), eng::Vec2(300, 64));
    touch(3, {100, 14});
    expectGuns(-90, -90, -90);

    // The scope stays inside its area.
    touch(4, {900, 470});
    EXPECT_EQ(scope->getPosition(), eng::Vec2(800, 420));

    // Display mode drops the listener; other schemes never make one.
    tank->setDisplayMode(true);
    EXPECT_FALSE(tank->hasTouchListener());
    Global::data.controlMode = 2;
    tank->setDisplayMode(false);
    EXPECT_FALSE(tank->hasTouchListener());
    // Without a listener the touch must go unnoticed, so the scope keeps the place from the last
    // handled touch.
    touch(5, {300, 164});
    EXPECT_EQ(scope->getPosition(), eng::Vec2(800, 420));
}

TEST_F(PlayerTest, DisplayTankWorksWithoutABattle)
{
    // Cleared before the tank is created, so creation too has to manage without a running battle.
    Battle::setRunning(nullptr);
    tankOf(2, 2, {400, 120});
    tank->setDisplayMode(true);
    tank->getGun(Player::Gun::Centre)->setRotation(30);
    tank->getGun(Player::Gun::Left)->setRotation(5);
    tank->getGun(Player::Gun::Right)->setRotation(55);
    advance(1.0f);
    EXPECT_EQ(tank->getPosition(), eng::Vec2(400, 120));
    // At one degree per frame, 30 degrees need about half of this second. The guns return
    // together, which is why the left one stays 25 behind the centre throughout.
    EXPECT_NEAR(tank->getGun(Player::Gun::Centre)->getRotation(), 0, 1.01);
    EXPECT_NEAR(tank->getGun(Player::Gun::Left)->getRotation() + 25, tank->getGun(Player::Gun::Centre)->getRotation(),
                1e-3);
    EXPECT_FALSE(BattleState::current().bullet.playerbullets.empty());

    // No bars, no rush, no gold counter, no scene to tell: nothing breaks.
    tank->addPower(100);
    tank->addGold(5);
    EXPECT_TRUE(tank->hurt(10000));
    EXPECT_EQ(tank->getPower(), 0.0f);
    // Gives whatever the hit and the death have set going time to run while there is still no
    // battle to ask.
    advance(0.5f);
}

TEST_F(PlayerTest, NoTankWithoutItsBodyPicture)
{
    // No body picture is registered for type 7. Creation has to fail with null and must not leave
    // a half-made tank behind as the current instance.
    Global::data.tankType = 7;
    EXPECT_EQ(Player::create(), nullptr);
    EXPECT_EQ(Player::getInstance(), nullptr);
}

} // namespace
