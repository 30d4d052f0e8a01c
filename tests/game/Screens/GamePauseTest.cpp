/*
 * Checks that pausing a battle freezes its nodes, map and play time, and that resuming releases
 * what the pause stopped and nothing else. A test hangs probes on the battle before or after the
 * pause, lets frames pass and sees whether a probe's timer and action moved. Global::isGamePause
 * is shared by all battles, so it is checked along with the nodes. The last suite starts its own
 * battle, because there the first-battle guide does the pausing.
 */
#include "tests/game/Screens/GameSceneFixture.h"

#include "Systems/Global.h"
#include "Systems/Notifications.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using scene_test::GameSceneFixture;

// A node on the battle layer with a counting timer and a moving action.
struct Probe {
    eng::Ptr<eng::Node> node = eng::Node::create();
    int ticks = 0;

    // The timer keeps a pointer to this Probe, so the Probe must stay in place while frames run.
    // The move covers 10 points a second for 10 s; after that the node stands still even when
    // nothing is paused.
    void attach(eng::Node& parent)
    {
        parent.addChild(node);
        node->schedule([this](float) { ++ticks; }, 0.0f, "tick");
        node->runAction(eng::MoveBy::create(10.0f, {100.0f, 0.0f}));
    }
    bool timerRan(int before) const { return ticks > before; }
};

class GamePauseTest : public GameSceneFixture {
protected:
    void SetUp() override
    {
        // The base sets the default record, and the files have to exist before startBattle loads
        // them. A width of 4800 leaves 4000 points to scroll, so the map does not run out during
        // these short tests.
        GameSceneFixture::SetUp();
        writeBattleFiles(1, 4800);
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        step(1);
    }

    // True when the probe's timer and action both moved during `frames` frames.
    bool runs(Probe& probe, int frames = 10)
    {
        // Asking costs time: the battle really plays these frames, so two calls in a row look at
        // different moments.
        const int ticks = probe.ticks;
        const float x = probe.node->getPositionX();
        step(frames);
        const bool timer = probe.ticks > ticks;
        const bool action = probe.node->getPositionX() > x;
        EXPECT_EQ(timer, action) << "timer and action should stop and run together";
        return timer && action;
    }

    GameScene* battle = nullptr;
};

TEST_F(GamePauseTest, PauseKeepsExactlyWhatItStopped)
{
    Probe before;
    before.attach(*battle);
    Probe alreadyPaused;
    alreadyPaused.attach(*battle);
    // Already stopped when the battle pauses, so resumeGame must leave it alone.
    alreadyPaused.node->pause();

    battle->pauseGame();
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_TRUE(audio.isMusicPaused());
    Probe after;
    after.attach(*battle);

    const float playTime = battle->getPlayTime();
    EXPECT_FALSE(runs(before));
    EXPECT_TRUE(runs(after));
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);

    int updates = 0;
    // The lambda writes to a local variable, so the observer has to be removed before the test
    // returns.
    eng::NotificationCenter::getInstance()->addObserver(
        before.node.get(), [&](eng::Ref*) { ++updates; }, kUpdateDataNotify);
    battle->resumeGame();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_TRUE(runs(before));
    EXPECT_TRUE(runs(after));
    // Paused by someone else before the battle paused: still paused.
    EXPECT_FALSE(runs(alreadyPaused));
    EXPECT_GT(battle->getPlayTime(), playTime);
    eng::NotificationCenter::getInstance()->removeAllObservers(before.node.get());
}

TEST_F(GamePauseTest, ScopeAndMapStandStillWhilePaused)
{
    battle->pauseGame();
    const float rotation = battle->getScope()->getRotation();
    const float mapX = battle->getTiledMap()->getPositionX();
    step(30);
    EXPECT_FLOAT_EQ(battle->getScope()->getRotation(), rotation);
    EXPECT_FLOAT_EQ(battle->getTiledMap()->getPositionX(), mapX);
    battle->resumeGame();
    step(30);
    EXPECT_NE(battle->getScope()->getRotation(), rotation);
    // The map scrolls by moving left, so progress makes its x smaller.
    EXPECT_LT(battle->getTiledMap()->getPositionX(), mapX);
}

TEST_F(GamePauseTest, ASecondPauseDoesNotLoseWhatTheFirstStopped)
{
    Probe before;
    before.attach(*battle);
    battle->pauseGame();
    // If this call replaced the first list with one of nodes still running, the probe would be
    // missing from it and resumeGame would leave it stopped.
    battle->pauseGame();
    EXPECT_FALSE(runs(before));
    battle->resumeGame();
    EXPECT_TRUE(runs(before));
    EXPECT_TRUE(battle->getPausedTargets().empty());
}

TEST_F(GamePauseTest, PausingOffStageOnlySetsTheFlag)
{
    // Created but not handed to the director; the battle from SetUp is still the running one.
    const eng::Ptr<GameScene> offStage = GameScene::create();
    ASSERT_NE(offStage, nullptr);
    offStage->pauseGame();
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_TRUE(offStage->getPausedTargets().empty());
    offStage->cleanupGameData();
}

TEST_F(GamePauseTest, ComingBackFromTheGarageStaysPausedWithTheNewTank)
{
    battle->pauseGame();
    Probe dialog;
    dialog.attach(*battle);
    const eng::Ptr<eng::Scene> garage = eng::Scene::create();
    director().pushScene(garage.get());
    step(1);
    EXPECT_EQ(audio.currentMusic(), "sounds/ui_music.mp3");

    // The choice changes while the battle is off stage, so the battle has to pick it up on its
    // return.
    Global::data.tankType = 3;
    Global::data.tankLevel = 2;
    director().popScene();
    step(1);
    ASSERT_EQ(director().getRunningScene(), battle->getParent());
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(Player::getInstance(), battle->getTank());
    EXPECT_EQ(battle->getTank()->getTankType(), 3);
    EXPECT_EQ(battle->getTank()->getTankLevel(), 2);
    EXPECT_EQ(audio.currentMusic(), "sounds/game_music.mp3");
    const float playTime = battle->getPlayTime();
    step(10);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);

    battle->resumeGame();
    step(10);
    EXPECT_GT(battle->getPlayTime(), playTime);
    EXPECT_TRUE(runs(dialog));
}

TEST_F(GamePauseTest, ABattleLeftWhilePausedIsFreed)
{
    battle->pauseGame();
    // This reference keeps the map alive after the battle, so its parent can still be read: null
    // means the battle has let go of it.
    const eng::Ptr<eng::Node> map(battle->getTiledMap());
    ASSERT_EQ(map->getParent(), battle);
    battle->cleanupGameData();
    director().replaceScene(eng::Scene::create().get());
    step(1);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_FALSE(Global::isGamePause);
}

class BattleGuideTest : public GameSceneFixture {};

TEST_F(BattleGuideTest, FirstBattleShowsTheGuideOnceAndSavesThatItWasSeen)
{
    // The fixture marks the guide as seen, so this has to be cleared before the battle starts.
    Global::data.battleGuideShown = 0;
    writeBattleFiles(1, 4800);
    writeFile("en/ui/mainUI/ui_guide_mask.png", testing_support::solidPng(800, 480));
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);

    ASSERT_TRUE(battle->getGuideLayer()->isGuideActive());
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(Global::data.battleGuideShown, 1);
    EXPECT_EQ(savedRecord().battleGuideShown, 1);
    const float playTime = battle->getPlayTime();
    step(10);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);

    input.tap({400.0f, 240.0f});
    EXPECT_FALSE(battle->getGuideLayer()->isGuideActive());
    EXPECT_FALSE(Global::isGamePause);
    step(10);
    EXPECT_GT(battle->getPlayTime(), playTime);

    // The next battle goes straight in.
    battle = startBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->getGuideLayer()->isGuideActive());
    EXPECT_FALSE(Global::isGamePause);
}

} // namespace
