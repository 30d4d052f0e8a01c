/*
 * A settings file with one broken line is laid out before each test, and the start of the program
 * is run against it with different command lines. The tests check how saved choices and given
 * options are merged, what is returned as saved, and which problems are reported.
 */
#include "app/StartSettings.h"

#include "Systems/GameSettings.h"
#include "Systems/SettingsFile.h"
#include "app/CommandLine.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class StartSettingsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The order of the lines matters: the broken volume is the fifth, and a test expects that
        // number in the message.
        std::ofstream(_dir / SettingsFile::kFileName) << "window = fullscreen\nscale = fit\nlanguage = zh\n"
                                                         "effects-volume = 30\nmusic-volume = loud\n";
    }
    void TearDown() override
    {
        // The settings folder is kept in static state that outlives the fixture, so it is cleared
        // before the next test.
        GameSettings::reset();
        EngineFixture::TearDown();
    }
    app::Options parsed(const std::string& extra) const
    {
        std::vector<std::string> args{"--config-dir", _dir.string()};
        if (!extra.empty()) {
            args.push_back(extra);
        }
        const app::ParseResult r = app::parseCommandLine(args);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.options;
    }

    const fs::path& _dir = writableDir();
};

TEST_F(StartSettingsTest, aWindowedRunTakesTheSavedChoicesAndKeepsChangesBesideTheControls)
{
    app::Options options = parsed("");
    std::vector<std::string> problems;
    const Settings saved = app::startSettings(options, problems);
    EXPECT_EQ(saved.effectsVolume, 30);
    EXPECT_EQ(saved.musicVolume, 100) << "the broken line keeps its default";
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 gives 0 only if the message begins with this text.
    EXPECT_EQ(problems[0].rfind((_dir / "settings.txt").string() + " line 5: music-volume must be", 0), 0u)
        << problems[0];
    EXPECT_EQ(options.fullscreen, true);
    EXPECT_EQ(options.fitScale, true);
    EXPECT_EQ(options.language, eng::LanguageType::Chinese);
    EXPECT_EQ(GameSettings::folder(), _dir.string());
}

TEST_F(StartSettingsTest, theCommandLineWinsForTheRunAndTheSavedChoicesStay)
{
    // Each option overrides its own choice and leaves the other two as saved. With "--windowed",
    // for example, the run is not fullscreen but still uses the fit scale and Chinese.
    for (const char* given : {"--windowed", "--scale=stretch", "--lang=en"}) {
        SCOPED_TRACE(given);
        app::Options options = parsed(given);
        std::vector<std::string> problems;
        const Settings saved = app::startSettings(options, problems);
        // The returned settings stay those of the file, so an option given for one run does not
        // become a saved choice.
        EXPECT_TRUE(saved.fullscreen && saved.fitScale && saved.language == Settings::Language::Chinese);
        const std::string g = given;
        EXPECT_EQ(options.fullscreen, g != "--windowed");
        EXPECT_EQ(options.fitScale, g != "--scale=stretch");
        EXPECT_EQ(options.language, g == "--lang=en" ? eng::LanguageType::English : eng::LanguageType::Chinese);
    }
}

TEST_F(StartSettingsTest, aHeadlessRunReadsAndKeepsNothing)
{
    app::Options options = parsed("--headless");
    std::vector<std::string> problems;
    // The file is there, yet the defaults come back and its broken line causes no problem report,
    // which shows that it was not read.
    EXPECT_EQ(app::startSettings(options, problems), Settings{});
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(options.fullscreen.has_value());
    EXPECT_FALSE(options.language.has_value());
    // With no folder set, a later change has no place to be kept.
    EXPECT_TRUE(GameSettings::folder().empty());
}

} // namespace
