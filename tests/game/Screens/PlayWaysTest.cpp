// The battle on another difficulty and as a boss practice: the gold it pays, where a practice
// starts, what it keeps, and the tips after a lost boss fight.
#include "tests/game/Screens/GameSceneFixture.h"

#include "Controller/Battle.h"
#include "Controller/PlayRules.h"
#include "Screens/LossTip.h"
#include "Systems/GameSettings.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using scene_test::GameSceneFixture;

// Compares raw memory, so padding bytes count too and a field added to the record is covered
// without a change here.
bool sameBytes(const SaveRecord& a, const SaveRecord& b) { return std::memcmp(&a, &b, sizeof(SaveRecord)) == 0; }

class PlayWaysTest : public GameSceneFixture {
protected:
    // The scene maker, the practice and the settings are set through static calls and would
    // outlive the test, so they are put back before the base fixture comes down.
    void TearDown() override
    {
        GameScene::setLevelScene({});
        Global::endPractice();
        GameSettings::reset();
        GameSceneFixture::TearDown();
    }
    // A dialog button as the result dialogs name them.
    static eng::Ptr<eng::Node> button(const char* name)
    {
        // The callbacks are handed a bare node with nothing set but its name, so a test can press
        // a result button without opening the dialog.
        eng::Ptr<eng::Node> node = eng::Node::create();
        node->setName(name);
        return node;
    }
};

TEST_F(PlayWaysTest, ABattlesGoldTakesTheFactorOverItsWholeTake)
{
    struct Case {
        Difficulty difficulty;
        bool practice;
        int paidForTen;
    };
    // Coins come one at a time; the factor goes on their sum, so Easy's 0.8 still pays.
    constexpr Case kCases[] = {{Difficulty::Easy, false, 8},
                               {Difficulty::Normal, false, 10},
                               {Difficulty::Hard, false, 12},
                               {Difficulty::Hard, true, 0}};
    writeBattleFiles(1, 1600);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(difficultyName(c.difficulty)) + (c.practice ? " practice" : ""));
        PlayRules::setDifficulty(c.difficulty);
        PlayRules::setPractice(c.practice);
        // Set anew for each case, since the case before has added its pay: Easy ends on 120 + 8 =
        // 128, a practice on 120.
        Global::data.gold = 120;
        GameScene* battle = startBattle();
        ASSERT_NE(battle, nullptr);
        for (int coin = 0; coin < 10; ++coin) {
            battle->addGold(1);
        }
        // No game over has been called yet, so the record must hold the pay as the coins come in.
        EXPECT_EQ(battle->getTotalGold(), c.paidForTen);
        EXPECT_EQ(Global::data.gold, 120 + c.paidForTen);
        battle->cleanupGameData();
    }
}

TEST_F(PlayWaysTest, APracticeStartsAtTheBossCountsNothingAndKeepsNothing)
{
    writeBattleFiles(1, 4800);
    Global::data.maxLevel = 3;
    Global::data.curLevel = 2;
    Global::data.tasks[0].target = 100;
    // Saved before both copies are taken: one is the record in memory, the other what the file
    // holds, and the two are checked separately below.
    ASSERT_TRUE(Global::saveCurrentData());
    const SaveRecord before = Global::data;
    const SaveRecord onDisk = savedRecord();

    // A practice has two parts, the rule for the battle and the record set aside. Both are set
    // before the battle starts, and after the record has the values that must come back.
    PlayRules::setPractice(true);
    Global::beginPractice();
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    battle->getTank()->setProtectTime(1000.0f);
    step(2);
    EXPECT_TRUE(battle->isBossCome) << "the map is over at once";
    EXPECT_FLOAT_EQ(battle->getMapDistance(), 4000.0f);
    advance(5.0f);
    EXPECT_NE(battle->getBoss(), nullptr);

    Battle::running().countKill(1003);
    EXPECT_EQ(Global::data.tasks[0].progress, 0);
    // Changes the record in memory only. It must not reach the file when the battle ends, and BACK
    // must undo it.
    Global::data.bulletsNum = 0; // a skill spent
    battle->gameOver(true);
    advance(4.0f);
    EXPECT_EQ(Global::data.maxLevel, 3) << "a practice moves no progress";
    EXPECT_TRUE(sameBytes(savedRecord(), onDisk));

    // BACK: the record as the practice found it, and the next battle a real one.
    GameScene::setLevelScene([] { return eng::Scene::create(); });
    // The handler is called directly, and the plain scene set above stands in for the level screen
    // it leads to.
    battle->onGameWinCallBack(button("homeBtn").get(), eng::ui::TouchEventType::Ended);
    EXPECT_FALSE(PlayRules::practice());
    EXPECT_FALSE(Global::practising());
    EXPECT_TRUE(sameBytes(Global::data, before));
    EXPECT_TRUE(sameBytes(savedRecord(), onDisk));
}

// Unlike BACK, which ends both parts of the practice, a retry leaves both on and still restores
// the record: 4 bullets at the start, 1 after spending, 4 again.
TEST_F(PlayWaysTest, AgainStartsTheSamePracticeOnTheRecordItFound)
{
    writeBattleFiles(1, 1600);
    Global::data.bulletsNum = 4;
    PlayRules::setPractice(true);
    Global::beginPractice();
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    Global::data.bulletsNum = 1;
    battle->onGameOverCallBack(button("retryBtn").get(), eng::ui::TouchEventType::Ended);
    EXPECT_TRUE(PlayRules::practice());
    EXPECT_TRUE(Global::practising());
    EXPECT_EQ(Global::data.bulletsNum, 4);
}

// LossTip::next only turns a count into an index, with nothing for a count that is negative or
// past the end. LossTip::take gives the text and moves the count in the settings on by one.
TEST_F(PlayWaysTest, EachTipIsShownOnceInOrderAndKeptInTheSettings)
{
    const auto& tips = GameTexts::kLossTips;
    std::set<std::string_view> seen;
    for (const GameTexts::Text& tip : tips) {
        EXPECT_FALSE(tip.en.empty());
        EXPECT_FALSE(tip.zh.empty());
        EXPECT_TRUE(seen.insert(tip.en).second) << tip.en;
    }
    for (int shown = 0; shown < static_cast<int>(tips.size()); ++shown) {
        EXPECT_EQ(LossTip::next(shown), static_cast<std::size_t>(shown));
    }
    EXPECT_EQ(LossTip::next(static_cast<int>(tips.size())), std::nullopt);
    EXPECT_EQ(LossTip::next(-1), std::nullopt);

    EXPECT_EQ(LossTip::take(true), "Tip: " + std::string(tips[0].en));
    EXPECT_EQ(GameSettings::current().tipsShown, 1);
    // Both languages share one count, so the Chinese call gets the second tip and not the first
    // again.
    EXPECT_EQ(LossTip::take(false), "提示:" + std::string(tips[1].zh));
    for (std::size_t i = 2; i < tips.size(); ++i) {
        EXPECT_FALSE(LossTip::take(true).empty());
    }
    EXPECT_EQ(LossTip::take(true), "") << "every tip has been shown";
    EXPECT_EQ(GameSettings::current().tipsShown, static_cast<int>(tips.size()));

    // The count is a line of the settings file, as the difficulty is.
    std::vector<std::string> problems;
    const Settings read = Settings::parse(GameSettings::current().fileText(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.tipsShown, static_cast<int>(tips.size()));
    // A count of 9 is refused: it reads as 0 and adds one problem, while the difficulty on the
    // line before still takes effect.
    const Settings hard = Settings::parse("difficulty = hard\ntips-shown = 9\n", problems);
    EXPECT_EQ(hard.difficulty, Difficulty::Hard);
    EXPECT_EQ(hard.tipsShown, 0);
    EXPECT_EQ(problems.size(), 1u);
}

} // namespace
