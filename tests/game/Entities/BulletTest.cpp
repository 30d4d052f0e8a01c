/*
 * Checks the shots that BulletController spawns: their numbers, looks, flight and failures. Most
 * tests set the stage or the tank type first, because a shot takes its damage from them, then
 * spawn by code and read the bullet back or move it by calling update directly. Spawned shots land
 * on the fixture's layer and in one of two battle lists, player or enemy, and a refused spawn must
 * leave both untouched.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Entities/Bullet.h"
#include "Entities/Explosion.h"
#include "Entities/StageIndex.h"
#include "Systems/Global.h"

#include "engine/platform/MissingResources.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using battle_test::BattleFixture;

class BulletTest : public BattleFixture {};

// The code is what the spawner is asked for and the type is what the bullet then reports. They can
// differ: 101, 102 and 103 share type 101, and 114 reports 113.
struct PlainKind {
    int code;
    int type;
    int owner;
    float radius;
    float moveVelocity;
    bool canDestory;
    bool spins;
    // Enemy damage follows the stage: 109 fits 25 * (stage + 1) / 6, about 8.33 on stage 1 and
    // 79.17 on stage 18. Player shots and 112 have the same number in both columns.
    float damageAtStage1;
    float damageAtStage18;
};

// Every plain kind the spawner makes, with tank 1 for the player's shots.
constexpr PlainKind kPlainKinds[] = {
    {101, 101, 1001, 10, 600, false, false, 50, 50},
    {102, 101, 1001, 10, 600, false, false, 100, 100},
    {103, 101, 1001, 0, 500, false, false, 200, 200},
    {106, 106, 1001, 60, 1000, false, false, 100, 100},
    {109, 109, 1002, 15, -200, false, true, 25.0f * 2 / 6, 25.0f * 19 / 6},
    {110, 110, 1002, 15, -200, false, true, 25.0f * 2 / 6, 25.0f * 19 / 6},
    {111, 111, 1002, 20, -200, false, true, 25.0f * 2 / 6, 25.0f * 19 / 6},
    {112, 112, 1002, 15, -200, true, false, 20, 20},
    {113, 113, 1002, 8, -150, false, true, 10.0f * 7 / 6, 40},
    {114, 113, 1002, 8, -150, false, true, 5.0f * 7 / 6, 20},
    {115, 115, 1002, 10, -150, true, true, 35, 120},
    {116, 115, 1002, 10, -150, true, true, 35, 120},
};

TEST_F(BulletTest, EveryPlainKindSpawnsWithItsNumbersAndLook)
{
    for (const PlainKind& k : kPlainKinds) {
        SCOPED_TRACE(k.code);
        Bullet* bullet = BulletController::spawnBullet(k.code, {100, 200}, {0, 1});
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->type, k.type);
        EXPECT_EQ(bullet->getOwner(), k.owner);
        EXPECT_FLOAT_EQ(bullet->radius, k.radius);
        EXPECT_FLOAT_EQ(bullet->getMoveVelocity(), k.moveVelocity);
        EXPECT_EQ(bullet->getCanDestory(), k.canDestory);
        EXPECT_FLOAT_EQ(bullet->getDamage(), k.damageAtStage1);
        // The vector is direction times speed, so a negative speed turns the shot round: 109 fired
        // along (0, 1) gets (0, -200).
        EXPECT_EQ(bullet->getVector(), eng::Vec2(0, k.moveVelocity));
        EXPECT_EQ(bullet->getPosition(), eng::Vec2(100, 200));
        EXPECT_EQ(bullet->getParent(), layer.get());
        EXPECT_EQ(bullet->getLocalZOrder(), 9);
        ASSERT_NE(bullet->sprite, nullptr);
        EXPECT_EQ(bullet->sprite->getParent(), bullet);
        // The owner decides the list, and a new shot goes to its end, which is why back() finds
        // it.
        const auto& list = k.owner == 1001 ? BattleState::current().bullet.playerbullets : BattleState::current().bullet.emenysbullets;
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.back().get(), bullet);
        // Spinning is an action on the bullet node itself. The frame loop of the heavy shot runs
        // on its sprite and so does not count here, which is why 103 is marked as not spinning.
        EXPECT_EQ(bullet->getNumberOfRunningActions() > 0, k.spins);
    }
    EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), 4u);
    EXPECT_EQ(BattleState::current().bullet.emenysbullets.size(), 8u);
}

TEST_F(BulletTest, EnemyDamagesGrowToTheLastStage)
{
    // Map 3 level 6 is stage (3 - 1) * 6 + 6 = 18, the last one.
    setStage(3, 6);
    for (const PlainKind& k : kPlainKinds) {
        SCOPED_TRACE(k.code);
        Bullet* bullet = BulletController::spawnBullet(k.code, {}, {});
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->getDamage(), k.damageAtStage18, 1e-4);
    }
    EXPECT_NEAR(Bullet::create()->getDamage(), 47.5f, 1e-4);
    setStage(1, 1);
    EXPECT_NEAR(Bullet::create()->getDamage(), 5.0f, 1e-4);
}

TEST_F(BulletTest, StageIndexStaysInRangeForDamagedRecords)
{
    // In range the stage is (map - 1) * 6 + level, so map 2 level 3 gives 9. Anything outside ends
    // up within 1 to 18, and the largest int must not overflow on the way.
    struct Case {
        int map;
        int level;
        int stage;
    };
    // clang-format off
    constexpr Case kCases[] = {{1, 1, 1}, {1, 6, 6}, {2, 3, 9}, {3, 6, 18},
                               {0, 0, 1}, {-7, 3, 1}, {9, 9, 18}, {2147483647, 2147483647, 18}};
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.map << "/" << c.level);
        setStage(c.map, c.level);
        EXPECT_EQ(StageIndex::current(), c.stage);
    }
    // A hugely negative map counts as stage 1, so the shot does 25 * 2 / 6, about 8.33, and not a
    // negative damage.
    setStage(-2147483647, 5);
    EXPECT_NEAR(BulletController::spawnBullet(109, {}, {})->getDamage(), 25.0f * 2 / 6, 1e-4);
}

TEST_F(BulletTest, PlayerShotsHitHarderWithBetterTanks)
{
    // Rows are tank types and columns are codes 101 to 103. Each better tank adds 100 to every
    // shot, so code 102 goes 100, 200, 300.
    constexpr float kDamage[3][3] = {{50, 100, 200}, {150, 200, 300}, {250, 300, 400}};
    for (int tankType = 1; tankType <= 3; ++tankType) {
        Global::data.tankType = tankType;
        for (int code = 101; code <= 103; ++code) {
            SCOPED_TRACE(testing::Message() << "tank " << tankType << " code " << code);
            Bullet* bullet = BulletController::spawnBullet(code, {}, {0, 1});
            ASSERT_NE(bullet, nullptr);
            EXPECT_FLOAT_EQ(bullet->getDamage(), kDamage[tankType - 1][code - 101]);
        }
    }
    // An unknown tank does no damage, and its heavy shot is not animated.
    Global::data.tankType = 4;
    // Only the pictures for codes 101 and 103 are registered for tank 4. Code 102 is left without
    // one on purpose, for the last check.
    registerFrame("player_bullet_4_1.png");
    registerFrame("player_bullet_4_3_1.png");
    Bullet* plain = BulletController::spawnBullet(101, {}, {0, 1});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getDamage(), 0.0f);
    Bullet* heavy = BulletController::spawnBullet(103, {}, {0, 1});
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->sprite->getNumberOfRunningActions(), 0u);
    // Without its picture there is no shot at all.
    EXPECT_EQ(BulletController::spawnBullet(102, {}, {0, 1}), nullptr);
}

TEST_F(BulletTest, HeavyShotLoopsItsTanksFrames)
{
    // Frames last 0.1 s: tank 1 loops 8 of them, tank 2 six, tank 3 three.
    Bullet* shots[3] = {};
    // The tank type is read when a shot is spawned, so the three shots keep their own loops
    // although the global value moves on.
    for (int tankType = 1; tankType <= 3; ++tankType) {
        Global::data.tankType = tankType;
        shots[tankType - 1] = BulletController::spawnBullet(103, {}, {0, 1});
        ASSERT_NE(shots[tankType - 1], nullptr);
    }
    // Compares the frame on show with the cached frame of that name, so the test sees the picture
    // and not the state of the action.
    const auto shows = [](Bullet* shot, int tankType, int frame) {
        const std::string name =
            "player_bullet_" + std::to_string(tankType) + "_3_" + std::to_string(frame) + ".png";
        return shot->sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->findSpriteFrame(name).get());
    };
    // 0.35 s lies in the middle of the fourth frame, away from a frame change. Three frames have
    // been passed, so tank 3's loop of three is back at frame 1.
    advance(0.35f);
    EXPECT_TRUE(shows(shots[0], 1, 4));
    EXPECT_TRUE(shows(shots[1], 2, 4));
    EXPECT_TRUE(shows(shots[2], 3, 1));
    // At 0.65 s six frames have been passed: tank 1 shows frame 7, while 6 mod 6 and 6 mod 3 are
    // both 0, so the other two show frame 1.
    advance(0.3f);
    EXPECT_TRUE(shows(shots[0], 1, 7));
    EXPECT_TRUE(shows(shots[1], 2, 1));
    EXPECT_TRUE(shows(shots[2], 3, 1));
}

TEST_F(BulletTest, SpinningShotsTurnTwiceEveryTwoSeconds)
{
    Bullet* spinning = BulletController::spawnBullet(109, {}, {0, 1});
    Bullet* still = BulletController::spawnBullet(112, {}, {0, 1});
    ASSERT_NE(spinning, nullptr);
    ASSERT_NE(still, nullptr);
    advance(0.5f);
    // Two turns in 2 s are 360 degrees a second, so 180 after half a second. One frame of 1/60 s
    // turns 6 degrees, and the tolerance allows about two frames.
    EXPECT_NEAR(spinning->getRotation(), 180.0f, 13.0f);
    EXPECT_EQ(still->getRotation(), 0.0f);
}

TEST_F(BulletTest, EnemyShotsFlyAgainstTheirDirection)
{
    struct Case {
        int code;
        float speed;
    };
    for (const Case& c : {Case{109, 200}, Case{111, 200}, Case{113, 150}, Case{116, 150}}) {
        SCOPED_TRACE(c.code);
        Bullet* bullet = BulletController::spawnBullet(c.code, {300, 400}, {0, 1});
        ASSERT_NE(bullet, nullptr);
        // Half a second at speed -200 along (0, 1) takes 109 from y 400 down to 300.
        bullet->update(0.5f);
        EXPECT_EQ(bullet->getPosition(), eng::Vec2(300, 400 - c.speed / 2));
    }
    Bullet* shot = BulletController::spawnBullet(101, {300, 100}, {0.6f, 0.8f});
    ASSERT_NE(shot, nullptr);
    // A player shot keeps its direction: 600 along (0.6, 0.8) is 360 across and 480 up in one
    // second.
    shot->update(1.0f);
    EXPECT_NEAR(shot->getPosition().x, 300 + 360, 1e-3);
    EXPECT_NEAR(shot->getPosition().y, 100 + 480, 1e-3);
}

// A fire-rain flame is drawn solid in the sky and see-through, as the explosions there are,
// once its lower edge is down where the tank drives, whatever its size.
TEST_F(BulletTest, FireRainFlamesAreSeeThroughNearTheGround)
{
    // The flame's real picture: 64 x 128, its lower edge 64 below its centre at scale 1.
    std::vector<std::uint8_t> pixels(4 * 64 * 128, 255);
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(64, 128, std::move(pixels), "firerain_1.png");
    // The frame needs its true size because the opacity depends on the lower edge, which is y - 64
    // * scale.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 64.0f, 128.0f)), "firerain_1.png");
    struct Case {
        float y;
        float scale;
        std::uint8_t opacity;
    };
    // An edge exactly on the band is still solid, and one pixel lower is see-through. At 90 above
    // the band, scale 1.5 puts the edge 6 below it (90 - 96), while scale 0.8 leaves it 38.8 above
    // (90 - 51.2).
    const Case cases[] = {
        {560.0f, 1.0f, 255},
        {Explosion::kGroundBand + 64.0f, 1.0f, 255},
        {Explosion::kGroundBand + 63.0f, 1.0f, Explosion::kGroundOpacity},
        {Explosion::kGroundBand + 90.0f, 1.5f, Explosion::kGroundOpacity},
        {Explosion::kGroundBand + 90.0f, 0.8f, 255},
        {70.0f, 0.8f, Explosion::kGroundOpacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " scale " << c.scale);
        // A flame flies 1000 pixels a second, so it starts one frame's flight, about 16.7 pixels,
        // above the wanted height and the single update brings it there.
        Bullet* flame = BulletController::spawnBullet(106, {400.0f, c.y + 1000.0f / 60.0f}, {0.0f, -1.0f});
        ASSERT_NE(flame, nullptr);
        ASSERT_NE(flame->sprite, nullptr);
        EXPECT_EQ(flame->sprite->getOpacity(), 255) << "solid when made";
        // The scale has to be set before update, which is where the opacity is chosen.
        flame->setScale(c.scale);
        flame->update(1.0f / 60.0f);
        EXPECT_NEAR(flame->getPositionY(), c.y, 1e-3);
        EXPECT_EQ(flame->sprite->getOpacity(), c.opacity);
        BulletController::clear();
    }
}

TEST_F(BulletTest, UnknownKindsAndMissingPicturesSpawnNothing)
{
    // 108 is a real type, the one a bare Bullet::create() has, yet the spawner does not make it.
    for (int code : {108, 100, 118, 0, -1, 1003}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(BulletController::spawnBullet(code, {}, {0, 1}), nullptr);
    }
    // A known kind without its picture is refused too, and the missing name is recorded.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("enemy_bullet_2.png");
    EXPECT_EQ(BulletController::spawnBullet(110, {}, {0, 1}), nullptr);
    EXPECT_TRUE(eng::MissingResources::contains("enemy_bullet_2.png"));
    // A refused spawn leaves nothing half-built, neither in the battle's lists nor on the layer.
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    EXPECT_TRUE(BattleState::current().bullet.emenysbullets.empty());
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(BulletTest, BareBulletIsTheStillEnemyShot)
{
    eng::Ptr<Bullet> bullet = Bullet::create();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->type, 108);
    EXPECT_EQ(bullet->getOwner(), 1002);
    EXPECT_EQ(bullet->radius, 10.0f);
    EXPECT_EQ(bullet->getMoveVelocity(), -200.0f);
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 0u);
    bullet->setRotation(30.0f);
    // reset also puts the rotation back, so a bullet that has turned starts upright when it is
    // used again.
    bullet->reset();
    EXPECT_EQ(bullet->getRotation(), 0.0f);
}

} // namespace
