/*
 * These tests check that a recorded battle plays again to the same end, and that unusable
 * recordings are refused. Most load or make a recording, alter it, save it in a temporary folder
 * and run the game program on it as a separate process, judging by exit code and output. Exit code
 * 0 means that the stored end hash was reached; 1 covers both a different end and a refused file.
 * Where a test needs the hash an altered recording really ends with, it stores a false one first
 * and reads the true one from the complaint. The reader, the hash function and the command line
 * are also called directly.
 */
#include "app/CommandLine.h"
#include "app/ReplayFile.h"
#include "tests/app/TankgameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using app_test::Outcome;

// Asks for merged error output in every run, because the tests search the program's complaints in
// the text of the outcome.
Outcome runTankgame(const std::string& arguments)
{
    return app_test::runTankgame(arguments, app_test::Errors::Merged);
}

// Regenerate after a change that is meant to alter the game (see docs/PERFORMANCE.md):
//   make replay-data
const fs::path kShortBattle = fs::path(TANK_SOURCE_DIR) / "tests" / "app" / "ReplayData" / "short_battle.json";


class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tankgame-replay-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failed cleanup there instead of throwing out of
        // the teardown.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    app::Recording committed() const
    {
        std::string error;
        // If loading fails the test is marked as failed but goes on with an empty recording, so
        // callers that depend on the content check it themselves.
        std::optional<app::Recording> r = app::loadRecording(kShortBattle.string(), error);
        EXPECT_TRUE(r.has_value()) << error;
        return r.value_or(app::Recording{});
    }

    fs::path _dir;
};

TEST_F(ReplayTest, CommittedShortBattleEndsAsRecorded)
{
    const app::Recording r = committed();
    // A recording without frames or without input would prove nothing about the game, so both are
    // ruled out before the replay.
    ASSERT_GT(r.frames, 0u);
    ASSERT_FALSE(r.events.empty());
    const Outcome run = runTankgame("--replay " + kShortBattle.string());
    EXPECT_EQ(run.exitCode, 0) << "the game no longer plays this recording the same way:\n"
                               << run.out;
}

TEST_F(ReplayTest, ChangedInputOrChangedHashIsCaught)
{
    app::Recording moved = committed();
    // Every drag of the stick a little further right: the tank drives elsewhere.
    for (app::TouchInput& e : moved.events) {
        if (e.phase == app::TouchPhase::Moved) {
            // Only the moves are shifted, not the touch that began the drag. The distance between
            // the two grows, so the stick's direction changes instead of the whole gesture sliding
            // along.
            e.point.x += 20.0f;
        }
    }
    app::Recording wrongHash = committed();
    // Sixteen characters keep the hash well formed, so the file loads and the difference shows
    // only after the battle has been played.
    wrongHash.endHash = "0000000000000000";
    // The two cases are opposites: the first changes the input and keeps the hash, the second
    // keeps the input and changes the hash. Both must end in the same complaint.
    for (const auto& [name, recording] : {std::pair{"moved", moved}, std::pair{"hash", wrongHash}}) {
        const fs::path file = _dir / (std::string(name) + ".json");
        std::string error;
        ASSERT_TRUE(app::saveRecording(recording, file.string(), error)) << error;
        const Outcome run = runTankgame("--replay " + file.string());
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.out.find("ended differently"), std::string::npos) << run.out;
    }
}

// The hash a replay ended with, from its complaint about the recorded one.
std::string replayedHash(const Outcome& run)
{
    const std::size_t at = run.out.find("hash ");
    // A replay that matched prints no such complaint and may give an empty string here, so callers
    // check the length before they compare.
    return at == std::string::npos ? std::string() : run.out.substr(at + 5, 16);
}

TEST_F(ReplayTest, GameKeysReplayToTheSameHash)
{
    // Keys are recorded as the game's keys, not the keyboard's, with the frame they came before.
    app::Recording keyed = committed();
    // The false hash makes both replays below complain, and the complaint is where the real hash
    // is read from.
    keyed.endHash = "0000000000000000";
    const auto key = [](std::uint64_t frame, app::TouchPhase phase, eng::KeyCode code) {
        return app::TouchInput{frame, phase, static_cast<int>(code), {}};
    };
    // Frame numbers are unsigned, so the committed battle must have at least 200 frames or this
    // subtraction would wrap round. Action2 is held for one frame, Left further down for 100.
    keyed.events.push_back(key(keyed.frames - 200, app::TouchPhase::KeyDown, eng::KeyCode::Action2));
    keyed.events.push_back(key(keyed.frames - 199, app::TouchPhase::KeyUp, eng::KeyCode::Action2));
    keyed.events.push_back(key(keyed.frames - 150, app::TouchPhase::KeyDown, eng::KeyCode::Left));
    keyed.events.push_back(key(keyed.frames - 50, app::TouchPhase::KeyUp, eng::KeyCode::Left));
    // The keys were appended after the touches, but a recording with events out of frame order is
    // refused. The sort must be stable, so that events of the same frame, such as a touch and a
    // key, keep their order.
    std::stable_sort(keyed.events.begin(), keyed.events.end(),
                     [](const app::TouchInput& a, const app::TouchInput& b) { return a.frame < b.frame; });
    const fs::path file = _dir / "keyed.json";
    std::string error;
    ASSERT_TRUE(app::saveRecording(keyed, file.string(), error)) << error;
    const std::optional<app::Recording> loaded = app::loadRecording(file.string(), error);
    ASSERT_TRUE(loaded) << error;
    // The key events must survive the file unchanged, with the code in the id field.
    EXPECT_EQ(loaded->events, keyed.events);

    const std::string first = replayedHash(runTankgame("--replay " + file.string()));
    const std::string second = replayedHash(runTankgame("--replay " + file.string()));
    // Two empty strings would be equal too, so the length is checked before the comparison.
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first, second);
    // Without this the test would also pass if the program ignored the keys altogether.
    EXPECT_NE(first, committed().endHash) << "the keys changed nothing in the battle";
    // With the hash just measured in place of the false one, the same events must now be accepted.
    keyed.endHash = first;
    ASSERT_TRUE(app::saveRecording(keyed, file.string(), error)) << error;
    EXPECT_EQ(runTankgame("--replay " + file.string()).exitCode, 0);
}

TEST_F(ReplayTest, RecordedPilotRunReplaysFromItsSavedRecord)
{
    const fs::path data = _dir / "data";
    const fs::path file = _dir / "run.json";
    // A second battle on the same save starts without the guide: the saved record must travel.
    ASSERT_EQ(runTankgame("--headless --battle 1 1 --frames 2 --data-dir " + data.string()).exitCode, 0);
    // Records a run played by the autopilot on the save left by the first battle, so the starting
    // state differs from that of a new game.
    const Outcome recorded = runTankgame("--headless --battle 1 2 --seed 11 --autoplay --frames 240 --data-dir " +
                                         data.string() + " --record " + file.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;

    std::string error;
    const std::optional<app::Recording> r = app::loadRecording(file.string(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, 11u);
    EXPECT_EQ(r->frames, 240u);
    ASSERT_TRUE(r->battle);
    EXPECT_EQ(r->battle->level, 2);
    // The save is stored as hexadecimal text, two digits to a byte, so 512 characters hold 256
    // bytes.
    EXPECT_EQ(r->savedRecord.size(), 512u);
    // This has to stop the test when the list is empty, because front() below is undefined on an
    // empty vector.
    ASSERT_FALSE(r->events.empty());
    // No guide on this save: the first touch takes the stick.
    EXPECT_EQ(r->events.front().id, 1);

    // The replay is pointed at a folder without a save. It can reach the recorded end only by
    // starting from the save inside the recording.
    const Outcome replayed = runTankgame("--replay " + file.string() + " --data-dir " + (_dir / "other").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
    EXPECT_FALSE(fs::exists(_dir / "other" / "configure.dat")) << "a replay keeps to its own saved game";
}

TEST_F(ReplayTest, ARunOnEasyNamesItAndReplaysOnEasy)
{
    const fs::path data = _dir / "data";
    const fs::path file = _dir / "easy.json";
    ASSERT_EQ(runTankgame("--headless --battle 1 1 --frames 2 --data-dir " + data.string()).exitCode, 0);
    const Outcome recorded = runTankgame("--headless --battle 1 2 --difficulty easy --seed 11 --autoplay --frames 240 "
                                         "--data-dir " +
                                         data.string() + " --record " + file.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    std::string error;
    // Not const, because the difficulty is changed further down and the recording saved again.
    std::optional<app::Recording> r = app::loadRecording(file.string(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->difficulty, Difficulty::Easy);
    EXPECT_EQ(app::recordingToJson(*r)["difficulty"], "easy");
    // Normal's files stay as they were: no field at all.
    EXPECT_FALSE(app::recordingToJson(committed()).contains("difficulty"));
    // The unchanged file must match first. Only then does the failure of the altered copy below
    // show that the difficulty made the difference.
    EXPECT_EQ(runTankgame("--replay " + file.string()).exitCode, 0);

    // Played back on Normal, the same input ends otherwise.
    r->difficulty = Difficulty::Normal;
    const fs::path normal = _dir / "as-normal.json";
    ASSERT_TRUE(app::saveRecording(*r, normal.string(), error)) << error;
    EXPECT_NE(runTankgame("--replay " + normal.string()).exitCode, 0);
}

TEST_F(ReplayTest, DamagedRecordingsAreRefusedWithAReason)
{
    const nlohmann::json good = app::recordingToJson(committed());
    // Each case starts from a new copy of the good recording, so it holds a single defect and
    // cannot be refused because of an earlier one.
    const auto with = [&good](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = good;
        change(j);
        return j;
    };
    // The defects are of several kinds: a wrong JSON type, a value outside its range, an unknown
    // word and events in a wrong order. For the last, an event of frame 0 is added behind the
    // later ones. The number limits are tested with values that JSON can hold but the target
    // cannot: 1e300 is beyond a float, which ends near 3.4e38, and 1 shifted left by 40 does not
    // fit a 32-bit int.
    const std::vector<std::pair<const char*, nlohmann::json>> cases = {
        {"not an object", nlohmann::json::array()},
        {"other version", with([](nlohmann::json& j) { j["version"] = 2; })},
        {"negative seed", with([](nlohmann::json& j) { j["seed"] = -1; })},
        {"no frames", with([](nlohmann::json& j) { j["frames"] = 0; })},
        {"map out of range", with([](nlohmann::json& j) { j["battle"] = {4, 1}; })},
        {"level out of range", with([](nlohmann::json& j) { j["battle"] = {1, 0}; })},
        {"unknown language", with([](nlohmann::json& j) { j["lang"] = "fr"; })},
        {"saved record not hex", with([](nlohmann::json& j) { j["savedRecord"] = "zz"; })},
        {"event past the end", with([](nlohmann::json& j) { j["events"].push_back({600, "moved", 1, 0.0, 0.0}); })},
        {"unknown phase", with([](nlohmann::json& j) { j["events"][0][1] = "hover"; })},
        {"short event", with([](nlohmann::json& j) { j["events"][0] = {0, "began"}; })},
        {"out of order", with([](nlohmann::json& j) { j["events"].push_back({0, "ended", 1, 0.0, 0.0}); })},
        {"version as text", with([](nlohmann::json& j) { j["version"] = "1"; })},
        {"language as a number", with([](nlohmann::json& j) { j["lang"] = 3; })},
        {"saved record as a list", with([](nlohmann::json& j) { j["savedRecord"] = nlohmann::json::array(); })},
        {"end hash as a number", with([](nlohmann::json& j) { j["endHash"] = 5; })},
        {"events as an object", with([](nlohmann::json& j) { j["events"] = nlohmann::json::object(); })},
        {"endless frames", with([](nlohmann::json& j) { j["frames"] = std::numeric_limits<std::uint64_t>::max(); })},
        {"touch beyond float", with([](nlohmann::json& j) { j["events"][0][3] = 1e300; })},
        {"touch id beyond int", with([](nlohmann::json& j) { j["events"][0][2] = 1ll << 40; })},
        {"unknown key", with([](nlohmann::json& j) { j["events"][0] = {0, "keydown", 99, 0.0, 0.0}; })},
        {"no key", with([](nlohmann::json& j) { j["events"][0] = {0, "keyup", 0, 0.0, 0.0}; })},
        {"unknown difficulty", with([](nlohmann::json& j) { j["difficulty"] = "insane"; })},
        {"practice as text", with([](nlohmann::json& j) { j["practice"] = "yes"; })},
    };
    for (const auto& [name, json] : cases) {
        std::string error;
        // A wrong type must come back as a refusal with a reason. An exception from the JSON
        // library that escaped the reader would fail the test.
        EXPECT_FALSE(app::recordingFromJson(json, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    // The unaltered recording has to pass, otherwise all the cases above might be refused for a
    // reason they share.
    EXPECT_TRUE(app::recordingFromJson(good, error)) << error;

    // One file stops in the middle of its JSON and the other does not exist. In both cases the
    // message must name the file.
    std::ofstream(_dir / "broken.json") << "{\"version\": 1, ";
    for (const fs::path& file : {_dir / "broken.json", _dir / "missing.json"}) {
        const Outcome run = runTankgame("--replay " + file.string());
        EXPECT_EQ(run.exitCode, 1) << file;
        EXPECT_NE(run.out.find(file.string()), std::string::npos) << run.out;
    }
}

TEST_F(ReplayTest, EndHashCoversTheBattleAndTheRecordOnly)
{
    // A small report with a part of each kind: frames and seed describe the run, record and battle
    // describe the state reached.
    const nlohmann::ordered_json report = {{"frames", 10},
                                           {"seed", 1},
                                           {"record", {{"gold", 500}}},
                                           {"battle", {{"killNum", 3}}},
                                           {"missingResources", nlohmann::ordered_json::array()}};
    nlohmann::ordered_json otherRun = report;
    otherRun["frames"] = 11;
    otherRun["seed"] = 2;
    nlohmann::ordered_json moreKills = report;
    moreKills["battle"]["killNum"] = 4;
    nlohmann::ordered_json moreGold = report;
    moreGold["record"]["gold"] = 510;
    // Frames and seed both differ here, yet the hash is the same. One more kill or ten more gold
    // changes it.
    EXPECT_EQ(app::endStateHash(report), app::endStateHash(otherRun));
    EXPECT_NE(app::endStateHash(report), app::endStateHash(moreKills));
    EXPECT_NE(app::endStateHash(report), app::endStateHash(moreGold));
    // The length matters to the tests that cut exactly 16 characters out of the program's output.
    EXPECT_EQ(app::endStateHash(report).size(), 16u);
}

TEST(ReplayOptionsTest, RecordAndReplayTakeAFileAndExcludeEachOther)
{
    EXPECT_EQ(app::parseCommandLine({"--record", "a.json"}).options.record, "a.json");
    EXPECT_EQ(app::parseCommandLine({"--replay", "b.json"}).options.replay, "b.json");
    // A missing file name is refused, and so is an empty one.
    EXPECT_FALSE(app::parseCommandLine({"--record"}).ok());
    EXPECT_FALSE(app::parseCommandLine({"--replay", ""}).ok());
    // Each option is valid by itself, as shown above, so the error can only come from the pair.
    const app::ParseResult both = app::parseCommandLine({"--record", "a.json", "--replay", "b.json"});
    EXPECT_FALSE(both.ok());
    EXPECT_NE(both.error.find("together"), std::string::npos);
}

} // namespace
