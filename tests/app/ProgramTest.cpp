/*
 * Each test launches the built game as a child process and judges it from outside, by its exit
 * code, the text it printed and the files it left behind. A fixture gives every test an empty
 * temporary folder, and the tests place data, settings, reports and damaged asset trees inside it.
 * The usual path is to prepare that folder, start a run through runTankgame, assert on the exit
 * code and then inspect the JSON report, the messages or the screenshot. The signal test spawns
 * the program itself, because it needs the process id while the run is still going. Cases that
 * start the program more than once on one data folder depend on what the earlier run saved there,
 * so their order matters.
 */
#include "tests/app/TankgameProcess.h"

#include "Systems/DataFolderLock.h"
#include "app/Version.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <set>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. The signal test hands it to posix_spawn so that
// the child inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using app_test::Errors;
using app_test::Outcome;
using app_test::runTankgame;


// GoogleTest builds a new fixture object for each test, so no saved game, lock or output passes
// from one test to the next.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp creates the folder and writes its real name over the six X characters, so it
        // needs a writable buffer and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tankgame-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only after mkdtemp has succeeded. If the assertion above fails, the test body is
        // skipped and _dir stays empty for TearDown.
        _dir = pattern;
    }
    void TearDown() override
    {
        // The overload with an error code keeps a failed clean-up from throwing out of TearDown
        // and failing a test that passed.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    fs::path _dir;
};

TEST_F(ProgramTest, HeadlessRunWritesAScreenshotAndPrintsTheReport)
{
    const fs::path shot = _dir / "out.png";
    // Neither level exists yet, so the run has to create "new" as well as "data" below it.
    const fs::path data = _dir / "new" / "data";
    const Outcome run = runTankgame("--headless --frames 120 --seed 5 --screenshot " + shot.string() +
                                    " --report - --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(fs::is_directory(data));
    // A fresh data folder gets the default saved record.
    EXPECT_EQ(fs::file_size(data / "configure.dat"), 512u);

    // The report is the last thing printed: one JSON object.
    const std::size_t start = run.out.find("\n{") != std::string::npos ? run.out.find("\n{") + 1 : 0;
    // The search for a brace at the start of a line skips messages printed before the report.
    // parse throws on text after the object, so this also proves that nothing follows it.
    const nlohmann::json report = nlohmann::json::parse(run.out.substr(start));
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["seed"], 5);
    // The game opens on its title.
    EXPECT_EQ(report["scene"], "LogoScene");
    EXPECT_EQ(report["record"]["gold"], 500);
    EXPECT_TRUE(report["battle"].is_null());
    EXPECT_EQ(report["missingResources"], nlohmann::json::array());

    // The simplified libpng interface wants the structure zeroed and its version set before the
    // first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, shot.string().c_str()), 0);
    // Choosing the format after the header is read makes libpng convert to three bytes a pixel. It
    // must come before PNG_IMAGE_SIZE, which depends on it: 800 x 480 x 3 gives 1152000 bytes.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // The row stride of 0 means tightly packed rows, which the loop below relies on. Finishing the
    // read also releases what libpng holds, so no png_image_free is needed here.
    ASSERT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0);
    EXPECT_EQ(png.width, 800u);
    EXPECT_EQ(png.height, 480u);
    std::set<std::uint32_t> colours;
    // Each pixel is packed into one number so that the set counts distinct colours: bytes 255,
    // 128, 0 become 0xFF8000. The bound i + 2 keeps the last read inside the buffer.
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        colours.insert((std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) | pixels[i + 2]);
    }
    // A blank picture would have the right size but only one colour, so the size checks alone
    // would not catch it.
    EXPECT_GE(colours.size(), 16u) << "the title shows its pictures";
}

TEST_F(ProgramTest, BattleOptionPicksTheMapAndLevelAndTheBattleScrolls)
{
    const fs::path data = _dir / "data";
    // The first run shows the battle guide, which waits for a tap; the second scrolls.
    ASSERT_EQ(runTankgame("--headless --battle 1 1 --frames 2 --data-dir " + data.string()).exitCode, 0);
    // This has to use the same data folder as the run above, because a fresh one would show the
    // guide again and the map would not move.
    const Outcome run = runTankgame("--headless --frames 120 --battle 2 3 --report - --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // If no report was printed, find returns npos and substr throws, which fails the test at this
    // point.
    const nlohmann::json report = nlohmann::json::parse(run.out.substr(run.out.find('{')));
    EXPECT_EQ(report["battle"]["map"], 2);
    EXPECT_EQ(report["battle"]["level"], 3);
    // At 60 frames to the second, 120 frames are two seconds, so a distance of 80 means 40 units a
    // second. The tolerance of 1 allows for rounding and a frame more or less.
    EXPECT_NEAR(report["battle"]["mapDistance"].get<double>(), 80.0, 1.0);
}

TEST_F(ProgramTest, APracticeMeetsItsBossWithinTenSecondsAndLeavesTheRecordAsItWas)
{
    const fs::path data = _dir / "data";
    // This run creates the saved record that the practice must leave untouched.
    ASSERT_EQ(runTankgame("--headless --battle 1 1 --frames 2 --data-dir " + data.string()).exitCode, 0);
    // Reads the record afresh on each call, in binary, so that the contents before and after the
    // practice can be compared byte for byte.
    const auto bytes = [&data] {
        std::ifstream in(data / "configure.dat", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string before = bytes();
    // A file that could not be opened would read as an empty string, and two empty strings would
    // compare equal below. The size check rules that out.
    ASSERT_EQ(before.size(), 512u);
    // Ten seconds of game time, the pilot playing, on Hard.
    const Outcome run = runTankgame("--headless --practice=1,1 --autoplay --difficulty hard --frames 600 --report - "
                                    "--data-dir " +
                                    data.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json report = nlohmann::json::parse(run.out.substr(run.out.find('{')));
    EXPECT_EQ(report["difficulty"], "hard");
    EXPECT_EQ(report["practice"], true);
    EXPECT_TRUE(report["battle"]["isBossCome"].get<bool>());
    ASSERT_FALSE(report["battle"]["boss"].is_null()) << "the boss is on screen";
    EXPECT_EQ(report["battle"]["totalGold"], 0);
    EXPECT_EQ(bytes(), before);

    // Without a choice a headless run plays Normal and says nothing of practice.
    const Outcome plain = runTankgame("--headless --frames 2 --report - --data-dir " + data.string());
    const nlohmann::json plainReport = nlohmann::json::parse(plain.out.substr(plain.out.find('{')));
    EXPECT_EQ(plainReport["difficulty"], "normal");
    // contains is used because operator[] on a const json object requires the key to exist.
    EXPECT_FALSE(plainReport.contains("practice"));
}

// The same report as with "-", but sent to a named file, which must then hold nothing but the
// JSON. The window size also fixes the size of the picture when no window is opened.
TEST_F(ProgramTest, ReportGoesToAFileAndWindowSizeSetsTheScreenshot)
{
    const fs::path report = _dir / "report.json";
    const fs::path shot = _dir / "small.png";
    const Outcome run = runTankgame("--headless --frames 3 --window 200x100 --screenshot " + shot.string() +
                                    " --report " + report.string() + " --data-dir " + _dir.string());
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream in(report);
    const nlohmann::json parsed = nlohmann::json::parse(in);
    EXPECT_EQ(parsed["frames"], 3);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, shot.string().c_str()), 0);
    EXPECT_EQ(png.width, 200u);
    EXPECT_EQ(png.height, 100u);
    // Only the header was read, so libpng still holds its reading state and it has to be freed by
    // hand.
    png_image_free(&png);
}

TEST_F(ProgramTest, BadArgumentsExitWithTwoAndHelpWithZero)
{
    // The list covers an unsupported value, a number below the range, an unknown option and a
    // battle that does not exist. With --headless added, an argument accepted by mistake would
    // still not open a window.
    for (const char* bad : {"--lang fr", "--frames 0", "--nonsense", "--battle 9 9"}) {
        EXPECT_EQ(runTankgame(std::string(bad) + " --headless").exitCode, 2) << bad;
    }
    const Outcome help = runTankgame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: tankgame"), std::string::npos);
}

TEST_F(ProgramTest, VersionAndShortHelpAndOneLineReasons)
{
    const Outcome version = runTankgame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Compared as a whole, so an extra line or a missing newline in the output fails too.
    EXPECT_EQ(version.out, "tankgame " + std::string(app::programVersion()) + "\n");
    EXPECT_EQ(runTankgame("-h").out, runTankgame("--help").out);
    // These use the "=" form: a size without its height, a level out of range, a value given to a
    // plain switch, and an unknown short option.
    for (const char* bad : {"--window=800", "--battle=1,9", "--headless=1", "-x"}) {
        const Outcome run = runTankgame(std::string(bad), Errors::Merged);
        EXPECT_EQ(run.exitCode, 2) << bad;
        // Exactly one newline means the reason is a single line, without the usage text after it.
        // The error output is merged into run.out so that it can be counted.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
}

// One state of an incomplete asset folder. A null "named" stands for a folder that is not there at
// all, so only its path is expected in the error.
struct MissingAssetCase {
    const char* name;
    std::vector<std::string> present; // files copied from the real tree
    const char* named;                // what the error must name after the folder
};

// A window run under a video driver that cannot work: the asset error must come first,
// so no window is ever tried.
TEST_F(ProgramTest, AMissingAssetFolderOrFirstFileStopsBeforeAnyWindow)
{
    const fs::path real = TANK_TEST_ASSETS;
    const std::vector<MissingAssetCase> cases = {
        {"no folder", {}, nullptr},
        {"empty folder", {}, "en/datas/fee.plist"},
        {"one file short", {"en/datas/fee.plist", "en/ui/csb/logoUI.csb"}, "en/ui/logoUI/ui_anim.plist"},
    };
    for (const MissingAssetCase& c : cases) {
        // The case names contain spaces, so the path is put in quotes below to stay one argument.
        // The same quoted form is then looked for in the error message.
        const fs::path assets = _dir / c.name;
        if (c.named != nullptr) {
            fs::create_directories(assets);
        }
        // The third case supplies the two files that are looked for first, so the error has to
        // move on to the next one.
        for (const std::string& file : c.present) {
            fs::create_directories((assets / file).parent_path());
            fs::copy_file(real / file, assets / file);
        }
        std::string quoted(1, '\'');
        quoted += assets.string();
        quoted += '\'';
        const Outcome run = runTankgame("--lang en --assets " + quoted + " --data-dir " + (_dir / "data").string(),
                                        Errors::Merged, "SDL_VIDEODRIVER=no-such-driver");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.out.find(quoted), std::string::npos) << c.name << ": " << run.out;
        if (c.named != nullptr) {
            EXPECT_NE(run.out.find(c.named), std::string::npos) << c.name << ": " << run.out;
        }
        // With this driver a window could only fail, and that failure would be reported. The word
        // must be absent, which shows that the assets were checked first.
        EXPECT_EQ(run.out.find("window"), std::string::npos) << c.name << ": " << run.out;
    }
}

// A run that would take hours is stopped by the signal at a frame boundary: it saves the
// game, writes the report and exits 128 + the signal.
TEST_F(ProgramTest, ASignalStopsAHeadlessRunWithASaveAndTheReport)
{
    // The codes are 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives
    // 143, SIGHUP is 1 and gives 129.
    for (const auto& [signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
        SCOPED_TRACE(signal);
        const fs::path data = _dir / std::to_string(signal);
        const fs::path report = data / "report.json";
        std::vector<std::string> args{TANKGAME_EXE, "--headless", "--frames", "100000000", "--seed",
                                      "4", "--data-dir", data.string(), "--report", report.string()};
        // The pointers lead into the strings of args, so args must stay alive and unchanged until
        // the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, TANKGAME_EXE, nullptr, nullptr, argv.data(), environ), 0);

        // The fresh record is written at launch, after the handlers are in place. Removing it
        // shows that the one found at the end comes from the final save.
        const fs::path record = data / "configure.dat";
        // Waiting for the record instead of a fixed time keeps the signal from arriving before the
        // handlers exist. The limit of 20 seconds turns a child that never starts properly into a
        // failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(fs::exists(record));
        fs::remove(record);
        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        // A shell would show 130 both for a process killed by SIGINT and for one that chose to
        // exit with 130. The raw status tells them apart, and only the orderly exit passes.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), exitCode);
        EXPECT_EQ(fs::file_size(record), 512u);
        std::ifstream in(report);
        // With exceptions switched off, a cut or empty report gives a discarded value, which the
        // next assertion turns into a plain failure.
        const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded());
        // On a busy machine the signal may come before the first frame: 0 frames is a fair stop.
        EXPECT_LT(parsed["frames"].get<std::uint64_t>(), 100000000u);
        EXPECT_EQ(parsed["version"], std::string(app::programVersion()));
        EXPECT_EQ(parsed["record"]["gold"], 500);
    }
}

TEST_F(ProgramTest, AWindowedRunWithoutAVideoDriverFailsCleanly)
{
    EXPECT_EQ(runTankgame("--frames 2 --data-dir " + _dir.string(), Errors::Dropped, "SDL_VIDEODRIVER=no-such-driver").exitCode, 1);
}

// Runs that cannot do what they were asked must say why and exit non-zero.
TEST_F(ProgramTest, OutputsThatCannotBeWrittenFailTheRun)
{
    // One output or input that cannot be used. setUp prepares the case's own folder, "{}" in the
    // arguments stands for that folder, and "said" is a part of the message expected.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> setUp;
        std::string arguments;
        int exitCode;
        const char* said;
    };
    const auto folder = [](const char* name) { return [name](const fs::path& d) { fs::create_directories(d / name); }; };
    const auto nothing = [](const fs::path&) {};
    // The link points to "victim", which does not exist. Opening the link for writing would create
    // that file, so its absence at the end of the loop shows that the link was not followed.
    const auto danglingLink = [](const char* name) {
        return [name](const fs::path& d) { fs::create_symlink(d / "victim", d / name); };
    };
    const std::vector<Case> cases{
        {"screenshot into a folder", folder("shot"), "--screenshot {}/shot", 1, "cannot write the screenshot"},
        {"report into a folder", folder("rep"), "--report {}/rep", 1, "cannot write the report"},
        {"record into a folder", folder("rec"), "--record {}/rec", 1, "it is a folder"},
        {"record into no folder", nothing, "--record {}/none/rec.json", 1, "there is no folder"},
        {"replay of a folder", folder("rep"), "--replay {}/rep", 1, "not a regular file"},
        {"record while the saved game is a folder", folder("data/configure.dat"), "--record {}/ok.json", 0, "kept as"},
        // No output is ever written through a symlink, dangling or not.
        {"screenshot through a link", danglingLink("shot.png"), "--screenshot {}/shot.png", 1, "cannot write the screenshot"},
        {"report through a link", danglingLink("rep.json"), "--report {}/rep.json", 1, "cannot write the report"},
        {"record through a link", danglingLink("rec.json"), "--record {}/rec.json", 1, "symlink"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the table names the folder, so the third case works in _dir/2 and cases
        // cannot disturb each other.
        const fs::path dir = _dir / std::to_string(&c - cases.data());
        fs::create_directories(dir);
        c.setUp(dir);
        std::string arguments = c.arguments;
        // Only the first "{}" is replaced, so an argument string must hold exactly one. With none,
        // replace would throw.
        arguments.replace(arguments.find("{}"), 2, dir.string());
        // The data folder is always "data" inside the case folder. That is why a folder made at
        // data/configure.dat stands exactly where the saved game belongs.
        const Outcome run =
            runTankgame("--headless --frames 3 --seed 1 --data-dir " + (dir / "data").string() + " " + arguments,
                        Errors::Merged);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(dir / "victim"));
    }
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefused)
{
    // The test process holds the lock itself and plays the first copy, so the refusal also shows
    // that the lock works between processes.
    DataFolderLock first;
    std::string message;
    ASSERT_EQ(first.acquire(_dir.string(), message), DataFolderLock::Result::Held);
    const Outcome run = runTankgame("--headless --frames 3 --data-dir " + _dir.string(), Errors::Merged);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("'" + _dir.string() + "' is in use"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(_dir / "configure.dat")) << "the second copy left the record alone";

    first.release();
    // The same command succeeds once the lock is released, so nothing but the lock had stopped it.
    EXPECT_EQ(runTankgame("--headless --frames 3 --data-dir " + _dir.string()).exitCode, 0);
}

TEST_F(ProgramTest, AHeadlessRunWhoseSavesFailExitsWithOne)
{
    // No file may grow (a full disk, as the child sees it); the signal would kill instead.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit drops to 0. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again afterwards.
    rlimit none = before;
    none.rlim_cur = 0;
    // An ignored signal stays ignored across exec and the child inherits the limit too, so its
    // writes fail with an error it can report. The limit concerns files and not pipes, so its
    // messages still arrive.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const Outcome run = runTankgame("--headless --frames 3 --data-dir " + (_dir / "data").string(), Errors::Merged);
    // Both settings belong to the whole test process, so they are put back before any check can
    // leave the function early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(run.exitCode, 1) << run.out;
    // Once on standard error and once in a toast, whatever the number of save points.
    for (const char* where : {"tankgame: cannot save the game", "toast: Cannot save the game"}) {
        const std::size_t told = run.out.find(where);
        ASSERT_NE(told, std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(where, told + 1), std::string::npos) << "told once: " << run.out;
    }
    // A file of zero length could still be created under this limit, so a failed save must not
    // leave even an empty record behind.
    EXPECT_FALSE(fs::exists(_dir / "data" / "configure.dat"));
}

// The generated tree copied, then one file damaged: start-up names it and fails, checking
// sizes always and contents with --verify-assets.
TEST_F(ProgramTest, AMissingOrDamagedAssetFileIsNamedAndFailsTheStart)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // True for damage that keeps the file's size, which the quick check cannot notice. Such a
        // case must start normally without --verify-assets and fail with it.
        bool onlyWithHashes;
        const char* said;
    };
    const char* const picture = "anims/expolde.png";
    const std::vector<Case> cases{
        {"missing", [&](const fs::path& p) { fs::remove(p / picture); }, false, "missing: anims/expolde.png"},
        {"cut short", [&](const fs::path& p) { fs::resize_file(p / picture, 100); }, false,
         "wrong size: anims/expolde.png"},
        {"one byte changed",
         [&](const fs::path& p) {
             // Opening for both reading and writing keeps the contents, whereas writing alone
             // would truncate the file. One byte at offset 5000 is overwritten and the size stays
             // the same.
             std::fstream f(p / picture, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(5000);
             f.put('\x5a');
         },
         true, "damaged: anims/expolde.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tree = _dir / c.name;
        // A real copy is needed, since the damage is done in place and would reach the generated
        // files through links.
        fs::copy(TANK_ASSET_ROOT, tree, fs::copy_options::recursive);
        c.damage(tree);
        const std::string common = "--headless --frames 2 --assets '" + tree.string() + "' --data-dir " + (_dir / "d").string();
        const Outcome quick = runTankgame(common, Errors::Merged);
        const Outcome verified = runTankgame(common + " --verify-assets", Errors::Merged);
        EXPECT_EQ(quick.exitCode, c.onlyWithHashes ? 0 : 1) << quick.out;
        EXPECT_EQ(verified.exitCode, 1) << verified.out;
        EXPECT_NE(verified.out.find(c.said), std::string::npos) << verified.out;
    }
    // The undamaged tree, used without --assets, must pass. Otherwise the failures above could
    // come from a check that rejects everything.
    const Outcome whole = runTankgame("--headless --frames 2 --verify-assets --data-dir " + (_dir / "d").string(),
                                      Errors::Merged);
    EXPECT_EQ(whole.exitCode, 0) << whole.out;
    EXPECT_NE(whole.out.find("asset files verified"), std::string::npos);
}

// The generated tree as links to its files, so one file can be replaced cheaply.
fs::path linkedTree(const fs::path& at)
{
    const fs::path root = TANK_ASSET_ROOT;
    fs::create_directories(at);
    // The walk reaches a folder before its contents, so the parent of each link already exists.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path copy = at / fs::relative(entry.path(), root);
        if (entry.is_directory()) {
            fs::create_directory(copy);
        } else {
            // The link stores the path as the walk gives it, so the asset root has to be absolute;
            // a relative target would be resolved from the link's own folder.
            fs::create_symlink(entry.path(), copy);
        }
    }
    return at;
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
// here. The function returns void because ASSERT macros leave it with a bare return.
void makeFifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }
// Reading /dev/zero never reaches an end, so a reader that loads until end of file without a limit
// would not finish.
void linkToZero(const fs::path& p) { fs::create_symlink("/dev/zero", p); }

// A manifest that is empty, cut short or cannot be read checks nothing: a note on a plain
// start, a failure under --verify-assets, never "verified".
TEST_F(ProgramTest, AManifestThatIsEmptyCutOrUnreadableNeverPassesVerification)
{
    std::ifstream in(fs::path(TANK_ASSET_ROOT) / "manifest.txt");
    std::ostringstream read;
    read << in.rdbuf();
    const std::string whole = read.str();
    // The returned function keeps its own copy of the text, so it stays valid after the temporary
    // passed in is gone.
    const auto withText = [](std::string text) {
        return [text](const fs::path& p) { std::ofstream(p, std::ios::binary) << text; };
    };
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases{
        {"cut", withText(whole.substr(0, whole.size() / 2))},
        {"empty", withText("")},
        {"fifo", makeFifo},
        {"zero", linkToZero},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const fs::path tree = linkedTree(_dir / name);
        // The link goes first, so that the replacement is made in this tree and not in the
        // generated one.
        fs::remove(tree / "manifest.txt");
        make(tree / "manifest.txt");
        if (std::string(name) == "cut") {
            // A file of the half that is gone, damaged too: nothing may call it verified.
            fs::remove(tree / "zh/ui/taskUI/task_info_bg.png");
            std::ofstream(tree / "zh/ui/taskUI/task_info_bg.png") << "x";
        }
        const std::string common = "--headless --frames 2 --assets '" + tree.string() + "' --data-dir " + (_dir / "d").string();
        const Outcome plain = runTankgame(common, Errors::Merged);
        const Outcome verified = runTankgame(common + " --verify-assets", Errors::Merged);
        const std::string manifest = (tree / "manifest.txt").string();
        // Without --verify-assets the bad manifest is no reason to stop, but the output must still
        // give its path.
        EXPECT_EQ(plain.exitCode, 0) << plain.out;
        EXPECT_NE(plain.out.find(manifest), std::string::npos) << plain.out;
        EXPECT_EQ(verified.exitCode, 1) << verified.out;
        EXPECT_NE(verified.out.find("cannot be verified"), std::string::npos) << verified.out;
        EXPECT_EQ(verified.out.find("asset files verified"), std::string::npos) << verified.out;
    }
}

// A FIFO or an endless file in place of any file the game reads ends the start at once (a
// hang would stop the test), names the file, and the run goes on without it.
TEST_F(ProgramTest, NoFileTheGameReadsCanHangItsStart)
{
    struct Case {
        const char* name;
        const char* file;
        void (*make)(const fs::path&);
        const char* arguments;
    };
    // The dummy video driver and the software renderer let the cases without --headless go through
    // the window code on a machine with no display.
    const std::string window = "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software";
    const std::vector<Case> cases{
        {"record fifo", "data/configure.dat", makeFifo, "--headless --frames 2"},
        {"record zero", "data/configure.dat", linkToZero, "--headless --frames 2"},
        {"controls fifo", "cfg/controls.txt", makeFifo, "--controls"},
        {"controls zero", "cfg/controls.txt", linkToZero, "--controls"},
        {"controls fifo in a window", "cfg/controls.txt", makeFifo, "--frames 3"},
        {"pad mappings fifo", "cfg/gamecontrollerdb.txt", makeFifo, "--frames 3"},
        {"pad mappings zero", "cfg/gamecontrollerdb.txt", linkToZero, "--frames 3"},
        {"settings fifo in a window", "cfg/settings.txt", makeFifo, "--frames 3"},
        {"settings zero in a window", "cfg/settings.txt", linkToZero, "--frames 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = _dir / std::to_string(&c - cases.data());
        // Both folders must exist before the case puts its FIFO or link inside one of them.
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "cfg");
        c.make(dir / c.file);
        const Outcome run = runTankgame(std::string(c.arguments) + " --data-dir " + (dir / "data").string() +
                                            " --config-dir " + (dir / "cfg").string(),
                                        Errors::Merged, window);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        // Exit code 0 alone would also fit a run that never looked at the file. The path in the
        // output shows that it was tried and turned down.
        EXPECT_NE(run.out.find((dir / c.file).string()), std::string::npos) << run.out;
    }
}

// Headless runs (tests, replays) play on the defaults whatever the player chose.
TEST_F(ProgramTest, OnlyARunWithAWindowReadsTheSettingsFile)
{
    fs::create_directories(_dir / "cfg");
    const fs::path settings = _dir / "cfg" / "settings.txt";
    // The value is deliberately invalid: a run that reads the file complains about it, so the
    // message reveals whether the file was read.
    const std::string text = "hud-size = huge\n";
    std::ofstream(settings) << text;
    const std::string arguments =
        "--frames 3 --data-dir " + (_dir / "data").string() + " --config-dir " + (_dir / "cfg").string();
    const Outcome headless = runTankgame("--headless " + arguments, Errors::Merged);
    EXPECT_EQ(headless.exitCode, 0) << headless.out;
    EXPECT_EQ(headless.out.find("settings.txt"), std::string::npos) << headless.out;
    const Outcome window =
        runTankgame(arguments, Errors::Merged, "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software");
    EXPECT_EQ(window.exitCode, 0) << window.out;
    EXPECT_NE(window.out.find(settings.string() + " line 1: hud-size must be 100, 125 or 150"), std::string::npos)
        << window.out;
    std::stringstream kept;
    kept << std::ifstream(settings).rdbuf();
    EXPECT_EQ(kept.str(), text) << "reading never writes";
}

TEST_F(ProgramTest, ABattleWithoutItsBulletSheetSaysSoInsteadOfRunningForever)
{
    const fs::path tree = _dir / "assets";
    fs::copy(TANK_ASSET_ROOT, tree, fs::copy_options::recursive);
    // A tree made by hand (no manifest), so the battle itself meets the gap.
    fs::remove(tree / "manifest.txt");
    fs::remove(tree / "en/ui/bullet/bullets.plist");
    // No --frames is given, so the run has no set end. It must stop by itself when the sheet is
    // missing, or this call would not return.
    const Outcome run = runTankgame("--headless --lang en --battle 1 1 --autoplay --assets " + tree.string() +
                                        " --data-dir " + (_dir / "d").string(),
                                    Errors::Merged);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("bullet sheet 'en/ui/bullet/bullets.plist'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("missing or damaged: en/ui/bullet/bullets.plist"), std::string::npos) << run.out;
}

} // namespace
