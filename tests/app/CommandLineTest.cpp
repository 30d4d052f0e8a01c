/*
 * Feeds command lines to parseCommandLine and checks either the options it fills in or the reason
 * it gives for refusing. Lines with several words are mostly written as one string and split by
 * words(), so a case reads as it would be typed. Plain tests cover values and defaults, while two
 * parameterized suites take their cases from tables: one pairs spellings that must parse alike,
 * the other pairs a bad line with a piece of its error. The last tests tie the usage text and the
 * option table to the parser. The tests share no state of their own, so their order does not
 * matter.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using app::parseCommandLine;

// Splits on whitespace alone and knows no quoting: "--seed 42" becomes two arguments, but an empty
// argument, or one with a space in it, cannot be written this way.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

TEST(CommandLine, ReadsEveryOption)
{
    const app::ParseResult r = parseCommandLine(
        words("--assets /a --data-dir /d --lang zh --seed 42 --headless --frames 120 --battle 2 5 --autoplay "
              "--screenshot out.png --report - --window 1024x600 --fullscreen --renderer software --verbose"));
    // A refusal ends the test here with the parser's own message, since the fields below would say
    // nothing useful after it.
    ASSERT_TRUE(r.ok()) << r.error;
    const app::Options& o = r.options;
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.language, eng::LanguageType::Chinese);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    ASSERT_TRUE(o.battle.has_value());
    EXPECT_EQ(o.battle->map, 2);
    EXPECT_EQ(o.battle->level, 5);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.report, "-");
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 600);
    // This field is an optional, and an unset one never equals true, so the line checks both that
    // it was set and to what.
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_TRUE(o.verbose);
}

TEST(CommandLine, PressesKeepTheirOrderAndKind)
{
    // The frames run 100, 0, 7, so the checks below hold only if presses stay in the order given
    // and are not sorted by frame.
    const app::ParseResult r = parseCommandLine(words("--press 100:400,105 --press 0:back --press 7:0,479"));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.options.presses.size(), 3u);
    const app::ScriptedPress& tap = r.options.presses[0];
    EXPECT_EQ(tap.frame, 100u);
    EXPECT_FALSE(tap.backKey);
    EXPECT_EQ(tap.x, 400.0f);
    EXPECT_EQ(tap.y, 105.0f);
    EXPECT_TRUE(r.options.presses[1].backKey);
    EXPECT_EQ(r.options.presses[1].frame, 0u);
    EXPECT_EQ(r.options.presses[2].y, 479.0f);
}

TEST(CommandLine, NothingGivenMeansDefaults)
{
    const app::ParseResult r = parseCommandLine({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.language.has_value());
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 480);
    EXPECT_EQ(r.options.renderer, "auto");
    EXPECT_FALSE(r.options.verbose);
    // Unset, so the settings file decides; given, they win for the run.
    EXPECT_FALSE(r.options.fullscreen.has_value());
    EXPECT_FALSE(r.options.fitScale.has_value());
    // An unset optional does not equal false either, so --windowed has to store false; leaving the
    // field at its default would fail.
    EXPECT_EQ(parseCommandLine({"--windowed"}).options.fullscreen, false);
    EXPECT_EQ(parseCommandLine({"--scale", "stretch"}).options.fitScale, false);
    EXPECT_EQ(parseCommandLine({"--scale=fit"}).options.fitScale, true);
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
}

struct SameAsCase {
    const char* line;
    const char* sameAs;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a parameter would be printed as raw bytes.
void PrintTo(const SameAsCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class CommandLineForms : public ::testing::TestWithParam<SameAsCase> {};

// "--opt=value" and the short forms read exactly like the long spelling.
TEST_P(CommandLineForms, ReadLikeTheLongSpelling)
{
    const app::ParseResult a = parseCommandLine(words(GetParam().line));
    const app::ParseResult b = parseCommandLine(words(GetParam().sameAs));
    // Both sides must parse, or two refusals could compare equal below and pass for a match.
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << b.error;
    const app::Options& x = a.options;
    const app::Options& y = b.options;
    EXPECT_EQ(x.assetsDir, y.assetsDir);
    EXPECT_EQ(x.language, y.language);
    EXPECT_EQ(x.seed, y.seed);
    EXPECT_EQ(x.frames, y.frames);
    // Presence is compared first, so a battle on one side alone fails here, and the dereferences
    // below run only when both sides have one.
    EXPECT_EQ(x.battle.has_value(), y.battle.has_value());
    if (x.battle && y.battle) {
        EXPECT_EQ(x.battle->map, y.battle->map);
        EXPECT_EQ(x.battle->level, y.battle->level);
    }
    // A table row is checked only through the fields compared in this test, so a row for an option
    // not among them needs its own comparison here.
    EXPECT_EQ(x.practice, y.practice);
    EXPECT_EQ(x.difficulty, y.difficulty);
    EXPECT_EQ(x.report, y.report);
    EXPECT_EQ(x.windowWidth, y.windowWidth);
    EXPECT_EQ(x.windowHeight, y.windowHeight);
    EXPECT_EQ(x.help, y.help);
    EXPECT_EQ(x.version, y.version);
}

// A value of two parts takes a comma after "=" and two separate words otherwise: "--battle=2,5"
// must give map 2 and level 5, just as "--battle 2 5" does.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineForms,
    ::testing::Values(SameAsCase{"--window=800x600", "--window 800x600"}, SameAsCase{"--battle=2,5", "--battle 2 5"},
                      SameAsCase{"--seed=9 --frames=3", "--seed 9 --frames 3"},
                      SameAsCase{"--practice=1,3 --difficulty=easy", "--practice 1 3 --difficulty easy"},
                      SameAsCase{"--lang=zh --report=-", "--lang zh --report -"},
                      // Only the first '=' splits: the rest belongs to the value.
                      SameAsCase{"--assets=/a=b", "--assets /a=b"}, SameAsCase{"-h", "--help"},
                      SameAsCase{"--version", "--version"}));

// The second field is a fragment looked for anywhere in the message, so the wording around it may
// change without touching the table.
struct BadCase {
    const char* line;
    const char* errorMentions;
};

// Readable test names: the command line itself.
void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveAOneLineReason)
{
    const app::ParseResult r = parseCommandLine(words(GetParam().line));
    ASSERT_FALSE(r.ok()) << GetParam().line;
    EXPECT_NE(r.error.find(GetParam().errorMentions), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// Numbers must be read to their end and must fit: "12abc" fails for its tail, and the long run of
// nines is beyond even 64 bits. Ranges are tried one past the end, with map 4 and level 7. In
// "--headless --report" the option stands last and has no word left to take as its value, and
// "5:Back" fails where "0:back" is accepted, so case counts there.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadCase{"--bogus", "unknown option '--bogus'"}, BadCase{"stray", "unexpected argument"},
                      BadCase{"--lang", "--lang needs a value"}, BadCase{"--lang fr", "en or zh"},
                      BadCase{"--seed -1", "--seed"}, BadCase{"--seed 12abc", "--seed"},
                      BadCase{"--seed 99999999999999999999999", "--seed"}, BadCase{"--frames 0", "positive"},
                      BadCase{"--frames ten", "--frames"}, BadCase{"--battle 1", "map and a level"},
                      BadCase{"--battle 4 1", "map 1-3"}, BadCase{"--battle 1 7", "level 1-6"},
                      BadCase{"--battle x 2", "--battle"}, BadCase{"--window 800", "1024x600"},
                      BadCase{"--window 0x480", "--window"}, BadCase{"--window 800x", "--window"},
                      BadCase{"--window -800x480", "--window"}, BadCase{"--assets", "needs a value"},
                      BadCase{"--headless --report", "--report needs a value"},
                      BadCase{"--headless=yes", "--headless takes no value"}, BadCase{"--battle=2", "map and a level"},
                      BadCase{"--battle=1,7", "level 1-6"}, BadCase{"--battle=1,2,3", "--battle"},
                      BadCase{"--assets=", "non-empty"}, BadCase{"--window=", "--window"},
                      BadCase{"-x", "unknown option '-x'"}, BadCase{"--=3", "unknown option"},
                      BadCase{"--renderer", "--renderer needs a value"}, BadCase{"--press", "needs a value"},
                      BadCase{"--press back", "120:back"}, BadCase{"--press -1:back", "--press"},
                      BadCase{"--press 5:Back", "--press"}, BadCase{"--press 5:400", "--press"},
                      BadCase{"--press 5:400,-2", "--press"}, BadCase{"--press x:1,2", "--press"},
                      BadCase{"--practice 1", "--practice needs a map and a level"},
                      BadCase{"--practice=3,7", "level 1-6"}, BadCase{"--difficulty", "needs a value"},
                      BadCase{"--difficulty Hard", "easy, normal or hard"}));

TEST(CommandLine, PracticeIsABattleOfItsBossAndTheDifficultyIsUnsetUntilAsked)
{
    const app::ParseResult plain = parseCommandLine(words("--battle 2 4"));
    EXPECT_FALSE(plain.options.practice);
    EXPECT_EQ(plain.options.difficulty, std::nullopt);
    // Practice fills the same battle field as --battle and sets a flag beside it, so code that
    // looks at the battle alone cannot tell the two apart.
    const app::ParseResult practice = parseCommandLine(words("--practice 2 4 --difficulty hard"));
    ASSERT_TRUE(practice.ok()) << practice.error;
    EXPECT_TRUE(practice.options.practice);
    ASSERT_TRUE(practice.options.battle.has_value());
    EXPECT_EQ(practice.options.battle->map, 2);
    EXPECT_EQ(practice.options.battle->level, 4);
    EXPECT_EQ(practice.options.difficulty, Difficulty::Hard);
}

TEST(CommandLine, UsageListsEveryOption)
{
    const std::string usage = app::usageText();
    // This list is kept by hand, so a new option is checked against the usage text only once it is
    // added here.
    for (const char* option : {"--assets", "--data-dir", "--lang", "--seed", "--headless", "--frames", "--battle",
                               "--autoplay", "--screenshot", "--report", "--record", "--replay", "--window",
                               "--fullscreen", "--windowed", "--renderer", "--verbose", "--press", "--version", "--help",
                               "--practice", "--difficulty"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// The help and the manual come from the table: every name in it must be one the parser knows.
TEST(CommandLine, EveryOptionInTheHelpTableIsParsed)
{
    for (const app::OptionHelp& row : app::optionTable()) {
        // One row may hold several spellings separated by commas. Turning the commas into spaces
        // lets words() split them, and the copy is there because replace works in place.
        std::string names(row.name);
        std::replace(names.begin(), names.end(), ',', ' ');
        for (const std::string& name : words(names)) {
            const app::ParseResult r = parseCommandLine({name});
            // Each name is passed without a value, so a refusal is allowed: "--lang" alone gives
            // "--lang needs a value", which still shows that the parser knows it.
            EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << name << ": " << r.error;
        }
    }
}

} // namespace
