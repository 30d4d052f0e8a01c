#include "app/Pilot.h"
#include "app/PilotAim.h"
#include "app/ReplayFile.h"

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

using Gun = Player::Gun;

float sideAngle(Gun gun)
{
    return gun == Gun::Left ? -Player::kSideGunAngle : gun == Gun::Right ? Player::kSideGunAngle
                                                                         : 0.0f;
}

// Where `gun` points once the tank has turned its guns to `scope`, and where it should.
float gunBearing(Gun gun, const eng::Vec2& tank, const eng::Vec2& scope)
{
    return app::PilotAim::bearingOf(tank, scope) + sideAngle(gun);
}
float bearingToTarget(Gun gun, const eng::Vec2& tank, const eng::Vec2& target)
{
    return app::PilotAim::centreBearingFor(gun, tank, target) + sideAngle(gun);
}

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
        {60.0f, 64.0f},
        {760.0f, 64.0f},
        {60.0f, 400.0f},
        {760.0f, 400.0f},
        {400.0f, 300.0f},
        {123.5f, 222.25f},
    };
    for (const eng::Vec2& scope : scopes) {
        const eng::Vec2 finger = app::Pilot::fingerFor(scope);
        const eng::Vec2 placed = Joystick::scopePointFor(finger);
        EXPECT_NEAR(placed.x, scope.x, 0.01f) << scope.x << "," << scope.y;
        EXPECT_NEAR(placed.y, scope.y, 0.01f) << scope.x << "," << scope.y;
    }
}

TEST(PilotAimTest, PutsTheStrongestGunOnTheBoss)
{
    struct Row {
        int type;
        int level;
        bool sideGun;
    };
    // From the volley table: the side guns carry most of the damage at level 3 (tank 1
    // level 3 is a tie, which keeps the centre) and on tank 3 from level 2.
    // clang-format off
    constexpr Row kRows[] = {{1, 1, false}, {1, 2, false}, {1, 3, false}, {2, 1, false}, {2, 2, false},
                             {2, 3, true},  {3, 1, false}, {3, 2, true},  {3, 3, true}};
    // clang-format on
    const eng::Vec2 tank{300.0f, 64.0f};
    for (const eng::Vec2 boss : {eng::Vec2{300.0f, 370.0f}, eng::Vec2{520.0f, 380.0f}, eng::Vec2{90.0f, 360.0f}}) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(testing::Message() << "tank " << row.type << " level " << row.level << " boss x " << boss.x);
            const auto guns = app::PilotAim::gunsByDamage(row.type, row.level);
            ASSERT_FALSE(guns.empty());
            EXPECT_EQ(guns.front().gun != Gun::Centre, row.sideGun);
            const app::PilotAim::Plan plan = app::PilotAim::plan(tank, tank.x, boss, guns, 0.0f);
            EXPECT_TRUE(plan.onTarget);
            // A gun as strong as the strongest (of equal ones, the nearest to turn to).
            const auto chosen = std::find_if(guns.begin(), guns.end(), [&](const auto& g) { return g.gun == plan.gun; });
            ASSERT_NE(chosen, guns.end());
            EXPECT_FLOAT_EQ(chosen->damage, guns.front().damage);
            EXPECT_FALSE(app::PilotAim::drives(tank, plan.scope)) << "standing still";
            EXPECT_NEAR(gunBearing(plan.gun, tank, plan.scope), bearingToTarget(plan.gun, tank, boss), 0.5f);
        }
    }
    EXPECT_TRUE(app::PilotAim::gunsByDamage(4, 1).empty());
}

TEST(PilotAimTest, KeepsTheAimWhileItDodges)
{
    const eng::Vec2 tank{400.0f, 64.0f};
    const eng::Vec2 boss{430.0f, 370.0f};
    struct Row {
        int type;
        int level;
        float wantedX;
        bool onTarget;
    };
    // Side guns: one of the two stays on the boss whichever way the tank goes. The centre
    // gun alone only while the tank drives towards the boss's side.
    // clang-format off
    constexpr Row kRows[] = {{3, 3, 200.0f, true}, {3, 3, 650.0f, true}, {2, 3, 100.0f, true},
                             {1, 1, 700.0f, true}, {1, 1, 150.0f, false}};
    // clang-format on
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "tank " << row.type << " level " << row.level << " to " << row.wantedX);
        const auto guns = app::PilotAim::gunsByDamage(row.type, row.level);
        const app::PilotAim::Plan plan = app::PilotAim::plan(tank, row.wantedX, boss, guns, 0.0f);
        EXPECT_TRUE(app::PilotAim::drives(tank, plan.scope));
        EXPECT_EQ(plan.scope.x > tank.x, row.wantedX > tank.x) << "drives the way it dodges";
        EXPECT_EQ(plan.onTarget, row.onTarget);
        if (row.onTarget) {
            EXPECT_NEAR(gunBearing(plan.gun, tank, plan.scope), bearingToTarget(plan.gun, tank, boss), 0.5f);
        } else {
            EXPECT_LT(std::fabs(app::PilotAim::bearingOf(tank, plan.scope)), 2.0f) << "as near the boss as it can";
        }
    }
}

TEST(PilotAimTest, OfTwoEqualGunsTurnsTheLeast)
{
    const eng::Vec2 tank{400.0f, 64.0f};
    const eng::Vec2 boss{400.0f, 370.0f};
    const auto guns = app::PilotAim::gunsByDamage(3, 3);
    EXPECT_EQ(app::PilotAim::plan(tank, tank.x, boss, guns, 20.0f).gun, Gun::Left);
    EXPECT_EQ(app::PilotAim::plan(tank, tank.x, boss, guns, -20.0f).gun, Gun::Right);
}

TEST(PilotChoiceTest, SpendsEachSkillWhereItPays)
{
    using Moment = app::Pilot::SkillMoment;
    struct Row {
        const char* what;
        Moment moment;
        std::array<bool, 3> skilled; // missiles, fire rain, thunder
        std::array<bool, 3> basic;
    };
    const Row rows[] = {
        {"a quiet wave", {false, false, 2, 0, false}, {false, false, false}, {false, false, false}},
        {"a crowd", {false, false, 6, 4, false}, {false, false, false}, {true, true, false}},
        {"a crowd in danger", {false, false, 6, 4, true}, {true, true, true}, {true, true, false}},
        {"a small crowd in danger", {false, false, 3, 1, true}, {true, false, false}, {true, false, false}},
        {"the boss out of the ball's reach", {true, false, 0, 0, false}, {true, true, false}, {true, false, true}},
        {"the boss in reach", {true, true, 0, 0, false}, {true, true, true}, {true, false, true}},
        {"the boss and a crowd in danger", {true, false, 6, 5, true}, {true, true, false}, {true, true, true}},
    };
    const app::Pilot skilled;
    const app::Pilot basic(app::PilotStyle::Basic);
    for (const Row& row : rows) {
        EXPECT_EQ(skilled.skillsWorth(row.moment), row.skilled) << row.what;
        EXPECT_EQ(basic.skillsWorth(row.moment), row.basic) << row.what;
    }
}

TEST(PilotChoiceTest, RelivesWhenTheGoldPays)
{
    const app::Pilot skilled;
    const app::Pilot basic(app::PilotStyle::Basic);
    EXPECT_FALSE(skilled.takesRelive(0));
    EXPECT_FALSE(skilled.takesRelive(599));
    EXPECT_TRUE(skilled.takesRelive(600));
    EXPECT_TRUE(skilled.takesRelive(40000));
    EXPECT_FALSE(basic.takesRelive(40000)) << "the first pilot never relived";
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

TEST_F(PilotTest, TheBasicPilotIsTheOneTheReplayWasRecordedWith)
{
    // The committed replay was recorded by the first pilot: the basic one must make the
    // very same touches, so its old measurements can be repeated.
    std::string error;
    const std::optional<app::Recording> old = app::loadRecording(
        (fs::path(TANK_SOURCE_DIR) / "tests/app/ReplayData/short_battle.json").string(), error);
    ASSERT_TRUE(old) << error;
    const fs::path again = _dir / "again.json";
    play("--lang en --battle 1 1 --seed 7 --autoplay --pilot basic --frames 600 --record " + again.string(), "basic");
    const std::optional<app::Recording> made = app::loadRecording(again.string(), error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->events, old->events);
    EXPECT_EQ(made->endHash, old->endHash);

    const fs::path skilled = _dir / "skilled.json";
    play("--lang en --battle 1 1 --seed 7 --autoplay --frames 600 --record " + skilled.string(), "skilled");
    const std::optional<app::Recording> fresh = app::loadRecording(skilled.string(), error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_NE(fresh->events, old->events) << "the default pilot is the skilled one";
}

TEST_F(PilotTest, RelivesWhileTheGoldPaysAndThenLoses)
{
    // The first tank on the last level dies again and again: the skilled pilot pays a
    // relive (600) each time the gold allows, the basic one never.
    constexpr int kGold = 1300;
    const auto run = [&](const std::string& pilot) {
        Global::resetData();
        Global::data.gold = kGold;
        Global::data.battleGuideShown = 1;
        Global::data.guideStep = 7;
        fs::create_directories(_dir / pilot);
        std::ofstream(_dir / pilot / Global::kRecordFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(&Global::data), sizeof Global::data);
        return play("--battle 3 6 --seed 3 --autoplay --pilot " + pilot, pilot);
    };
    const auto spent = [](const nlohmann::json& report) {
        return kGold + report["battle"]["totalGold"].get<int>() - report["record"]["gold"].get<int>();
    };
    const nlohmann::json skilled = run("skilled");
    EXPECT_FALSE(skilled["battle"]["tank"]["alive"].get<bool>());
    EXPECT_EQ(spent(skilled) % 600, 0);
    EXPECT_GE(spent(skilled), 1200);
    EXPECT_LT(skilled["record"]["gold"].get<int>(), 600) << "it stops only when the gold runs out";
    const nlohmann::json basic = run("basic");
    EXPECT_FALSE(basic["battle"]["tank"]["alive"].get<bool>());
    EXPECT_EQ(spent(basic), 0);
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
