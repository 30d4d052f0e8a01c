/*
 * Checks the settings text format, the file that holds it and the settings in force during a run.
 * Text goes through Settings::parse, which returns usable settings and adds its complaints to a
 * list, and fileText writes the same format back, so both directions are compared as whole
 * Settings objects. SettingsFile puts a folder and a size limit around that text. GameSettings
 * holds its state statically, outside the fixture, so tests that use it depend on reset to return
 * to defaults with no folder and no window hook.
 */
#include "Systems/GameSettings.h"
#include "Systems/SettingsFile.h"

#include "engine/platform/SafeFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Works in the fixture's writable folder. The tests that count directory entries rely on it
// holding nothing but what they put there.
class SettingsFileTest : public testing_support::EngineFixture {
protected:
    std::string dir() const { return writableDir().string(); }
    std::string path() const { return SettingsFile::pathIn(dir()); }
    // The stream is a temporary, so it is flushed and closed when the statement ends and a load on
    // the next line sees all the bytes. Binary mode keeps each newline as written, and an existing
    // file is truncated.
    void writeFile(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    std::string readFile() const { return eng::SafeFile::read(path(), SettingsFile::kMaxBytes).bytes; }
};

struct OptionCase {
    const char* line;
    Settings expected;
};

// Starts from the defaults and applies one change, so an expected value differs from them just in
// the fields the lambda sets. The plain function pointer accepts lambdas without captures only.
Settings with(void (*change)(Settings&))
{
    Settings s;
    change(s);
    return s;
}

// The whole object is compared, so an option that also disturbed another field would fail here.
TEST(SettingsTest, everyOptionReadsEachOfItsValues)
{
    // The rows also vary the spelling: no spaces around '=', a comment after the value, a leading
    // tab and a trailing carriage return must all read the same. A row that names a default value,
    // such as windowed, expects untouched settings.
    const OptionCase cases[] = {
        {"music-volume = 0", with([](Settings& s) { s.musicVolume = 0; })},
        {"music-volume = 70", with([](Settings& s) { s.musicVolume = 70; })},
        {"effects-volume=40", with([](Settings& s) { s.effectsVolume = 40; })},
        {"window = fullscreen", with([](Settings& s) { s.fullscreen = true; })},
        {"window = windowed", Settings{}},
        {"scale = fit", with([](Settings& s) { s.fitScale = true; })},
        {"language = en", with([](Settings& s) { s.language = Settings::Language::English; })},
        {"language = zh   # next start", with([](Settings& s) { s.language = Settings::Language::Chinese; })},
        {"shake = reduced", with([](Settings& s) { s.shake = Settings::Shake::Reduced; })},
        {"shake = off", with([](Settings& s) { s.shake = Settings::Shake::Off; })},
        {"flashes = reduced", with([](Settings& s) { s.flashes = Settings::Flashes::Reduced; })},
        {"shot-colours = high-contrast", with([](Settings& s) { s.shotColours = Settings::ShotColours::HighContrast; })},
        {"\thud-size = 125\r", with([](Settings& s) { s.hudSize = 125; })},
        {"hud-size = 150", with([](Settings& s) { s.hudSize = 150; })},
    };
    for (const OptionCase& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(Settings::parse(c.line, problems), c.expected) << c.line;
        EXPECT_TRUE(problems.empty()) << c.line;
    }
}

TEST(SettingsTest, defaultsAreTheGameAsItWas)
{
    const Settings s;
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.effectsVolume, 100);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_FALSE(s.fitScale);
    EXPECT_EQ(s.language, Settings::Language::System);
    EXPECT_FLOAT_EQ(s.shakeScale(), 1.0f);
    EXPECT_EQ(s.flashes, Settings::Flashes::On);
    EXPECT_EQ(s.shotColours, Settings::ShotColours::Standard);
    EXPECT_FLOAT_EQ(s.hudScale(), 1.0f);
    // One list serves both parses, so finding it empty at the end covers the empty text and the
    // written defaults together.
    std::vector<std::string> problems;
    EXPECT_EQ(Settings::parse("", problems), s);
    EXPECT_EQ(Settings::parse(s.fileText(), problems), s);
    EXPECT_TRUE(problems.empty());
}

TEST(SettingsTest, aBrokenLineIsToldByNumberAndKeepsOnlyItsOptionsDefault)
{
    const std::string text = "# mine\n"
                             "music-volume = 55\n" // 2: not a step
                             "effects-volume = 30\n"
                             "shake = sometimes\n"  // 4
                             "fullscreen\n"         // 5: no '='
                             "colour-blind = yes\n" // 6: unknown
                             "hud-size = 150\n"
                             "music-volume =\n"; // 8: empty
    std::vector<std::string> problems;
    const Settings s = Settings::parse(text, problems);
    EXPECT_EQ(s, with([](Settings& e) {
                  e.effectsVolume = 30;
                  e.hudSize = 150;
              }));
    // An assertion that ends the test, because the lines below index the list up to 4.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "line 2: music-volume must be 0, 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100, not '55'; "
                           "it keeps its default");
    // rfind with start position 0 can match only at the beginning, so this is a starts-with check
    // that leaves the rest of the message free.
    EXPECT_EQ(problems[1].rfind("line 4: shake must be on, reduced or off", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2], "line 5: 'fullscreen' is not 'option = value'");
    EXPECT_EQ(problems[3], "line 6: unknown option 'colour-blind'");
    EXPECT_EQ(problems[4].rfind("line 8: ", 0), 0u) << problems[4];
}

TEST(SettingsTest, theFileTextNamesEveryValueAndReadsBackEveryChoice)
{
    // Each field is set away from its default. An option missing from the written text would come
    // back as its default and break the comparison.
    Settings s;
    s.musicVolume = 10;
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.fitScale = true;
    s.language = Settings::Language::Chinese;
    s.shake = Settings::Shake::Off;
    s.flashes = Settings::Flashes::Reduced;
    s.shotColours = Settings::ShotColours::HighContrast;
    s.hudSize = 125;
    const std::string text = s.fileText();
    std::vector<std::string> problems;
    EXPECT_EQ(Settings::parse(text, problems), s);
    EXPECT_TRUE(problems.empty());
    // The newlines at both ends tie the match to whole lines, with the explaining comment directly
    // above its option.
    EXPECT_NE(text.find("\n# screen shake (reduced: half as much): on, reduced or off\nshake = off\n"),
              std::string::npos)
        << text;
}

TEST_F(SettingsFileTest, aMissingFileGivesTheDefaultsQuietly)
{
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsFile::load(dir(), problems), Settings{});
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(fs::exists(path())) << "reading writes nothing";
}

TEST_F(SettingsFileTest, problemsNameTheFileAndTheLine)
{
    writeFile("hud-size = 125\nwobble = 3\n");
    std::vector<std::string> problems;
    // The valid line before the unknown option still counts, so one problem does not discard the
    // file.
    EXPECT_EQ(SettingsFile::load(dir(), problems).hudSize, 125);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], path() + " line 2: unknown option 'wobble'");
}

TEST_F(SettingsFileTest, whatIsNoRegularFileOrTooLargeGivesTheDefaults)
{
    // A folder with the file's name exists but cannot be read as settings. Unlike a missing file,
    // this must be reported, with the path in the message.
    fs::create_directory(path());
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsFile::load(dir(), problems), Settings{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path()), std::string::npos) << problems[0];
    // The folder has to go first, or writeFile could not create a file under the same name.
    fs::remove(path());

    // The 15 bytes of the first line push the file over the limit by 15. That line is valid by
    // itself, so getting the default size back shows that an oversized file is rejected whole and
    // not read up to the limit.
    writeFile("hud-size = 150\n" + std::string(SettingsFile::kMaxBytes, '#'));
    problems.clear();
    EXPECT_EQ(SettingsFile::load(dir(), problems), Settings{});
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(SettingsFileTest, saveReplacesTheFileWholeAndNeverWritesThroughALink)
{
    Settings s;
    s.effectsVolume = 60;
    std::string error;
    // Neither level exists yet, so the save has to create both folders.
    const std::string deeper = (writableDir() / "new" / "folder").string();
    ASSERT_TRUE(SettingsFile::save(deeper, s, error)) << error;
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsFile::load(deeper, problems), s);

    // A link in the file's place is replaced, and what it pointed at is left alone.
    const fs::path target = writableDir() / "elsewhere.txt";
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, path());
    s.hudSize = 150;
    ASSERT_TRUE(SettingsFile::save(dir(), s, error)) << error;
    EXPECT_FALSE(fs::is_symlink(path()));
    // Compares the bytes on disk and not the parsed result, so leftovers of an earlier file would
    // show as well.
    EXPECT_EQ(readFile(), s.fileText());
    EXPECT_EQ(eng::SafeFile::read(target.string(), 100).bytes, "keep me\n");

    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(writableDir())) {
        ++entries;
    }
    // The iterator does not descend, so new/ counts once whatever it contains.
    EXPECT_EQ(entries, 3) << "settings.txt, elsewhere.txt and new/";
}

TEST_F(SettingsFileTest, aFailedSaveLeavesWhatHasTheNameAndSaysWhy)
{
    // A folder in the file's place cannot be renamed over, whoever runs the test.
    fs::create_directories(fs::path(path()) / "mine");
    std::string error;
    // The folder is not empty, so replacing it with a file has to fail. The error must name the
    // path, and the contents must survive.
    EXPECT_FALSE(SettingsFile::save(dir(), Settings{}, error));
    EXPECT_NE(error.find(path()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(fs::path(path()) / "mine"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(writableDir())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file left";
}

TEST_F(SettingsFileTest, changesAreKeptOnlyWhereTheRunSays)
{
    Settings s;
    s.musicVolume = 20;
    std::string error;
    // Drops any folder or settings left in the static state, so that the first change below has
    // nowhere to be written.
    GameSettings::reset();
    ASSERT_TRUE(GameSettings::change(s, error));
    EXPECT_EQ(GameSettings::current(), s);
    EXPECT_FALSE(fs::exists(path())) << "no folder set: nothing kept";

    // From here on a change is written to this folder as well as taken over in memory. The load
    // below reads it back independently of GameSettings.
    GameSettings::keepIn(dir());
    s.musicVolume = 90;
    ASSERT_TRUE(GameSettings::change(s, error)) << error;
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsFile::load(dir(), problems), s);

    GameSettings::reset();
    EXPECT_EQ(GameSettings::current(), Settings{});
    EXPECT_TRUE(GameSettings::folder().empty());
}

TEST_F(SettingsFileTest, onlyAChangeOfWindowModeOrScaleReachesTheWindow)
{
    std::vector<Settings> asked;
    // The hook captures a local vector by reference, so it must not outlive this test.
    GameSettings::setWindowHook([&asked](const Settings& s) { asked.push_back(s); });
    Settings s;
    std::string error;
    s.musicVolume = 0;
    s.shake = Settings::Shake::Off;
    ASSERT_TRUE(GameSettings::change(s, error));
    EXPECT_TRUE(asked.empty()) << "a run's --fullscreen or F11 stays";
    s.fullscreen = true;
    ASSERT_TRUE(GameSettings::change(s, error));
    s.fitScale = true;
    ASSERT_TRUE(GameSettings::change(s, error));
    // Of four changed fields two concern the window, each applied by its own call. The same object
    // is reused, so the second request carries fullscreen along with the fit scale.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].fullscreen && !asked[0].fitScale);
    EXPECT_TRUE(asked[1].fullscreen && asked[1].fitScale);
    GameSettings::reset();
    GameSettings::change(Settings{}, error);
    EXPECT_EQ(asked.size(), 2u) << "reset drops the hook";
}

} // namespace
