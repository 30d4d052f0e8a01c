#include "Screens/LevelProgress.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/PaySystem.h"
#include "Systems/TaskCounter.h"

#include "engine/platform/FileUtils.h"
#include "tests/support/EngineFixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kNighthawk = 1003;
constexpr int kCreeper = 1007;
constexpr int kBoss = 1009;

// A new record on disk and the English item table, for grants made the game's way.
class TaskCounterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        languagePath = "en/";
        Global::resetData();
        EquipSystem::loadGameItemData();
    }

    static SaveRecord savedRecord()
    {
        const std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(Global::recordPath()).value_or("");
        SaveRecord record{};
        if (bytes.size() == sizeof(record)) {
            std::memcpy(&record, bytes.data(), sizeof(record));
        }
        return record;
    }
};

using Event = std::function<void()>;

Event kill(int kind)
{
    return [kind] { TaskCounter::enemyKilled(kind); };
}

Event grant(int item)
{
    return [item] { PaySystem::getItem(std::to_string(item)); };
}

// What the garage does: one level up, then the record is checked.
Event upgrade(int tank)
{
    return [tank] {
        Global::tankRecord(tank)->level += 1;
        TaskCounter::checkRecord();
    };
}

Event upgradeToTop(int tank)
{
    return [tank] {
        Global::tankRecord(tank)->level = TaskCounter::kTopTankLevel;
        TaskCounter::checkRecord();
    };
}

// What a won battle does: the progress step, then the record is checked.
Event win(int map, int level)
{
    return [map, level] {
        Global::data.curMap = map;
        Global::data.curLevel = level;
        LevelProgress::advanceAfterWin(Global::data);
        TaskCounter::checkRecord();
    };
}

void frontierAt(int map, int level)
{
    Global::data.maxMap = map;
    Global::data.maxLevel = level;
}

struct Row {
    int task;
    const char* what;
    // Runs before anything is counted: the record a case starts from.
    Event setUp;
    Event advances;
    int times;
    // Must leave the task where it was.
    Event doesNotCount;
};

TEST_F(TaskCounterTest, eachTaskAdvancesOnItsOwnEventAndStopsAtItsTarget)
{
    const Event nothing = [] {};
    const Row rows[] = {
        {0, "aircraft", nothing, kill(kNighthawk), 100, kill(kBoss)},
        {1, "paratrooper robots", nothing, kill(kCreeper), 50, kill(kNighthawk)},
        {2, "rush entered", nothing, &TaskCounter::rushEntered, 10, &TaskCounter::flameStrikeUsed},
        {3, "flame strikes", nothing, &TaskCounter::flameStrikeUsed, 10, &TaskCounter::rushEntered},
        {4, "first daily claim", nothing, &TaskCounter::dailyClaimed, 1, grant(PAY_GOLD_800)},
        {5, "first gold offer", nothing, grant(PAY_GOLD), 1, grant(PAY_GOLD_800)},
        {6, "first gift pack", nothing, grant(PAY_GIFT), 1, grant(PAY_FIRE_RAIN)},
        // The refused upgrade at the top level changes nothing in the record.
        {7, "first upgrade", [] { Global::tankRecord(1)->level = 1; }, upgrade(1), 1, TaskCounter::checkRecord},
        {8, "a tank at the top", nothing, upgradeToTop(1), 1, upgrade(1)},
        {9, "second tank", nothing, grant(PAY_TANK_2), 1, grant(PAY_TANK_3)},
        {10, "second tank at the top", [] { Global::tankRecord(2)->unlocked = 1; }, upgradeToTop(2), 1,
         upgrade(2)},
        {11, "third tank", nothing, grant(PAY_TANK_3), 1, grant(PAY_TANK_2)},
        // A locked tank can be upgraded in the garage; only owning it at the top counts.
        {12, "third tank at the top", nothing, grant(PAY_TANK_3), 1, upgradeToTop(3)},
        {13, "first flame strike", nothing, &TaskCounter::flameStrikeUsed, 1, kill(kCreeper)},
        {14, "100 aircraft anywhere", nothing, kill(kCreeper), 100, kill(kBoss)},
        {15, "150 aircraft anywhere", nothing, kill(kNighthawk), 150, kill(1008)},
        {16, "200 aircraft anywhere", nothing, kill(1005), 200, kill(1014)},
        {17, "300 aircraft anywhere", nothing, kill(1006), 300, kill(0)},
        {18, "first map cleared", [] { frontierAt(1, 6); }, win(1, 6), 1, win(1, 5)},
        // Map 1 cleared again, from behind the frontier, clears nothing new.
        {19, "second map cleared", [] { frontierAt(2, 6); }, win(2, 6), 1, win(1, 6)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Global::resetData();
        row.setUp();
        const TaskRecord& task = Global::data.tasks[row.task];

        row.doesNotCount();
        EXPECT_EQ(task.progress, 0);
        EXPECT_EQ(task.reached, 0);

        for (int i = 1; i < row.times; ++i) {
            row.advances();
        }
        EXPECT_EQ(task.progress, row.times - 1);
        EXPECT_EQ(task.reached, 0);
        EXPECT_EQ(savedRecord().tasks[row.task].reached, 0);

        row.advances();
        EXPECT_EQ(task.progress, row.times);
        EXPECT_EQ(task.reached, 1);
        // Reached is saved at once.
        EXPECT_EQ(savedRecord().tasks[row.task].reached, 1);
        EXPECT_EQ(savedRecord().tasks[row.task].progress, row.times);

        row.advances();
        row.doesNotCount();
        EXPECT_EQ(task.progress, row.times);
        EXPECT_EQ(task.reached, 1);
        EXPECT_EQ(task.claimed, 0);
    }
}

TEST_F(TaskCounterTest, settledTasksNeverMoveAndDamagedCountersStayInRange)
{
    TaskRecord& claimed = Global::data.tasks[0];
    claimed.progress = 100;
    claimed.reached = 1;
    claimed.claimed = 1;
    // A counter pushed past its target or below zero, and a target of nothing, which
    // counts to the table's target instead.
    TaskRecord& past = Global::data.tasks[14];
    past.progress = 500;
    TaskRecord& negative = Global::data.tasks[15];
    negative.progress = -40;
    TaskRecord& noTarget = Global::data.tasks[1];
    noTarget.target = 0;

    TaskCounter::enemyKilled(kCreeper);
    EXPECT_EQ(claimed.progress, 100);
    EXPECT_EQ(claimed.claimed, 1);
    EXPECT_EQ(past.progress, 100);
    EXPECT_EQ(past.reached, 1);
    EXPECT_EQ(negative.progress, 1);
    EXPECT_EQ(negative.reached, 0);
    EXPECT_EQ(noTarget.progress, 1);
    EXPECT_EQ(noTarget.reached, 0);
    for (int i = 1; i < Global::taskNum[1]; ++i) {
        TaskCounter::enemyKilled(kCreeper);
    }
    EXPECT_EQ(noTarget.progress, Global::taskNum[1]);
    EXPECT_EQ(noTarget.reached, 1);

    // Losing the tank or the frontier later takes nothing back.
    Global::tankRecord(2)->unlocked = 1;
    TaskCounter::checkRecord();
    ASSERT_EQ(Global::data.tasks[9].reached, 1);
    Global::tankRecord(2)->unlocked = 0;
    TaskCounter::checkRecord();
    EXPECT_EQ(Global::data.tasks[9].reached, 1);
    EXPECT_EQ(Global::data.tasks[9].progress, 1);
}

TEST_F(TaskCounterTest, aDamagedRecordReachesNothingByItsConditions)
{
    Global::data.maxMap = 40;
    Global::tankRecord(1)->level = 99;
    Global::data.tanks[1].unlocked = 0;
    TaskCounter::checkRecord();
    for (const int task : {7, 8, 18, 19}) {
        EXPECT_EQ(Global::data.tasks[task].reached, 0) << task;
    }
}

} // namespace
