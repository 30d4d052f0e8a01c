/*
 * Tests the mapping from key and pad button names to game actions, and the text file that stores
 * it. The ControlBindings tests work on text in memory: parse returns the bindings and fills a
 * list of problems, and a default-constructed object serves as the reference. ControlsFileTest
 * goes through the disk instead, in the writable directory of the engine fixture, to check when
 * the file is created, kept or ignored.
 */
#include "app/ControlBindings.h"
#include "app/ControlsFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using app::ControlBindings;
using app::GameAction;
namespace fs = std::filesystem;

TEST(ControlBindings, DefaultsCoverTheKeysPlayersExpect)
{
    const ControlBindings b;
    // Each entry is key, Alt held, expected action. Return is listed twice because Alt changes its
    // meaning from Confirm to Fullscreen.
    const std::vector<std::tuple<const char*, bool, GameAction>> keys{
        {"Left", false, GameAction::Left},   {"A", false, GameAction::Left},      {"D", false, GameAction::Right},
        {"W", false, GameAction::Up},        {"Down", false, GameAction::Down},   {"1", false, GameAction::Skill1},
        {"K", false, GameAction::Skill2},    {"L", false, GameAction::Skill3},    {"Space", false, GameAction::Confirm},
        {"Return", false, GameAction::Confirm}, {"Return", true, GameAction::Fullscreen},
        {"F11", false, GameAction::Fullscreen}, {"P", false, GameAction::Pause}, {"Escape", false, GameAction::Back},
        {"M", false, GameAction::Mute},
    };
    for (const auto& [key, alt, action] : keys) {
        EXPECT_EQ(b.actionForKey(key, alt), action) << key << (alt ? " with Alt" : "");
    }
    // Alt with a key that has no Alt binding is the key itself.
    EXPECT_EQ(b.actionForKey("P", true), GameAction::Pause);
    // Q has no default action, which lets the tests below bind it and know that a match came from
    // the parsed text.
    EXPECT_EQ(b.actionForKey("Q", false), std::nullopt);
    EXPECT_EQ(b.actionForPadButton("x"), GameAction::Skill1);
    EXPECT_EQ(b.actionForPadButton("rightshoulder"), GameAction::Skill3);
    EXPECT_EQ(b.actionForPadButton("start"), GameAction::Pause);
    EXPECT_EQ(b.actionForPadButton("b"), GameAction::Back);
    EXPECT_EQ(b.actionForPadButton("a"), GameAction::Confirm);
}

TEST(ControlBindings, TheWrittenFileReadsBackAsTheDefaults)
{
    const ControlBindings defaults;
    std::vector<std::string> problems;
    const ControlBindings read = ControlBindings::parse(defaults.fileText(), problems);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(read.describe(), defaults.describe());
}

struct BadFile {
    const char* name;
    std::string text;
    std::vector<std::string> problems; // what each reported line says, in part
};

TEST(ControlBindings, BrokenLinesKeepTheirDefaultsAndAreNamed)
{
    const std::vector<BadFile> cases{
        {"unknown key", "skill1 = 1, Blorp\nskill2 = Q\n", {"line 1: unknown key 'Blorp'; skill1 keeps its default"}},
        {"unknown action", "# fine\n\njump = Space\nskill2 = Q\n", {"line 3: unknown action 'jump'"}},
        {"unknown pad button", "pad.skill1 = z\n", {"line 1: unknown pad button 'z'"}},
        {"garbage", "\x01\x02 skill1 Q\nskill2 = Q\n", {"line 1:"}},
        {"empty", "", {}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const ControlBindings b = ControlBindings::parse(c.text, problems);
        // Stops the test on a wrong count, which keeps the index into c.problems in range.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        }
        // No case holds a valid skill1 line, so both its keys and its pad buttons must match the
        // defaults.
        EXPECT_EQ(b.keys(GameAction::Skill1), ControlBindings().keys(GameAction::Skill1));
        EXPECT_EQ(b.padButtons(GameAction::Skill1), ControlBindings().padButtons(GameAction::Skill1));
        // Good lines next to the broken ones still count.
        if (c.text.find("skill2 = Q") != std::string::npos) {
            EXPECT_EQ(b.actionForKey("Q", false), GameAction::Skill2);
            // A good line replaces the action's keys rather than adding to them: after `skill2 =
            // Q`, key 2 does nothing.
            EXPECT_EQ(b.actionForKey("2", false), std::nullopt);
        }
    }
}

TEST(ControlBindings, NamesInAnyCaseAndAltAndEmptyLists)
{
    std::vector<std::string> problems;
    // Names are matched without regard to case but stored in one spelling, so `alt+p` reads back
    // as `Alt+P`. An action with nothing after the equals sign loses its keys, unlike one whose
    // line is absent or broken, which keeps its defaults.
    const ControlBindings b = ControlBindings::parse("pause = escape, alt+p\npad.pause = START\nmute =\n", problems);
    EXPECT_TRUE(problems.empty());
    // This is the check that proves the Alt binding; the lookup below would also succeed with the
    // defaults, where Alt+P falls back to P.
    EXPECT_EQ(b.keys(GameAction::Pause), (std::vector<std::string>{"Escape", "Alt+P"}));
    EXPECT_EQ(b.actionForKey("P", true), GameAction::Pause);
    EXPECT_EQ(b.actionForPadButton("start"), GameAction::Pause);
    EXPECT_TRUE(b.keys(GameAction::Mute).empty());
    EXPECT_EQ(b.actionForKey("M", false), std::nullopt);
}

class ControlsFileTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base setup runs before the writable directory is asked for.
        EngineFixture::SetUp();
        _dir = writableDir();
    }
    fs::path _dir;
};

TEST_F(ControlsFileTest, FirstRunWritesTheDefaultsAndNeverOverwrites)
{
    // The test does not create `cfg` itself, so the load that writes the file has to cope with a
    // missing folder.
    const fs::path file = _dir / "cfg" / app::ControlsFile::kFileName;
    app::ControlsFile::load((_dir / "cfg").string(), false);
    EXPECT_FALSE(fs::exists(file)) << "only a windowed run writes the file";
    app::ControlsFile::load((_dir / "cfg").string(), true);
    ASSERT_TRUE(fs::exists(file));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next load reads it.
    std::ofstream(file) << "skill1 = Q\n";
    const ControlBindings b = app::ControlsFile::load((_dir / "cfg").string(), true);
    EXPECT_EQ(b.actionForKey("Q", false), GameAction::Skill1);
    // Reads the file back from disk, because correct bindings alone would not show that the
    // player's text was left in place.
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "skill1 = Q");
}

TEST_F(ControlsFileTest, AnUnreadableFileMeansTheDefaults)
{
    // A folder where the file should be cannot be read, whoever runs the test.
    fs::create_directories(_dir / app::ControlsFile::kFileName);
    // Writing is allowed here, yet the load must still return normally with the defaults.
    const ControlBindings b = app::ControlsFile::load(_dir.string(), true);
    EXPECT_EQ(b.describe(), ControlBindings().describe());
}

} // namespace
