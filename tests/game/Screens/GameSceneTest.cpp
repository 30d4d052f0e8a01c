/*
 * Plays battles against generated files and checks how the battlefield is built, how it scrolls,
 * when the boss warning comes and what is saved. The clock is moved by step, in frames, or
 * advance, in seconds. The map width decides the length of the run: the screen's 800 points come
 * off, and the rest scrolls by at 40 points a second. An 800-point map therefore goes straight to
 * the boss warning, while a 4800-point map takes 100 s.
 */
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/game/Screens/GameSceneFixture.h"

#include "Controller/EnemyController.h"
#include "Systems/Global.h"
#include "Systems/Notifications.h"

#include "engine/events/NotificationCenter.h"
#include "engine/platform/MissingResources.h"
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

namespace {

using scene_test::GameSceneFixture;

class GameSceneTest : public GameSceneFixture {};

// The mark's x inside its track runs from 5 at the start to 265 at the end of the map, 260 points
// in all. Needs a running battle whose display was loaded.
float markX(const GameSceneFixture& f) { return f.hud("mapMark")->getPositionX(); }

TEST_F(GameSceneTest, BuildsTheBattlefieldFromTheCurrentMap)
{
    Global::data.curMap = 2;
    writeBattleFiles(2, 4800);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);

    EXPECT_FLOAT_EQ(battle->getMapLength(), 4000.0f);
    EXPECT_EQ(battle->getTiledMap()->getLocalZOrder(), GameScene::kMapZOrder);
    EXPECT_EQ(battle->getSkyLayer()->getLocalZOrder(), GameScene::kSkyZOrder);
    EXPECT_EQ(battle->getMiddleLayer()->getLocalZOrder(), GameScene::kMiddleZOrder);
    // Sky: k < 4000 / 1000 x 0.5 + 1 = 3; middle: k < 8 / 3 + 1, so 4.
    EXPECT_EQ(battle->getSkyLayer()->getChildrenCount(), 3u);
    EXPECT_EQ(battle->getMiddleLayer()->getChildrenCount(), 4u);
    // The copies stand side by side, one picture width apart: the third is at 2 x 1000.
    EXPECT_FLOAT_EQ(battle->getSkyLayer()->getChildren()[2]->getPositionX(), 2000.0f);
    EXPECT_FLOAT_EQ(battle->getSkyLayer()->getChildren()[0]->getPositionY(), 480.0f);

    Player* tank = battle->getTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->getPosition(), GameScene::kTankPoint);
    EXPECT_EQ(Player::getInstance(), tank);
    EXPECT_EQ(battle->getScope()->getPosition(), GameScene::kScopePoint);
    EXPECT_NE(battle->getStick(), nullptr);
    EXPECT_EQ(battle->getGoldLabel()->getString(), "120");
    EXPECT_FALSE(hud("bossHp")->isVisible());
    EXPECT_FALSE(hud("bossVs")->isVisible());
    EXPECT_FALSE(hud("bossIcon")->isVisible());
    EXPECT_FALSE(hud("combBg")->isVisible());
    EXPECT_TRUE(musicWas("sounds/game_music.mp3", true));

    const BattleSnapshot snapshot = battle->snapshot();
    EXPECT_EQ(snapshot.map, 2);
    EXPECT_EQ(snapshot.level, 1);
    EXPECT_FLOAT_EQ(snapshot.tankMaxHp, tank->getMaxHp());
    EXPECT_FALSE(snapshot.hasBoss);

    // The hit-point bar counts up to full over half a second.
    advance(0.6f);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(hud("playerHp"))->getPercent(), 100.0f);
}

TEST_F(GameSceneTest, ScrollsTheWholeMapBeforeTheBossWarning)
{
    writeBattleFiles(1, 4800);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    // The waves must not end the battle before the map does, nor a full gauge speed it up:
    // this is the normal pace.
    battle->getTank()->setProtectTime(1000.0f);
    battle->getTank()->setMaxPower(1e9f);
    step(1);
    EXPECT_NEAR(markX(*this), 5.0f, 0.1f);

    advance(50.0f);
    // 50 s at 40 points a second is half of the 4000, so the mark stands at 5 + 260 / 2 = 135.
    EXPECT_NEAR(battle->getMapDistance(), 2000.0f, 2.0f);
    EXPECT_NEAR(markX(*this), 135.0f, 0.2f);
    // The far layers travel at a half and two thirds of the map's pace.
    EXPECT_NEAR(battle->getSkyLayer()->getPositionX(), -1000.0f, 1.0f);
    EXPECT_NEAR(battle->getMiddleLayer()->getPositionX(), -1333.3f, 1.5f);

    // Just short of the 100 s the map needs, about 3996 points; the next 0.2 s carry it over the
    // end.
    advance(49.9f);
    EXPECT_FALSE(battle->isBossCome);
    advance(0.2f);
    EXPECT_TRUE(battle->isBossCome);
    EXPECT_FLOAT_EQ(battle->getMapDistance(), 4000.0f);
    EXPECT_FLOAT_EQ(markX(*this), 265.0f);
    EXPECT_TRUE(musicWas("sounds/danger.mp3", false));

    // The map stays at its end and the mark on the end of its track.
    advance(1.0f);
    EXPECT_FLOAT_EQ(battle->getTiledMap()->getPositionX(), -4000.0f);
    EXPECT_FLOAT_EQ(markX(*this), 265.0f);
}

TEST_F(GameSceneTest, BossWarningSwapsTheTopBarAndBringsTheMusic)
{
    // A map as wide as the screen has nothing to scroll, so the warning starts within the first
    // two frames.
    writeBattleFiles(1, 800);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    const float restY = hud("mainBg")->getPositionY();
    step(2);
    ASSERT_TRUE(battle->isBossCome);

    // After 1 s the bar has moved up but still has its old contents; by 2.1 s these have been
    // swapped, and by 4.1 s it is back at rest.
    advance(1.0f);
    EXPECT_GT(hud("mainBg")->getPositionY(), restY);
    EXPECT_TRUE(hud("goldBg")->isVisible());
    advance(1.1f);
    EXPECT_FALSE(hud("goldBg")->isVisible());
    EXPECT_FALSE(battle->getGoldLabel()->isVisible());
    EXPECT_FALSE(hud("playerPower")->isVisible());
    EXPECT_FALSE(hud("powerIcon")->isVisible());
    EXPECT_TRUE(hud("bossVs")->isVisible());
    EXPECT_TRUE(hud("bossHp")->isVisible());
    EXPECT_TRUE(hud("bossIcon")->isVisible());

    advance(2.0f);
    EXPECT_FLOAT_EQ(hud("mainBg")->getPositionY(), restY);
    EXPECT_TRUE(musicWas("sounds/boss_music.mp3", true));

    // Called directly, so no boss has to be fought. The gold and power display is back 2.1 s
    // later.
    battle->bossDead();
    EXPECT_TRUE(battle->isBossDead);
    advance(2.1f);
    EXPECT_TRUE(hud("goldBg")->isVisible());
    EXPECT_TRUE(hud("playerPower")->isVisible());
    EXPECT_FALSE(hud("bossHp")->isVisible());
    EXPECT_FALSE(hud("bossVs")->isVisible());
}

TEST_F(GameSceneTest, TheBossDependsOnTheLevelOnly)
{
    struct Case {
        int level;
        int kind;
    };
    // A damaged level still brings a real boss.
    constexpr Case kCases[] = {{1, 1009}, {4, 1012}, {6, 1014}, {0, 1009}, {-7, 1009}, {99, 1014}};
    // The kind is 1008 plus the level, with the level first held to 1 to 6: 4 gives 1012, 99
    // counts as 6 and gives 1014, -7 counts as 1 and gives 1009.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameScene::bossKindForLevel(c.level), c.kind);
    }
}

TEST_F(GameSceneTest, ADamagedRecordPlaysTheNearestRealLevel)
{
    struct Case {
        int map;
        int level;
        int playedMap;
        int playedLevel;
    };
    // Map and level are limited separately, to 1 to 3 and 1 to 6: {9, 42} plays 3 and 6, while
    // {-4, 3} changes the map and keeps the level.
    constexpr Case kCases[] = {{0, 0, 1, 1}, {-4, 3, 1, 3}, {9, 42, 3, 6}, {2, -1, 2, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.map << " " << c.level);
        Global::data.curMap = c.map;
        Global::data.curLevel = c.level;
        // The files go under the number that should be played; a battle that used a damaged map
        // number would find no map, and its length would not be 800.
        writeBattleFiles(c.playedMap, 1600);
        GameScene* battle = startBattle();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getMap(), c.playedMap);
        EXPECT_EQ(battle->getLevel(), c.playedLevel);
        EXPECT_FLOAT_EQ(battle->getMapLength(), 800.0f);
        advance(1.0f);
        EXPECT_GT(battle->getPlayTime(), 0.9f);
    }
}

TEST_F(GameSceneTest, ADamagedTankChoiceDrivesTheFirstTank)
{
    struct Case {
        int type;
        int level;
        int playedType;
        int playedLevel;
    };
    // Type and level follow different rules. An unknown type falls back to tank 1, however large
    // the number, but the level moves to the nearest of 1 to 3: {3, 99} keeps type 3 and gets
    // level 3.
    constexpr Case kCases[] = {{0, 0, 1, 1}, {12345, 2, 1, 2}, {3, 99, 3, 3}, {-2, -7, 1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.level);
        Global::data.tankType = c.type;
        Global::data.tankLevel = c.level;
        writeBattleFiles(1, 1600);
        GameScene* battle = startBattle();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getTank()->getTankType(), c.playedType);
        EXPECT_EQ(battle->getTank()->getTankLevel(), c.playedLevel);
    }
}

TEST_F(GameSceneTest, MissingFilesAreRecordedAndTheBattleStillRuns)
{
    // Neither the test files nor the generated tree: every look-up fails.
    eng::FileUtils::getInstance()->setResourceRoot((writableDir() / "nothing-here").string());
    // Only the tank's body and its bullet are there: without either there is no battle.
    for (const char* frame : {"tank_1_1.png", "player_bullet_1_1.png"}) {
        // A 4 x 4 picture at four bytes a pixel, all opaque white. The frame names match tank type
        // 1, level 1 from the fixture's record.
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(eng::Texture2D::createWithRGBA(4, 4, std::move(pixels), frame),
                                                eng::Rect(0.0f, 0.0f, 4.0f, 4.0f)),
            frame);
    }
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(eng::MissingResources::contains("maps/map_1/map_1.tmx"));
    EXPECT_TRUE(eng::MissingResources::contains("en/ui/csb/mainUI.csb"));
    EXPECT_TRUE(eng::MissingResources::contains("maps/map_1/sky_1.jpg"));
    // A missing map counts as length 0, not as 0 - 800.
    EXPECT_FLOAT_EQ(battle->getMapLength(), 0.0f);
    // Without a map there is nothing to scroll: the boss warning comes at once.
    step(3);
    EXPECT_TRUE(battle->isBossCome);
    EXPECT_EQ(battle->getSkyLayer()->getChildrenCount(), 0u);
    advance(5.0f);
    EXPECT_GT(battle->getPlayTime(), 5.0f);
}

TEST_F(GameSceneTest, ALostTankStopsTheBattleOnTheNextFrame)
{
    writeBattleFiles(1, 800);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    step(2);
    // The boss warning is running.
    ASSERT_TRUE(battle->isBossCome);
    // Lets the bar finish its half-second rise, so the 0 below comes from the loss and not from a
    // bar that never filled.
    advance(0.6f);
    battle->isGameOver = true;
    step(1);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(hud("playerHp"))->getPercent(), 0.0f);
    EXPECT_TRUE(Global::isGamePause);
    const float stopped = battle->getPlayTime();
    advance(1.0f);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), stopped);
    // A lost battle writes nothing.
    EXPECT_EQ(savedRecord().curLevel, 0);
}

TEST_F(GameSceneTest, GoldPickedUpCountsWithoutSaving)
{
    writeBattleFiles(1, 1600);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    battle->addGold(50);
    // 120 from the fixture plus 50; getTotalGold counts the 50 of this battle alone.
    EXPECT_EQ(Global::data.gold, 170);
    EXPECT_EQ(battle->getTotalGold(), 50);
    EXPECT_EQ(battle->getGoldLabel()->getString(), "170");
    EXPECT_EQ(audio.effectsPlayed().back(), "sounds/gold.mp3");
    EXPECT_EQ(savedRecord().gold, 0);
}

TEST_F(GameSceneTest, ListensForRecordChangesOnlyWhileOnStage)
{
    writeBattleFiles(1, 1600);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    Global::data.gold = 999;
    eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify);
    EXPECT_EQ(battle->getGoldLabel()->getString(), "999");

    // Without this reference the battle could be freed with its scene, and the checks below would
    // use a dead pointer.
    const eng::Ptr<GameScene> kept(battle);
    director().replaceScene(eng::Scene::create().get());
    step(1);
    EXPECT_FALSE(eng::NotificationCenter::getInstance()->hasObserver(battle, kMoneyChangeNotify));
    EXPECT_FALSE(eng::NotificationCenter::getInstance()->hasObserver(battle, kUpdateDataNotify));
    EXPECT_EQ(audio.currentMusic(), "sounds/ui_music.mp3");
    Global::data.gold = 5;
    eng::NotificationCenter::getInstance()->postNotification(kMoneyChangeNotify);
    EXPECT_EQ(battle->getGoldLabel()->getString(), "999");
}

TEST_F(GameSceneTest, ARushScrollsFourTimesAsFastAndHoldsBackTheBoss)
{
    writeBattleFiles(1, 1600);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    battle->isRushing = true;
    battle->rushTime = GameScene::kRushSeconds;

    advance(2.0f);
    // Four times 40 is 160 points a second, so 2 s give 320 and the whole 800 take 5 s.
    EXPECT_NEAR(battle->getMapDistance(), 320.0f, 3.0f);
    // The end of the map comes after 5 s; the warning waits for the rush to end.
    advance(10.0f);
    EXPECT_FLOAT_EQ(battle->getMapDistance(), 800.0f);
    EXPECT_FALSE(battle->isBossCome);
    // 12 s into the rush it is still on; 16.2 s after its start it is over and the held-back
    // warning has come.
    advance(4.2f);
    EXPECT_FALSE(battle->isRushing);
    EXPECT_TRUE(battle->isBossCome);
}

} // namespace
