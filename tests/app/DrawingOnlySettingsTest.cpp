/*
 * Plays one seeded battle in separate runs of the game under different settings and compares how
 * the runs end. Choices about shake, flashes, colours, HUD size and volume must not reach the
 * simulation, so the hash of the report's end state has to stay the same.
 */
#include "tests/app/TankgameProcess.h"

#include "app/ReplayFile.h"
#include "app/StartSettings.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class DrawingOnlySettingsTest : public testing_support::EngineFixture {
protected:
    // A whole battle the pilot plays to its end, the boss's shakes included; its report.
    nlohmann::ordered_json battle(const std::string& name, const std::string& environment) const
    {
        // Data folder and report are both named after the run, so no run picks up what another
        // saved.
        const fs::path report = _dir / (name + ".json");
        const app_test::Outcome run = app_test::runTankgame(
            "--headless --battle 1 1 --seed 7 --autoplay --data-dir " + (_dir / name).string() + " --report " +
                report.string(),
            app_test::Errors::Merged, environment);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        std::ifstream in(report);
        // With exceptions off, a missing or broken report parses to a discarded value, which the
        // contains check in the test then catches.
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }

    const fs::path& _dir = writableDir();
};

TEST_F(DrawingOnlySettingsTest, everyAccessibilityChoiceOnEndsTheBattleOnTheDefaultRunsHash)
{
    const nlohmann::ordered_json plain = battle("plain", "");
    fs::create_directories(_dir / "forced");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(_dir / "forced" / "settings.txt") << "shake = off\nflashes = reduced\nshot-colours = high-contrast\n"
                                                       "hud-size = 150\nmusic-volume = 0\neffects-volume = 10\n";
    const nlohmann::ordered_json forced =
        battle("forced", std::string(app::kTestSettingsVariable) + "=" + (_dir / "forced").string());
    ASSERT_TRUE(plain.contains("battle")) << plain.dump();
    EXPECT_TRUE(plain["battle"]["isBossDead"].get<bool>()) << "the boss and its shakes were reached";
    EXPECT_EQ(app::endStateHash(forced), app::endStateHash(plain));
    EXPECT_EQ(forced["frames"], plain["frames"]);

    // Half a shake is no different.
    std::ofstream(_dir / "forced" / "settings.txt") << "shake = reduced\n";
    // Opening the file again emptied it, so this run has the shake line alone and the other
    // settings are back at their defaults.
    EXPECT_EQ(app::endStateHash(battle("half", std::string(app::kTestSettingsVariable) + "=" + (_dir / "forced").string())),
              app::endStateHash(plain));
}

} // namespace
