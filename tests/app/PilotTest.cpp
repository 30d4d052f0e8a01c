#include "app/Pilot.h"

#include "Systems/Global.h"
#include "Systems/SaveRecord.h"
#include "Widgets/Joystick.h"

#include "tests/app/TankgameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;


class PilotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tankgame-pilot-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // A run on a fresh save (so the guide shows first); its report.
    nlohmann::json play(const std::string& arguments, const std::string& dataName)
    {
        const app_test::Outcome run = app_test::runTankgame(
            "--headless --report - --data-dir " + (_dir / dataName).string() + " " + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const std::string& out = run.out;
        const std::size_t start = out.find('{');
        return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(start));
    }

    fs::path _dir;
};

TEST(PilotStickTest, FingerPutsTheScopeWhereThePilotWants)
{
    const std::vector<eng::Vec2> scopes = {
        {60.0f, 64.0f}, {760.0f, 64.0f}, {60.0f, 400.0f}, {760.0f, 400.0f}, {400.0f, 300.0f}, {123.5f, 222.25f},
    };
    for (const eng::Vec2& scope : scopes) {
        const eng::Vec2 finger = app::Pilot::fingerFor(scope);
        const eng::Vec2 placed = Joystick::scopePointFor(finger);
        EXPECT_NEAR(placed.x, scope.x, 0.01f) << scope.x << "," << scope.y;
        EXPECT_NEAR(placed.y, scope.y, 0.01f) << scope.x << "," << scope.y;
    }
}

TEST_F(PilotTest, TapsTheGuideAwayAndPlays)
{
    // Without the pilot the guide waits for a tap and nothing moves.
    const nlohmann::json idle = play("--battle 1 1 --seed 4 --frames 900", "idle");
    EXPECT_EQ(idle["battle"]["playTime"], 0.0);

    const nlohmann::json flown = play("--battle 1 1 --seed 4 --frames 900 --autoplay", "flown");
    const nlohmann::json& battle = flown["battle"];
    EXPECT_GT(battle["playTime"].get<double>(), 14.0);
    EXPECT_GT(battle["killNum"].get<int>(), 0);
    EXPECT_NE(battle["tank"]["x"].get<double>(), 200.0) << "the tank drove after the scope";
}

TEST_F(PilotTest, SameArgumentsSameGame)
{
    const std::string args = "--battle 2 1 --seed 9 --frames 1500 --autoplay";
    const nlohmann::json first = play(args, "a");
    const nlohmann::json second = play(args, "b");
    EXPECT_EQ(first.dump(), second.dump());
}

TEST_F(PilotTest, HeadlessAutoplayPlaysTheLevelToItsEnd)
{
    // No frame limit: the run lasts until the battle is decided. Map 1 level 1 with the
    // first tank is won in most seeds; this one is.
    const nlohmann::json report = play("--battle 1 1 --seed 1 --autoplay", "whole");
    const nlohmann::json& battle = report["battle"];
    EXPECT_TRUE(battle["isBossDead"].get<bool>());
    EXPECT_TRUE(battle["tank"]["alive"].get<bool>());
    EXPECT_LT(report["frames"].get<int>(), 60 * 60 * 3);
    // The win is saved: the next level is open.
    EXPECT_EQ(report["record"]["maxLevel"], 2);

    // Skills were spent from their stocks (two of each in a new save), never past them.
    SaveRecord saved{};
    std::ifstream in(_dir / "whole" / Global::kRecordFileName, std::ios::binary);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(&saved), sizeof saved));
    EXPECT_LT(saved.bulletsNum + saved.fireRainNum + saved.thunderNum, 6);
    for (const std::int32_t stock : {saved.bulletsNum, saved.fireRainNum, saved.thunderNum}) {
        EXPECT_GE(stock, 0);
    }

    // Every aircraft shot down counted for the aircraft tasks (the boss is no aircraft),
    // and the file holds what the report shows.
    const int aircraft = battle["killNum"].get<int>() - 1;
    EXPECT_GT(aircraft, 0);
    const nlohmann::json& tasks = report["tasks"];
    ASSERT_EQ(tasks.size(), 20u);
    for (const int id : {0, 14, 15, 16, 17}) {
        SCOPED_TRACE(id);
        const nlohmann::json& task = tasks[static_cast<std::size_t>(id)];
        EXPECT_EQ(task["id"], id);
        const int target = task["target"].get<int>();
        EXPECT_EQ(task["progress"], std::min(aircraft, target));
        EXPECT_EQ(task["reached"], aircraft >= target);
        EXPECT_EQ(task["claimed"], false);
        EXPECT_EQ(saved.tasks[id].progress, task["progress"].get<int>());
        EXPECT_EQ(saved.tasks[id].reached != 0, aircraft >= target);
    }
}

} // namespace
