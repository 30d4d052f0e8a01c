/*
 * Replays kept on disk are tested here from three sides: which file holds which run after a series
 * of keeps, whether the game program accepts or refuses such a file, and whether watching one
 * alters the data folder. Recordings are made from one committed battle with the seed and the
 * facts replaced, so the seed tells later which run a file holds. The watching tests build on the
 * shelf fixture: it prepares a data folder, takes a snapshot of it, and each of them compares the
 * folder with that snapshot at the end. The last test drives the watch controls alone, without
 * files or a process.
 */
#include "app/ReplayFile.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/ReplayShelf.h"
#include "app/ReplayWatcher.h"
#include "app/Version.h"
#include "app/WatchControls.h"

#include "tests/app/StubDelegate.h"
#include "tests/app/TankgameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using app_test::Outcome;
using app_test::runTankgame;

const fs::path kShortBattle = fs::path(TANK_SOURCE_DIR) / "tests" / "app" / "ReplayData" / "short_battle.json";

// A failed load is reported but does not stop the caller: it goes on with an empty recording. The
// fatal ASSERT macros cannot be used here, since they need a function returning void.
app::Recording committed()
{
    std::string error;
    std::optional<app::Recording> r = app::loadRecording(kShortBattle.string(), error);
    EXPECT_TRUE(r.has_value()) << error;
    return r.value_or(app::Recording{});
}

// Stars come from the hit points left of 90: 90 gives 3, 45 gives 2, 10 gives 1.
app::ReplayFacts facts(float hpLeft, float seconds)
{
    app::ReplayFacts f;
    // The version has to be the running program's own, because a recording that names another one
    // is refused on loading.
    f.gameVersion = std::string(app::programVersion());
    f.date = "2026-12-31T17:00:00Z";
    // clang-format off
    f.result = BattleResult{.map = 1, .level = 1, .won = true, .seconds = seconds, .kills = 12, .gold = 340,
                            .hpLeft = hpLeft, .maxHp = 90.0f, .tank = 2};
    // clang-format on
    return f;
}

// Only the seed and the facts are replaced. The events, the frame count and the end hash stay
// those of the committed battle.
app::Recording kept(std::uint64_t seed, int stars, float seconds)
{
    // Indexed by the number of stars: 3 picks 90 hit points of 90, 1 picks 10. The tests pass 1 to
    // 3, and a larger number would read past the table.
    constexpr float kHpForStars[] = {0.0f, 10.0f, 45.0f, 90.0f};
    app::Recording r = committed();
    r.seed = seed;
    r.facts = facts(kHpForStars[stars], seconds);
    return r;
}

// Tells which run a file holds. A file that cannot be loaded gives 0, a seed that no test here
// keeps, so the caller's comparison fails as well.
std::uint64_t seedIn(const std::string& path)
{
    std::string error;
    const std::optional<app::Recording> r = app::loadRecording(path, error);
    EXPECT_TRUE(r) << error;
    return r ? r->seed : 0;
}

class ReplayShelfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tankgame-shelf-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and the pattern
        // holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

TEST_F(ReplayShelfTest, KeptReplayCarriesItsFactsAndReplaysToItsHash)
{
    const app::ReplayShelf shelf(_dir.string());
    std::string error;
    // With true the run is offered as the level's best besides entering the recent list, so both
    // files exist for the loop below.
    ASSERT_TRUE(shelf.keep(kept(7, 3, 80.0f), true, error)) << error;
    const std::optional<app::Recording> back = app::loadRecording(shelf.bestPath(1, 1), error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->facts);
    EXPECT_EQ(back->facts->gameVersion, app::programVersion());
    EXPECT_EQ(back->facts->result.tank, 2);
    // The facts were built without a difficulty, so this is the default as it comes back from the
    // file.
    EXPECT_EQ(back->facts->result.difficulty, "normal");
    EXPECT_EQ(back->facts->result.stars(), 3);
    EXPECT_EQ(back->facts->result.seconds, 80.0f);
    EXPECT_EQ(back->endHash, committed().endHash);
    // Exit code 0 means that the program played the file and reached the stored end hash, so both
    // copies must be complete recordings.
    for (const std::string& file : {shelf.bestPath(1, 1), shelf.recentPath(1)}) {
        const Outcome run = runTankgame("--replay " + file);
        EXPECT_EQ(run.exitCode, 0) << file << "\n"
                                   << run.out;
    }
}

TEST_F(ReplayShelfTest, RecentListKeepsTheLastTenNewestFirst)
{
    const app::ReplayShelf shelf(_dir.string());
    std::string error;
    // Twelve runs go into ten places. Seeds 1 and 2 drop out, which leaves 12 in place 1 and 3 in
    // place 10.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(shelf.keep(kept(seed, 1, 100.0f), false, error)) << error;
    }
    EXPECT_EQ(seedIn(shelf.recentPath(1)), 12u);
    EXPECT_EQ(seedIn(shelf.recentPath(10)), 3u);
    EXPECT_FALSE(fs::exists(shelf.recentPath(11)));
    EXPECT_FALSE(fs::exists(shelf.bestPath(1, 1))) << "no best was set";
}

TEST_F(ReplayShelfTest, BestReplayIsReplacedOnlyByABetterRun)
{
    const app::ReplayShelf shelf(_dir.string());
    std::string error;
    // The last field is the seed expected in the best file after the step, not the seed of the
    // step itself.
    struct Step {
        std::uint64_t seed;
        int stars;
        float seconds;
        std::uint64_t keptSeed;
    };
    // A first best, a worse and an equal run, then faster, then more stars though slower.
    for (const Step s : {Step{1, 2, 90.0f, 1}, Step{2, 1, 60.0f, 1}, Step{3, 2, 90.0f, 1}, Step{4, 2, 70.0f, 4},
                         Step{5, 3, 120.0f, 5}}) {
        // True is passed for each run, so it is the shelf that turns the weaker ones away. Stars
        // count before time: seed 2 is faster at 60 seconds but has one star against two, while
        // seed 5 wins with three stars although it takes 120 seconds against 70. An equal run,
        // seed 3, leaves the older file in place.
        ASSERT_TRUE(shelf.keep(kept(s.seed, s.stars, s.seconds), true, error)) << error;
        EXPECT_EQ(seedIn(shelf.bestPath(1, 1)), s.keptSeed) << "after seed " << s.seed;
    }
}

TEST_F(ReplayShelfTest, ReplayOfAnotherVersionIsRefusedUnplayed)
{
    app::Recording old = kept(7, 3, 80.0f);
    old.facts->gameVersion = "0.9.0";
    const fs::path file = _dir / "old.json";
    // The unnamed stream is closed at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << app::recordingText(old);
    std::string error;
    EXPECT_FALSE(app::loadRecording(file.string(), error));
    EXPECT_NE(error.find("made with 0.9.0; the game has changed since"), std::string::npos) << error;
    const Outcome run = runTankgame("--replay " + file.string(), app_test::Errors::Merged);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("made with 0.9.0; the game has changed since"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("replay matches"), std::string::npos) << "nothing was played";
    EXPECT_EQ(run.out.find("ended differently"), std::string::npos) << "nothing was played";
}

// Binary mode prevents any translation of line ends, so two snapshots differ exactly when the
// bytes do.
std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A data folder whose level 1-1 keeps a best replay of 120 frames with its real end hash.
class WatchedShelfTest : public ReplayShelfTest {
protected:
    void SetUp() override
    {
        ReplayShelfTest::SetUp();
        _data = _dir / "data";
        // The stream below creates no folders, so this short run has to make the data folder
        // first.
        ASSERT_EQ(runTankgame("--headless --battle 1 1 --frames 2 --data-dir " + _data.string()).exitCode, 0);
        std::ofstream(_data / "records.json") << "{\"version\": 1, \"levels\": []}\n";
        app::Recording r = kept(7, 3, 80.0f);
        // Frames count from 0, so a run of 120 frames ends with frame 119. Events from frame 120
        // on must go too, since an event past the end makes the recording invalid.
        r.frames = 120;
        r.events.erase(
            std::remove_if(r.events.begin(), r.events.end(), [](const app::TouchInput& e) { return e.frame >= 120; }),
            r.events.end());
        // The end hash of this shorter run, from the headless check's complaint.
        const fs::path probe = _dir / "probe.json";
        // The probe still carries the hash of the full battle, so its replay is bound to end
        // differently and to print the hash it really reached.
        std::ofstream(probe) << app::recordingText(r);
        const Outcome checked = runTankgame("--replay " + probe.string(), app_test::Errors::Merged);
        const std::size_t at = checked.out.find("hash ");
        ASSERT_NE(at, std::string::npos) << checked.out;
        // "hash " is five characters long and the hash sixteen: found at position 40, the hash is
        // taken from 45 to 60.
        r.endHash = checked.out.substr(at + 5, 16);
        std::string error;
        ASSERT_TRUE(app::ReplayShelf(_data.string()).keep(r, true, error)) << error;
        // Taken last, so that the files made during the setup belong to the expected state.
        _before = contents();
    }

    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(_data)) {
            // Folders are entered with an empty text, so a folder that appears or vanishes is
            // noticed as well as a changed file.
            files[entry.path().string()] = entry.is_regular_file() ? bytesOf(entry.path()) : "";
        }
        return files;
    }

    fs::path _data;
    std::map<std::string, std::string> _before;
};

// The off-screen driver's graphics libraries keep allocations for the life of the process,
// which the sanitizer build's leak check would count against the program.
constexpr const char* kWindowLibrariesKeep = "ASAN_OPTIONS=detect_leaks=0";

// A window under SDL's off-screen driver plays the kept replay to its end.
TEST_F(WatchedShelfTest, WatchedReplayPlaysToItsHashAndLeavesTheDataFolderAsItWas)
{
    const app::ReplayShelf shelf(_data.string());
    const Outcome run = runTankgame("--watch " + shelf.bestPath(1, 1) + " --data-dir " + _data.string(),
                                    app_test::Errors::Merged, "SDL_VIDEODRIVER=offscreen " + std::string(kWindowLibrariesKeep));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("replay matches (120 frames"), std::string::npos) << run.out;
    EXPECT_EQ(contents(), _before) << "watching writes nothing into the data folder";
}

// The level select's WATCH: the program again as --watch of the level's best, one at a time.
TEST_F(WatchedShelfTest, WatcherPlaysALevelsBestInAWindowOfItsOwnAndKeepsNothing)
{
    // The variables are changed in the test process itself, so that a program started from it
    // inherits them.
    struct Variable {
        const char* name;
        const char* value; // null: unset while the test runs
    };
    // clang-format off
    const Variable window[] = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", nullptr},
                               {"WAYLAND_DISPLAY", nullptr}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    // clang-format on
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const Variable& v : window) {
        const char* was = std::getenv(v.name);
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty optional keeps "was not set" apart from "was set to nothing".
        saved.emplace_back(v.name, was ? std::optional<std::string>(was) : std::nullopt);
        v.value ? setenv(v.name, v.value, 1) : unsetenv(v.name);
    }
    {
        // The inner block ends the watcher's life before the environment is put back.
        app::ReplayWatcher watcher({TANKGAME_EXE, _data.string(), "", ""});
        app::Options options;
        app_test::StubDelegate delegate;
        app::HostOverlay overlay;
        app::FrameCapture capture;
        app::RunParts parts{options, delegate, overlay, capture};
        watcher.attach(parts);
        const app::TouchInput tap{0, app::TouchPhase::Began, 1, {100.0f, 100.0f}};
        EXPECT_TRUE(watcher.hasBest(1, 1));
        EXPECT_FALSE(watcher.hasBest(1, 2));
        // The data folder and the two empty settings add nothing to the command.
        EXPECT_EQ(watcher.arguments("f.json"), (std::vector<std::string>{TANKGAME_EXE, "--watch", "f.json"}));
        std::string error;
        ASSERT_TRUE(watcher.watchBest(1, 1, error)) << error;
        EXPECT_FALSE(watcher.watchBest(1, 1, error)) << "one at a time";
        EXPECT_TRUE(parts.divert(tap)) << "the game behind takes no input while a watch runs";
        EXPECT_NE(error.find("already"), std::string::npos) << error;
        // Waits for the started program to end and gives its exit code. Only then does the game
        // behind get its input back.
        EXPECT_EQ(watcher.wait(), 0);
        EXPECT_FALSE(watcher.watching());
        EXPECT_FALSE(parts.divert(tap));
        // With no watch running the number of steps passes through unchanged.
        EXPECT_EQ(parts.pace(3), 3);
        // Level 1-1 has a best replay, so the only thing left to fail is starting the program, and
        // that is reported at once rather than as an exit code.
        EXPECT_FALSE(app::ReplayWatcher({"/no/such/program", _data.string(), "", ""}).watchBest(1, 1, error));
        EXPECT_NE(error.find("cannot start '/no/such/program'"), std::string::npos) << error;
    }
    for (const auto& [name, value] : saved) {
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    EXPECT_EQ(contents(), _before) << "watching writes nothing into the data folder";
}

TEST(WatchControlsTest, KeysPauseSpeedUpAndNothingReachesTheBattle)
{
    app::WatchControls controls;
    // For key events the id field carries the key code, and the point stays at its default.
    const auto key = [&controls](eng::KeyCode code) {
        return controls.take({0, app::TouchPhase::KeyDown, static_cast<int>(code), {}});
    };
    EXPECT_EQ(controls.pace(1), 1);
    EXPECT_TRUE(key(eng::KeyCode::Action3));
    // The result is the steps asked for times the speed: 1 becomes 4 at x4, and after Left 2
    // becomes 4 at x2. While paused it is 0, whatever was asked.
    EXPECT_EQ(controls.pace(1), 4);
    EXPECT_TRUE(key(eng::KeyCode::Left));
    EXPECT_EQ(controls.pace(2), 4) << "x2 of two steps";
    EXPECT_TRUE(key(eng::KeyCode::Pause));
    EXPECT_EQ(controls.pace(3), 0);
    EXPECT_TRUE(key(eng::KeyCode::Enter));
    EXPECT_TRUE(key(eng::KeyCode::Action1));
    EXPECT_EQ(controls.pace(1), 1);
    EXPECT_TRUE(controls.take({0, app::TouchPhase::Began, 1, {100.0f, 100.0f}})) << "a tap is the watcher's too";
    EXPECT_EQ(controls.pace(1), 1);
}

} // namespace
