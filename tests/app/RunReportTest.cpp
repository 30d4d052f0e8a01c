/*
 * Three small parts of the program are checked by direct calls: the JSON report of a run, the name
 * given to the current screen, and the choice of data and asset folders. The rules for the data
 * folder take the environment's values as arguments, so the test need not touch the real
 * environment. Only the search for assets works on disk, in a temporary folder that is filled step
 * by step.
 */
#include "app/AppPaths.h"
#include "app/RunReport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace reporttest {

// Lives in a named namespace because the class name is compared with its namespace in front, and
// an unnamed one has no name to write there.
class TitleLayer : public eng::Layer {
public:
    static eng::Ptr<TitleLayer> create() { return eng::createWithInit<TitleLayer>(); }
};

} // namespace reporttest

namespace {

// Supplies both optional sections with one field each, enough to see that they reach the report.
class GameFacts : public app::ReportProvider {
public:
    std::optional<nlohmann::ordered_json> record() const override { return nlohmann::ordered_json{{"gold", 120}}; }
    std::optional<nlohmann::ordered_json> battle() const override { return nlohmann::ordered_json{{"won", true}}; }
};

TEST(RunReport, HasTheFieldsOfARunWithoutTheGame)
{
    const app::RunSummary summary{120, 7, "TitleLayer", {"a.png", "sounds/b.mp3"}, "software"};
    const nlohmann::ordered_json report = app::buildReport(summary, nullptr);
    EXPECT_EQ(report["renderer"], "software");
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["scene"], "TitleLayer");
    // Without a provider the two sections differ: record is left out, while battle is present and
    // null.
    EXPECT_FALSE(report.contains("record"));
    // The report is const, and indexing a const JSON object with a missing key is undefined, so
    // presence is asserted first.
    ASSERT_TRUE(report.contains("battle"));
    EXPECT_TRUE(report["battle"].is_null());
    EXPECT_EQ(report["missingResources"], nlohmann::ordered_json::array({"a.png", "sounds/b.mp3"}));
}

TEST(RunReport, TakesRecordAndBattleFromTheGame)
{
    const GameFacts facts;
    const nlohmann::ordered_json report = app::buildReport({}, &facts);
    EXPECT_EQ(report["record"]["gold"], 120);
    EXPECT_EQ(report["battle"]["won"], true);
    // Even an empty summary gives an array here, not null, so a reader can loop over it unchecked.
    EXPECT_TRUE(report["missingResources"].is_array());
}

class ScreenNameTest : public testing_support::EngineFixture {};

TEST_F(ScreenNameTest, NamesTheScreensLayerClass)
{
    // Three stages: no scene gives an empty name, a scene without children its own class, and a
    // scene with layers the class of TitleLayer, not of the plain layer added after it.
    EXPECT_EQ(app::screenName(nullptr), "");
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    EXPECT_EQ(app::screenName(scene), "eng::Scene");
    scene->addChild(reporttest::TitleLayer::create());
    scene->addChild(eng::Layer::create());
    EXPECT_EQ(app::screenName(scene), "reporttest::TitleLayer");
}

TEST(AppPaths, DataDirFollowsXdgThenHome)
{
    // An absolute first folder wins and gets "/tankgame" appended. An unset, empty or relative one
    // is passed over for the home folder.
    EXPECT_EQ(app::defaultDataDir("/x/data", "/home/u"), "/x/data/tankgame");
    EXPECT_EQ(app::defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/tankgame");
    EXPECT_EQ(app::defaultDataDir("", "/home/u"), "/home/u/.local/share/tankgame");
    EXPECT_EQ(app::defaultDataDir("relative", "/home/u"), "/home/u/.local/share/tankgame");
    // No home at all: no folder (the program refuses), never one in the current folder.
    EXPECT_EQ(app::defaultDataDir(nullptr, nullptr), "");
    EXPECT_EQ(app::defaultConfigDir(nullptr, ""), "");
    EXPECT_EQ(app::homeFolder("/home/u"), "/home/u");
    EXPECT_EQ(app::homeFolder(nullptr), app::homeFolder(""));
}

// Installed, the program finds share/tankgame beside its bin folder; a development build
// then its own tree; a message names every folder looked in.
TEST(AppPaths, AssetsBesideTheInstalledProgramComeBeforeTheBuildTree)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-prefix-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path prefix = pattern;
    // The share folder is sought beside the folder holding the program, so prefix/games/tankgame
    // leads to prefix/share/tankgame. That folder need not be called bin.
    const std::filesystem::path program = prefix / "games" / "tankgame";
    const std::string installed = (prefix / "share" / "tankgame").string();
    const std::string buildTree = (prefix / "build" / "assets").string();
    std::string dir;
    std::string error;
    // Neither folder exists yet, so the search fails and lists both in the order tried. An empty
    // build tree below leaves only one candidate.
    EXPECT_FALSE(app::findAssetsDir(app::assetFolderCandidates(program, buildTree), dir, error));
    EXPECT_EQ(error, "no asset folder at '" + installed + "' and '" + buildTree + "' (give one with --assets DIR)");
    EXPECT_FALSE(app::findAssetsDir(app::assetFolderCandidates(program, ""), dir, error));
    EXPECT_EQ(error, "no asset folder at '" + installed + "' (give one with --assets DIR)");
    // The build tree is created first to show that it serves alone. Once the installed folder
    // exists too, that one wins.
    std::filesystem::create_directories(buildTree);
    ASSERT_TRUE(app::findAssetsDir(app::assetFolderCandidates(program, buildTree), dir, error));
    EXPECT_EQ(dir, buildTree);
    std::filesystem::create_directories(installed);
    ASSERT_TRUE(app::findAssetsDir(app::assetFolderCandidates(program, buildTree), dir, error));
    EXPECT_EQ(dir, installed);
    // With no program path the installed folder is no candidate, although it exists by now.
    ASSERT_TRUE(app::findAssetsDir(app::assetFolderCandidates({}, buildTree), dir, error));
    EXPECT_EQ(dir, buildTree);
    std::filesystem::remove_all(prefix);
}

} // namespace
