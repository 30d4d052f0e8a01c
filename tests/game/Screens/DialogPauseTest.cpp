/*
 * Checks the pause dialog of a battle: how it opens, what stands still under it, which screens can
 * be stacked over it and where its buttons lead. The fixture starts a battle before the test body,
 * and openPause() then brings up the dialog through the button on screen. The tests mostly compare
 * three things that have to agree: the global pause flag, the top view of the battle's guide layer
 * and the play time, which may move only while the battle is not paused. Ways out that leave the
 * battle are followed through the fade to the scene behind it.
 */
#include "tests/game/Screens/DialogTestFixture.h"
#include "Controller/BattleState.h"
#include "Controller/PlayRules.h"

#include "Screens/EquipScene.h"
#include "Screens/LevelScene.h"
#include "Screens/LogoScene.h"
#include "Screens/OptionsLayer.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/actions/Actions.h"
#include "engine/platform/MissingResources.h"

#include <gtest/gtest.h>

namespace {

using scene_test::DialogTestFixture;

class DialogPauseTest : public DialogTestFixture {
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        battle = start();
        // A fatal failure here keeps the test body from running, so tests can use `battle` without
        // checking it again.
        ASSERT_NE(battle, nullptr);
    }

    // Opens the pause dialog the way the player does and lets it grow.
    eng::Node* openPause()
    {
        tapButton("mainBtn");
        // Long enough for the panel to reach full size, so its buttons are where tapIn() will
        // touch them.
        advance(0.6f);
        // Null when the dialog could not be loaded, which is why callers check it before tapping
        // inside.
        return battle->getPauseDialog();
    }

    GameScene* battle = nullptr;
};

TEST_F(DialogPauseTest, MainButtonOpensTheDialogGrownOverThePausedBattle)
{
    // Doesn't use openPause(), because the panel's scale of 0 can be seen only before time passes.
    tapButton("mainBtn");
    eng::Node* dialog = battle->getPauseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 1);
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(dialog->getParent(), battle);
    EXPECT_EQ(topView(*battle), dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), GameScene::kDialogZOrder);
    eng::Node* panel = dialog->getChildByName("pause_bg");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.0f);

    // Taken after the pause, so any later difference would mean that the battle ran on under the
    // dialog.
    const float playTime = battle->getPlayTime();
    advance(0.6f);
    // The dialog runs while the battle under it stands still.
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);
    EXPECT_EQ(battle->getGuideLayer()->getOpacity(), MaskLayer::kMaskOpacity);
    // A button without a listener would look right and do nothing, so both its presence and its
    // listener are checked.
    for (const char* name : {"settingBtn", "upgradeBtn", "taskBtn", "resumeBtn", "optionsBtn", "backBtn", "restartBtn", "quitBtn"}) {
        const auto* button = dynamic_cast<eng::ui::Widget*>(panel->getChildByName(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->hasTouchEventListener()) << name;
    }
}

TEST_F(DialogPauseTest, ResumeWakesExactlyWhatThePauseStopped)
{
    // This node is paused before the dialog opens. Were it woken by the resume, its action would
    // carry it towards x = 100.
    eng::Ptr<eng::Node> pausedElsewhere = eng::Node::create();
    battle->addChild(pausedElsewhere);
    pausedElsewhere->runAction(eng::MoveBy::create(10.0f, {100.0f, 0.0f}));
    pausedElsewhere->pause();

    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    const float playTime = battle->getPlayTime();
    const float rotation = battle->getScope()->getRotation();

    tapIn(dialog, "resumeBtn");
    // One sound from opening the dialog and one from this tap.
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 2);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(battle->getGuideLayer()->getViews().empty());
    // The list of what the pause stopped must be emptied, or a later resume would work from old
    // entries.
    EXPECT_TRUE(battle->getPausedTargets().empty());
    step(10);
    EXPECT_GT(battle->getPlayTime(), playTime);
    // The play time alone would not show that nodes move again; the turning scope does.
    EXPECT_NE(battle->getScope()->getRotation(), rotation);
    // Still at 0: the resume left alone what the pause had not stopped itself.
    EXPECT_FLOAT_EQ(pausedElsewhere->getPositionX(), 0.0f);
}

TEST_F(DialogPauseTest, OnlyTheEndOfATouchActs)
{
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    eng::Node* resume = dialog->findDescendantByName("resumeBtn");
    for (const auto phase : {eng::ui::TouchEventType::Began, eng::ui::TouchEventType::Moved,
                             eng::ui::TouchEventType::Canceled}) {
        // Called directly with a single phase, because a tap would end the touch and resume the
        // battle.
        battle->onPauseCallBack(resume, phase);
    }
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(topView(*battle), dialog);
    // The one sound is that of opening the dialog.
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 1);
}

TEST_F(DialogPauseTest, SettingsStackOverTheDialogAndAMusicSwitchedOffStaysOff)
{
    // Starts with music on, so that the tap below switches it off and not on.
    Global::data.musicOn = 1;
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    tapIn(dialog, "settingBtn");
    SettingLayer* settings = battle->getSettingPopup();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getParent(), battle);
    EXPECT_EQ(topView(*battle), settings);
    // With the settings on top, the dialog drops below the guide layer. Closing them must lift it
    // above that layer again, which is checked further down.
    EXPECT_LT(dialog->getLocalZOrder(), battle->getGuideLayer()->getLocalZOrder());
    advance(0.6f);

    input.tap(testing_support::InputDriver::centreOf(*settings->getMusicButton()));
    EXPECT_EQ(Global::data.musicOn, 0);
    input.tap(testing_support::InputDriver::centreOf(*settings->getCloseButton()));
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_EQ(topView(*battle), dialog);
    EXPECT_GT(dialog->getLocalZOrder(), battle->getGuideLayer()->getLocalZOrder());

    tapIn(dialog, "resumeBtn");
    EXPECT_FALSE(Global::isGamePause);
    // The resume has to respect the setting just changed; waking the music along with the battle
    // would bring back what the player turned off.
    EXPECT_TRUE(audio.isMusicPaused());
}

// Closing a stacked popup goes back one level only: the dialog is on top again and the battle
// stays paused.
TEST_F(DialogPauseTest, TasksStackOverTheDialogAndCloseBackToIt)
{
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    tapIn(dialog, "taskBtn");
    TaskLayer* tasks = battle->getTaskPopup();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(topView(*battle), tasks);
    advance(0.6f);
    input.tap(testing_support::InputDriver::centreOf(*tasks->getCloseButton()));
    EXPECT_EQ(tasks->getParent(), nullptr);
    EXPECT_EQ(topView(*battle), dialog);
    EXPECT_TRUE(Global::isGamePause);
}

TEST_F(DialogPauseTest, TheGarageIsPushedOverThePausedBattleAndReturnsToIt)
{
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    eng::Scene* battleScene = director().getRunningScene();
    tapIn(dialog, "upgradeBtn");
    // The director takes up a pushed scene on the next frame.
    step(1);
    EXPECT_EQ(garage.calls, 1);
    // Pushed, not a way out: the battle is still the running one underneath.
    EXPECT_FALSE(garage.battleForgotten);
    EXPECT_EQ(director().getRunningScene(), garageScene.get());
    // Two scenes on the stack mean that the battle was kept and not replaced.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_TRUE(Global::isGamePause);

    // Changes the tank the way a choice in the garage would. The battle has to pick it up on its
    // return, since it was built with the earlier one.
    Global::data.tankType = 2;
    director().popScene();
    step(1);
    ASSERT_EQ(director().getRunningScene(), battleScene);
    EXPECT_EQ(battle->getTank()->getTankType(), 2);
    EXPECT_EQ(topView(*battle), dialog);
    const float playTime = battle->getPlayTime();
    // Coming back from the garage must not restart the battle; that is left to the resume button.
    step(10);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);

    tapIn(dialog, "resumeBtn");
    step(10);
    EXPECT_GT(battle->getPlayTime(), playTime);
}

TEST_F(DialogPauseTest, TheRealGarageOpensOverTheBattleAndItsStartGoesBackToIt)
{
    // Null takes out the recording garage, so the game's own garage screen is opened.
    GameScene::setGarageScene(nullptr);
    Global::tankRecord(1)->level = 1;
    Global::tankRecord(1)->unlocked = 1;
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    eng::Scene* battleScene = director().getRunningScene();
    tapIn(dialog, "upgradeBtn");
    step(1);
    eng::Scene* garageShown = director().getRunningScene();
    ASSERT_NE(garageShown, battleScene);
    // Checked before front(), which needs at least one child.
    ASSERT_EQ(garageShown->getChildrenCount(), 1u);
    auto* equip = dynamic_cast<EquipScene*>(garageShown->getChildren().front().get());
    ASSERT_NE(equip, nullptr);
    // This flag separates a garage opened from the pause from one reached after a battle, where
    // the result tests expect false.
    EXPECT_TRUE(equip->isOverPausedBattle());
    advance(1.0f);

    equip->onLevelGameCallBack(equip->getWidget("startBtn"), eng::ui::TouchEventType::Ended);
    advance(1.0f);
    ASSERT_EQ(director().getRunningScene(), battleScene);
    // The same battle object as before: starting from this garage goes back to it and does not
    // make a new one.
    EXPECT_EQ(GameScene::getInstance(), battle);
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(topView(*battle), dialog);
    tapIn(dialog, "resumeBtn");
    const float playTime = battle->getPlayTime();
    step(10);
    EXPECT_GT(battle->getPlayTime(), playTime);
}

TEST_F(DialogPauseTest, BackEmptiesTheBattleAndFadesToTheLevelSelect)
{
    battle->useSkillBullets();
    advance(0.3f);
    // Makes sure there are bullets to clear, or the empty list below would prove nothing.
    ASSERT_FALSE(BattleState::current().bullet.playerbullets.empty());
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);

    tapIn(dialog, "backBtn");
    // The battle is given up within the tap itself, before the fade begins. The old node still
    // exists at this point, so its tank can be asked for.
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(battle->getTank(), nullptr);
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty());
    EXPECT_FALSE(Global::isGamePause);

    // The transition starts on the next frame, and only then can fadingTo() find its target.
    step(1);
    eng::Scene* next = fadingTo();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    eng::Node* levelSelect = next->getChildren().front().get();
    EXPECT_NE(dynamic_cast<LevelScene*>(levelSelect), nullptr);
    advance(1.1f);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(audio.currentMusic(), "sounds/ui_music.mp3");
}

// OPTIONS opens the Options screen over the paused battle; closing it leaves the battle
// paused under its pause dialog, with nothing of the screen left behind.
TEST_F(DialogPauseTest, OptionsOpenOverThePausedBattleAndCloseBackToTheDialog)
{
    eng::Node* dialog = openPause();
    // Taken with the dialog already open, so the later comparison catches any node that the
    // Options screen leaves behind.
    const std::size_t children = battle->getChildrenCount();
    tapIn(dialog, "optionsBtn");
    OptionsLayer* options = nullptr;
    for (const eng::Ptr<eng::Node>& child : battle->getChildren()) {
        // Keeps the first match, as the battle is searched here by type and not through a getter.
        options = options != nullptr ? options : dynamic_cast<OptionsLayer*>(child.get());
    }
    ASSERT_NE(options, nullptr);
    EXPECT_GT(options->getLocalZOrder(), dialog->getLocalZOrder());
    const float playTime = battle->getPlayTime();
    advance(0.5f);
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);
    options->close();
    step(2);
    EXPECT_EQ(battle->getChildrenCount(), children) << "the screen and its overlay are gone";
    EXPECT_EQ(topView(*battle), dialog);
    EXPECT_TRUE(Global::isGamePause);
}

TEST_F(DialogPauseTest, AMissingDialogLeavesTheBattleRunning)
{
    // Points to a folder without layouts, so loading the dialog fails.
    languagePath = "xx/";
    tapButton("mainBtn");
    EXPECT_TRUE(eng::MissingResources::contains("xx/ui/csb/gamePause.csb"));
    EXPECT_EQ(battle->getPauseDialog(), nullptr);
    // The battle must not be paused without a dialog, since the player would have no resume button
    // to wake it.
    EXPECT_FALSE(Global::isGamePause);
    const float playTime = battle->getPlayTime();
    step(5);
    EXPECT_GT(battle->getPlayTime(), playTime);
    // The path is global, so it is put back for whatever runs next.
    languagePath = "en/";
}

// RESTART and QUIT TO TITLE each ask first; CANCEL goes back to the pause dialog with the
// battle as it stood, OK leaves it unfinished: RESTART for a fresh battle of the same level,
// as the garage's START makes one, QUIT TO TITLE for the title, neither winning anything.
TEST_F(DialogPauseTest, RestartAndQuitAskFirstThenLeaveTheBattleUnfinished)
{
    // `left` says whether the answer gives up the battle, and `toTitle` which of the two scenes
    // then follows.
    struct Case {
        const char* button;
        const char* answer;
        bool left;
        bool toTitle;
    };
    constexpr Case kCases[] = {
        {"restartBtn", "cancelBtn", false, false},
        {"quitBtn", "cancelBtn", false, false},
        {"restartBtn", "sureBtn", true, false},
        {"quitBtn", "sureBtn", true, true},
    };
    int ends = 0;
    // Counts finished battles. It holds a reference to a local, so it is cleared again after the
    // loop.
    GameScene::setEndHook([&ends](const BattleResult&) {
        ++ends;
        return NewBests{};
    });
    // A full copy of the record, to compare the progress after all four cases.
    const SaveRecord before = Global::data;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.button) + " then " + c.answer);
        // Cancelled cases go on with the same battle, and the last case uses the fresh battle that
        // RESTART made. A new one is started here only if none is left.
        battle = GameScene::getInstance() != nullptr ? GameScene::getInstance() : start();
        ASSERT_NE(battle, nullptr);
        eng::Node* dialog = openPause();
        ASSERT_NE(dialog, nullptr);
        const float playTime = battle->getPlayTime();
        tapIn(dialog, c.button);
        PayConfirmLayer* question = battle->getLeaveQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(topView(*battle), question);
        // The question borrows the purchase popup, so the item picture has to be hidden and the
        // purchase wording replaced.
        EXPECT_FALSE(question->getItemBg()->isVisible());
        EXPECT_NE(text(question, "payDetail"), "Confirm the purchase?");
        advance(0.6f);
        tapIn(question, c.answer);
        if (!c.left) {
            EXPECT_EQ(GameScene::getInstance(), battle);
            EXPECT_EQ(topView(*battle), dialog) << "back to the pause dialog";
            EXPECT_TRUE(Global::isGamePause);
            EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);
            // Resumed so that the next case again opens the dialog from a running battle.
            tapIn(dialog, "resumeBtn");
            continue;
        }
        // Holds both for a battle replaced by a new one and for none at all; the branches below
        // tell them apart.
        EXPECT_NE(GameScene::getInstance(), battle);
        EXPECT_EQ(battle->getTank(), nullptr) << "the battle was emptied";
        step(1);
        eng::Scene* next = fadingTo();
        ASSERT_NE(next, nullptr);
        advance(1.1f);
        EXPECT_EQ(director().getRunningScene(), next);
        if (c.toTitle) {
            EXPECT_NE(dynamic_cast<LogoScene*>(next), nullptr) << "the title is a scene of its own";
        } else {
            GameScene* fresh = GameScene::getInstance();
            ASSERT_NE(fresh, nullptr);
            EXPECT_NE(fresh, battle);
            // The new battle can have run for little more than the 1.1 seconds just advanced, so a
            // larger time would point to the old one.
            EXPECT_LT(fresh->getPlayTime(), 1.5f);
            EXPECT_FALSE(Global::isGamePause);
        }
    }
    GameScene::setEndHook({});
    EXPECT_EQ(ends, 0) << "a battle left unfinished has no end";
    EXPECT_EQ(Global::data.curMap, before.curMap);
    EXPECT_EQ(Global::data.curLevel, before.curLevel);
    EXPECT_EQ(Global::data.maxMap, before.maxMap);
    EXPECT_EQ(Global::data.maxLevel, before.maxLevel);
}

// A practice's RESTART is the same practice again, on the record it found, never a real battle.
TEST_F(DialogPauseTest, RestartInAPracticeStartsThePracticeAgain)
{
    // Set before beginPractice(), because this is the record that the practice has to find again:
    // 4 becomes 1 during play and 4 again after the restart.
    Global::data.bulletsNum = 4;
    PlayRules::setPractice(true);
    Global::beginPractice();
    Global::data.bulletsNum = 1; // a skill spent in the practice
    eng::Node* dialog = openPause();
    ASSERT_NE(dialog, nullptr);
    tapIn(dialog, "restartBtn");
    PayConfirmLayer* question = battle->getLeaveQuestion();
    ASSERT_NE(question, nullptr);
    advance(0.6f);
    tapIn(question, "sureBtn");
    EXPECT_TRUE(PlayRules::practice());
    EXPECT_TRUE(Global::practising());
    EXPECT_EQ(Global::data.bulletsNum, 4);
    // Both practice switches are global and would otherwise carry over into later tests.
    Global::endPractice();
    PlayRules::setPractice(false);
}

} // namespace
