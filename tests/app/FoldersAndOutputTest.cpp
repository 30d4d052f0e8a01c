// The program's own folders and outputs as a user meets them: a data folder that cannot
// be made, no home at all, no display, a full standard output.
#include "tests/app/TankgameProcess.h"

#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using app_test::Errors;
using app_test::Outcome;
using app_test::runTankgame;

// Root ignores file modes: its runs go through setpriv (util-linux, always there) without
// the capabilities that let it, so a read-only folder is one for it too. Still root, it
// reaches the program wherever the build tree is.
std::string withModesObeyed(const std::string& environment = {})
{
    const std::string setpriv = ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
    return setpriv + "env " + environment;
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class FoldersAndOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tankgame-folders-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(_dir / "readonly", fs::perms::owner_all, ignored);
        fs::remove_all(_dir, ignored);
    }

    fs::path _dir;
};

// Such a folder costs the saves, not the game: a window plays on (told once on standard
// error and once by a toast), a scripted headless run fails as any lost save does.
TEST_F(FoldersAndOutputTest, ADataFolderThatCannotBeMadeGivesTheRealReason)
{
    struct Case {
        const char* name;
        const char* dataDir; // under the test's folder
        const char* reason;
    };
    std::ofstream(_dir / "file") << "not a folder";
    fs::create_directories(_dir / "readonly");
    fs::permissions(_dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::vector<Case> cases{
        {"a file in the folder's place", "file", "Not a directory"},
        {"a file in a parent's place", "file/data", "Not a directory"},
        {"a read-only parent", "readonly/data", "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = (_dir / c.dataDir).string();
        const std::string told = "cannot make the folder '" + data + "': " + c.reason + "; going on without saving";
        const Outcome headless = runTankgame("--headless --frames 3 --lang en --data-dir " + data, Errors::Merged,
                                             withModesObeyed());
        EXPECT_EQ(headless.exitCode, 1) << headless.out;
        EXPECT_EQ(count(headless.out, told), 1u) << headless.out;
        EXPECT_EQ(count(headless.out, "\ntoast: "), 1u) << headless.out;

        const Outcome window = runTankgame("--frames 30 --lang en --data-dir " + data, Errors::Merged,
                                           withModesObeyed("SDL_VIDEODRIVER=dummy"));
        EXPECT_EQ(window.exitCode, 0) << window.out;
        EXPECT_EQ(count(window.out, told), 1u) << window.out;
    }
}

// Neither HOME nor a passwd entry's home: no folder is made up in the current folder, and
// the program says how to go on.
TEST_F(FoldersAndOutputTest, NoHomeAtAllGivesNoFolder)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to become a user without a passwd entry";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        const bool dropped = ::setgid(54321) == 0 && ::setuid(54321) == 0;
        const bool none = app::defaultDataDirFromEnvironment().empty() && app::defaultConfigDirFromEnvironment().empty();
        ::_exit(!dropped ? 2 : none ? 0
                                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(app::noHomeReason("--data-dir DIR"),
              "HOME is not set and the user's passwd entry names no home folder; give a folder with --data-dir DIR");
}

// No display and no driver asked for: SDL would settle on one that shows nothing, and the
// game would run unseen until killed. A driver asked for by name is used.
TEST_F(FoldersAndOutputTest, AWindowWithoutADisplayIsRefusedUnlessADriverIsNamed)
{
    const std::string data = " --data-dir " + (_dir / "data").string();
    const Outcome unseen = runTankgame("--frames 600" + data, Errors::Merged, "SDL_VIDEODRIVER=");
    EXPECT_EQ(unseen.exitCode, 1) << unseen.out;
    EXPECT_NE(unseen.out.find("tankgame: cannot open a window: no display"), std::string::npos) << unseen.out;
    EXPECT_NE(unseen.out.find("(try --headless)"), std::string::npos) << unseen.out;
    EXPECT_EQ(runTankgame("--frames 3" + data, Errors::Merged, "SDL_VIDEODRIVER=dummy").exitCode, 0);
}

// Without a sound card the sound library says so in many lines of its own; the game's one
// line is enough.
TEST_F(FoldersAndOutputTest, TheSoundLibrarysOwnErrorLinesStayOffStandardError)
{
    const Outcome run = runTankgame("--frames 3 --data-dir " + (_dir / "data").string(), Errors::Merged,
                                    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("ALSA lib"), std::string::npos) << run.out;
}

TEST_F(FoldersAndOutputTest, OutputThatCannotBeWrittenFailsTheRun)
{
    for (const char* option : {"--version", "--help", "--controls"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(runTankgame(std::string(option) + " --config-dir " + _dir.string() + " >/dev/full").exitCode, 1);
        EXPECT_EQ(runTankgame(std::string(option) + " --config-dir " + _dir.string() + " >/dev/null").exitCode, 0);
    }
}

} // namespace
