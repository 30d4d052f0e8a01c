/*
 * Checks the kill chain of the battle display, its count and sliding panel, and the title that
 * opens a battle. A kill here is a direct call of checkIsComb. The results depend on two clocks:
 * the scene time that moves the panel, and the kill clock that the fixture hands to the test.
 * wait() moves both together, while one test moves the kill clock alone to stand for a pause.
 */
#include "tests/game/Screens/HudTestFixture.h"

#include "engine/labels/LabelAtlas.h"

#include <gtest/gtest.h>

namespace {

using scene_test::HudTestFixture;

class HudComboTest : public HudTestFixture {
protected:
    void SetUp() override
    {
        HudTestFixture::SetUp();
        battle = start();
        ASSERT_NE(battle, nullptr);
        // No kills but the test's own: the frame pass stands still.
        battle->unscheduleUpdate();
    }

    // Game time and the kill clock move together.
    void wait(float seconds)
    {
        // The scene runs first, so whatever reads the kill clock during the advance still sees the
        // time before it.
        advance(seconds);
        clock += seconds;
    }

    std::string shown() const { return battle->getCombLabel()->getString(); }
    eng::Node* panel() const { return hud("combBg"); }

    GameScene* battle = nullptr;
};

TEST_F(HudComboTest, KillsWithinTwoSecondsCountUpAndALaterOneStartsAgain)
{
    for (const char* expected : {"1", "2", "3"}) {
        battle->checkIsComb();
        EXPECT_TRUE(panel()->isVisible());
        wait(0.2f);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(panel()->getPosition(), eng::Vec2(694.0f, 230.0f));
        // With the 0.2 s above, the kills fall one second apart, at 1000, 1001 and 1002 on the
        // kill clock, inside the two-second limit.
        wait(0.8f);
    }
    EXPECT_EQ(battle->combNum, 3);

    // This makes three seconds since the last kill. The chain ends by itself, with its count and
    // kill time back at zero and no further kill needed.
    wait(2.0f);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(panel()->getPosition(), eng::Vec2(900.0f, 230.0f));
    EXPECT_EQ(battle->combNum, 0);
    EXPECT_DOUBLE_EQ(battle->lastKillTime, 0.0);

    battle->checkIsComb();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(shown(), "1") << "a new chain never shows 0";
    wait(0.2f);
    EXPECT_EQ(shown(), "1");
    // The total runs on across the broken chain: three kills before it and one after.
    EXPECT_EQ(battle->getKillNum(), 4);
}

// The longest count the panel is made for, 999, stays inside it.
TEST_F(HudComboTest, AThreeDigitCountStaysInsideThePanel)
{
    eng::LabelAtlas* label = battle->getCombLabel();
    ASSERT_NE(label, nullptr);
    label->setString("999");
    const eng::Size panelSize = panel()->getContentSize();
    // The box is given in the coordinates of the label's parent, the panel, so it can be held
    // against the panel's size as it is.
    const eng::Rect box = label->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), panelSize.width);
    EXPECT_GE(box.getMinY(), -1.0f);
    EXPECT_LE(box.getMaxY(), panelSize.height + 1.0f);
}

TEST_F(HudComboTest, ThePanelComesInFromTheRightAndLeavesTwoSecondsAfterTheLastKill)
{
    battle->checkIsComb();
    EXPECT_EQ(panel()->getPosition(), eng::Vec2(900.0f, 250.0f));
    wait(0.15f);
    EXPECT_EQ(panel()->getPosition(), eng::Vec2(694.0f, 230.0f));
    wait(1.5f);
    // This kill comes 1.65 s after the first. The next wait ends at 3.55 s, past the first kill's
    // two seconds, and the panel still stands because this kill is 1.9 s old.
    battle->checkIsComb();
    // Each kill gives the panel two more seconds.
    wait(1.9f);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(battle->combNum, 2);
    wait(0.25f);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(battle->combNum, 0);
}

TEST_F(HudComboTest, AKillLongAfterTheLastWhileTheChainStoodStillBreaksIt)
{
    battle->checkIsComb();
    wait(0.2f);
    // The clock ran on while the battle did not (a pause): more than two seconds passed.
    clock += 2.5;
    // At 2.7 s after the first, this kill goes into the total but starts no chain of its own: the
    // count drops to 0, and the kill after it shows 1.
    battle->checkIsComb();
    EXPECT_EQ(battle->combNum, 0);
    EXPECT_DOUBLE_EQ(battle->lastKillTime, 0.0);
    EXPECT_EQ(battle->getKillNum(), 2);
    wait(0.2f);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(battle->combNum, 0);

    battle->checkIsComb();
    wait(0.2f);
    EXPECT_EQ(shown(), "1");
}

TEST_F(HudComboTest, TheLevelTitleOpensHoldsAndCloses)
{
    // Made again so its start is seen from the first frame.
    eng::Node* tip = nullptr;
    battle->showLevelTip();
    // The search runs on past the first match, so the last child of that name is taken.
    for (const auto& child : battle->getChildren()) {
        if (child->getName() == "levelTip") {
            tip = child.get();
        }
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getLocalZOrder(), 99);
    EXPECT_EQ(tip->getPosition(), eng::Vec2(400.0f, 403.0f));
    ASSERT_EQ(tip->getChildren().size(), 2u);
    EXPECT_EQ(tip->getChildren()[0]->getPosition(), eng::Vec2(330.0f, 25.0f));
    EXPECT_EQ(tip->getChildren()[1]->getPosition(), eng::Vec2(470.0f, 25.0f));
    EXPECT_FLOAT_EQ(tip->getScaleY(), 0.0f);
    // Holds the title alive. It leaves the battle when it closes, and the last checks still read
    // it.
    const eng::Ptr<eng::Node> kept(tip);
    advance(0.45f);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 0.0f);
    advance(0.4f);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(tip->getScaleX(), 1.0f);
    advance(1.7f);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 1.0f);
    // The title was open at 0.85 s and still is at 2.55 s; by 2.95 s it has closed and left its
    // parent.
    advance(0.4f);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 0.0f);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(HudComboTest, TheBattleOpensWithItsTitle)
{
    int tips = 0;
    for (const auto& child : battle->getChildren()) {
        tips += child->getName() == "levelTip" ? 1 : 0;
    }
    EXPECT_EQ(tips, 1);
    advance(3.0f);
    EXPECT_EQ(battle->getChildByName("levelTip"), nullptr);
}

} // namespace
