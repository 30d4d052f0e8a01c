/*
 * Checks how a win moves the saved progress, first on bare records through
 * LevelProgress::advanceAfterWin and then in a real battle that ends with gameOver(true). The
 * battle test also covers the delay before the save.
 */
#include "Screens/LevelProgress.h"
#include "tests/game/Screens/GameSceneFixture.h"

#include "Systems/Global.h"

#include <gtest/gtest.h>

namespace {

// The defaulted comparison covers all four numbers, so a case also fails when a field that should
// stay put has moved.
struct Stage {
    int maxMap, maxLevel, curMap, curLevel;
    bool operator==(const Stage&) const = default;
};

Stage advanced(const Stage& before)
{
    SaveRecord record{};
    record.maxMap = before.maxMap;
    record.maxLevel = before.maxLevel;
    record.curMap = before.curMap;
    record.curLevel = before.curLevel;
    LevelProgress::advanceAfterWin(record);
    return {record.maxMap, record.maxLevel, record.curMap, record.curLevel};
}

TEST(LevelProgressTest, AWinMovesTheFrontierOrOnlyTheCurrentLevel)
{
    struct Case {
        const char* what;
        Stage before;
        Stage after;
    };
    // The damaged record is first brought into range, to frontier 1-6 and current level 1-1. That
    // level lies behind the frontier, so only the current level moves, to 1-2.
    const Case kCases[] = {
        {"frontier inside a map", {1, 3, 1, 3}, {1, 4, 1, 4}},
        {"frontier at the end of map 1", {1, 6, 1, 6}, {2, 1, 2, 1}},
        {"the last level", {3, 6, 3, 6}, {3, 6, 3, 6}},
        {"replay behind the frontier", {2, 3, 1, 2}, {2, 3, 1, 3}},
        {"replay at the end of a map", {3, 2, 1, 6}, {3, 2, 2, 1}},
        {"replay on the frontier's map", {2, 5, 2, 2}, {2, 5, 2, 3}},
        {"replay of the last level while the frontier is too", {3, 6, 3, 6}, {3, 6, 3, 6}},
        {"damaged record", {0, 99, -2, 0}, {1, 6, 1, 2}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(advanced(c.before), c.after);
    }
}

class WinTest : public scene_test::GameSceneFixture {};

TEST_F(WinTest, AWonLevelSavesTheProgressThreeSecondsLater)
{
    Global::data.maxMap = Global::data.curMap = 1;
    Global::data.maxLevel = Global::data.curLevel = 6;
    Global::data.gold = 300;
    writeBattleFiles(1, 1600);
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    battle->addGold(25);

    battle->gameOver(true);
    // The dying boss may report twice; the level is won once.
    battle->gameOver(true);
    advance(2.9f);
    // Nothing has been written at 2.9 s, so the record read back still holds 0.
    EXPECT_EQ(savedRecord().curLevel, 0);
    advance(0.2f);
    const SaveRecord saved = savedRecord();
    // Level 1-6 leads to 2-1; a win counted twice would have gone on to 2-2.
    EXPECT_EQ(saved.maxMap, 2);
    EXPECT_EQ(saved.maxLevel, 1);
    EXPECT_EQ(saved.curMap, 2);
    EXPECT_EQ(saved.curLevel, 1);
    EXPECT_EQ(saved.gold, 325);
}

} // namespace
