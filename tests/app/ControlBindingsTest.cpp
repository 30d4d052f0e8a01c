/*
 * Checks how names of keys and pad buttons turn into game actions, first in memory and then
 * through the settings file on disk. ControlBindings is tried on its own for its defaults, for
 * reading back the text it writes, and for bad lines that must cost only themselves.
 * ControlsFile::load then runs on real paths under the fixture's writable directory, with stderr
 * captured where its messages matter. Its second argument says whether it may write a missing
 * file. Whole sets of bindings are compared by their describe() text.
 */
#include "app/ControlBindings.h"
#include "app/ControlsFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using app::ControlBindings;
using app::GameAction;
namespace fs = std::filesystem;

TEST(ControlBindings, DefaultsCoverTheKeysPlayersExpect)
{
    const ControlBindings b;
    // Each row is a key name, whether Alt is held, and the action expected. Return stands here
    // twice because Alt changes its meaning from Confirm to Fullscreen.
    const std::vector<std::tuple<const char*, bool, GameAction>> keys{
        // clang-format off
        {"Left", false, GameAction::Left},   {"A", false, GameAction::Left},      {"D", false, GameAction::Right},
        {"W", false, GameAction::Up},        {"Down", false, GameAction::Down},   {"1", false, GameAction::Skill1},
        {"K", false, GameAction::Skill2},    {"L", false, GameAction::Skill3},    {"Space", false, GameAction::Confirm},
        {"Return", false, GameAction::Confirm}, {"Return", true, GameAction::Fullscreen},
        {"F11", false, GameAction::Fullscreen}, {"P", false, GameAction::Pause}, {"Escape", false, GameAction::Back},
        // clang-format on
        {"M", false, GameAction::Mute},
    };
    for (const auto& [key, alt, action] : keys) {
        EXPECT_EQ(b.actionForKey(key, alt), action) << key << (alt ? " with Alt" : "");
    }
    // Alt with a key that has no Alt binding is the key itself.
    EXPECT_EQ(b.actionForKey("P", true), GameAction::Pause);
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
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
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
        // The sizes must agree before the loop indexes both lists with one counter.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        }
        EXPECT_EQ(b.keys(GameAction::Skill1), ControlBindings().keys(GameAction::Skill1));
        EXPECT_EQ(b.padButtons(GameAction::Skill1), ControlBindings().padButtons(GameAction::Skill1));
        // Good lines next to the broken ones still count.
        if (c.text.find("skill2 = Q") != std::string::npos) {
            EXPECT_EQ(b.actionForKey("Q", false), GameAction::Skill2);
            // A good line replaces the default list and does not add to it, so once skill2 is Q
            // the key 2 does nothing.
            EXPECT_EQ(b.actionForKey("2", false), std::nullopt);
        }
    }
}

TEST(ControlBindings, NamesInAnyCaseAndAltAndEmptyLists)
{
    std::vector<std::string> problems;
    // Names are matched in any case but stored in their standard spelling, so "alt+p" comes back
    // as "Alt+P". An empty list is valid and leaves the action without keys.
    const ControlBindings b = ControlBindings::parse("pause = escape, alt+p\npad.pause = START\nmute =\n", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(b.keys(GameAction::Pause), (std::vector<std::string>{"Escape", "Alt+P"}));
    // Plain P is no longer in the list, so this answer comes from the Alt+P binding and not from
    // the rule that Alt is ignored for keys without one.
    EXPECT_EQ(b.actionForKey("P", true), GameAction::Pause);
    EXPECT_EQ(b.actionForPadButton("start"), GameAction::Pause);
    EXPECT_TRUE(b.keys(GameAction::Mute).empty());
    EXPECT_EQ(b.actionForKey("M", false), std::nullopt);
}

class ControlsFileTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        _dir = writableDir();
    }
    fs::path _dir;
};

TEST_F(ControlsFileTest, FirstRunWritesTheDefaultsAndNeverOverwrites)
{
    // The test does not create the cfg folder itself; it only names it and leaves the rest to
    // load.
    const fs::path file = _dir / "cfg" / app::ControlsFile::kFileName;
    app::ControlsFile::load((_dir / "cfg").string(), false);
    EXPECT_FALSE(fs::exists(file)) << "only a windowed run writes the file";
    app::ControlsFile::load((_dir / "cfg").string(), true);
    ASSERT_TRUE(fs::exists(file));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load reads it.
    std::ofstream(file) << "skill1 = Q\n";
    const ControlBindings b = app::ControlsFile::load((_dir / "cfg").string(), true);
    EXPECT_EQ(b.actionForKey("Q", false), GameAction::Skill1);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "skill1 = Q");
}

// Whatever stands in the file's place, the defaults come at once and the file is named.
TEST_F(ControlsFileTest, AnythingButAFileMeansTheDefaultsAndSaysWhy)
{
    // Opening a FIFO to read can block until a writer comes, and /dev/zero never ends, so a loader
    // that simply opened and read the path would hang on these rows.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases{
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"over the cap", [](const fs::path& p) {
             // One byte over the limit, and all of it a comment line, so the size is the only
             // ground for turning it down.
             std::ofstream(p) << std::string(app::ControlsFile::kMaxBytes + 1, '#');
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const fs::path dir = _dir / name;
        // The case name doubles as a path, and the one with /dev/zero in it has slashes, so
        // several nested folders have to be made.
        fs::create_directories(dir);
        const fs::path file = dir / app::ControlsFile::kFileName;
        make(file);
        // Capture starts just before load and must be ended by GetCapturedStderr before the next
        // round, because GoogleTest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        const ControlBindings b = app::ControlsFile::load(dir.string(), true);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(b.describe(), ControlBindings().describe());
        EXPECT_NE(said.find("'" + file.string() + "'"), std::string::npos) << said;
    }
}

TEST_F(ControlsFileTest, ADanglingSymlinkIsNotWrittenThrough)
{
    const fs::path target = _dir / "elsewhere.txt";
    // The target does not exist, so fs::exists on the link is false, as for a missing file, yet
    // opening the link for writing would create elsewhere.txt.
    fs::create_symlink(target, _dir / app::ControlsFile::kFileName);
    testing::internal::CaptureStderr();
    app::ControlsFile::load(_dir.string(), true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(_dir / app::ControlsFile::kFileName));
    EXPECT_NE(said.find("symlink"), std::string::npos) << said;
}

// A line that fails is shown with its control bytes escaped: a file cannot drive the terminal.
TEST_F(ControlsFileTest, AFailingLineIsPrintedEscaped)
{
    // The first line holds raw terminal sequences, the second a control character made of two
    // bytes that are both above 0x7f, and the third a letter outside ASCII followed by one
    // backslash. Retyping that letter in plain ASCII would leave the check on kept UTF-8 with
    // nothing to prove.
    std::ofstream(_dir / app::ControlsFile::kFileName) << "\x1b]0;owned\x07\x1b[2J = Q\nfire\xc2\x9b = Z\nmutе\\ = \xff\n";
    testing::internal::CaptureStderr();
    app::ControlsFile::load(_dir.string(), false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\x07'), std::string::npos) << said;
    EXPECT_EQ(said.find("\xc2\x9b"), std::string::npos) << "a C1 control in UTF-8: " << said;
    EXPECT_NE(said.find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << said;
    EXPECT_NE(said.find("fire\\xc2\\x9b"), std::string::npos) << said;
    // One backslash in the file is printed as two, so text that really contains "\x1b" as four
    // characters cannot be mistaken for an escaped control byte.
    EXPECT_NE(said.find("mutе\\\\"), std::string::npos) << "UTF-8 stays, a backslash doubles: " << said;
}

} // namespace
