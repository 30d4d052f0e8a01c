/*
 * Checks the report written about a run, the name given to the current screen, and the choice of
 * data and asset folders. Reports are built from a RunSummary and an optional provider, with
 * GameFacts standing in for the game. The folder tests pass the environment values and program
 * path as arguments, so they do not depend on the machine's own settings.
 */
#include "app/AppPaths.h"
#include "app/RunReport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace reporttest {

// Lives in a named namespace because screenName returns the qualified class name, which the test
// compares in full.
class TitleLayer : public eng::Layer {
public:
    static eng::Ptr<TitleLayer> create() { return eng::createWithInit<TitleLayer>(); }
};

} // namespace reporttest

namespace {

// Returns fixed values, so a test can tell what the report took from the provider from what came
// out of the summary.
class GameFacts : public app::ReportProvider {
public:
    std::optional<nlohmann::ordered_json> record() const override { return nlohmann::ordered_json{{"gold", 120}}; }
    std::optional<nlohmann::ordered_json> battle() const override { return nlohmann::ordered_json{{"won", true}}; }
};

TEST(RunReport, HasTheFieldsOfARunWithoutTheGame)
{
    const app::RunSummary summary{120, 7, "TitleLayer", {"a.png", "sounds/b.mp3"}, "software"};
    // Without a provider the two sections differ: "record" is left out, while "battle" is present
    // and null.
    const nlohmann::ordered_json report = app::buildReport(summary, nullptr);
    EXPECT_EQ(report["renderer"], "software");
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["scene"], "TitleLayer");
    EXPECT_FALSE(report.contains("record"));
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
    // Even an empty summary gives an array here, not null, so readers can loop over it without a
    // check.
    EXPECT_TRUE(report["missingResources"].is_array());
}

class ScreenNameTest : public testing_support::EngineFixture {};

TEST_F(ScreenNameTest, NamesTheScreensLayerClass)
{
    // No scene gives an empty name, and a scene without layers gives its own class. The plain
    // eng::Layer added last does not take the name from TitleLayer.
    EXPECT_EQ(app::screenName(nullptr), "");
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    EXPECT_EQ(app::screenName(scene), "eng::Scene");
    scene->addChild(reporttest::TitleLayer::create());
    scene->addChild(eng::Layer::create());
    EXPECT_EQ(app::screenName(scene), "reporttest::TitleLayer");
}

TEST(AppPaths, DataDirFollowsXdgThenHome)
{
    EXPECT_EQ(app::defaultDataDir("/x/data", "/home/u"), "/x/data/tankgame");
    EXPECT_EQ(app::defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/tankgame");
    EXPECT_EQ(app::defaultDataDir("", "/home/u"), "/home/u/.local/share/tankgame");
    // The XDG rules allow only absolute paths, so a relative value counts as unset, as an empty
    // one does.
    EXPECT_EQ(app::defaultDataDir("relative", "/home/u"), "/home/u/.local/share/tankgame");
    EXPECT_EQ(app::defaultDataDir(nullptr, nullptr), "tankgame-data");
}

// Installed, the program finds share/tankgame beside its bin folder; elsewhere the build's tree.
TEST(AppPaths, AssetsBesideTheInstalledProgramComeBeforeTheBuildTree)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-prefix-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path prefix = pattern;
    const std::filesystem::path program = prefix / "bin" / "tankgame";
    // The installed folder does not exist yet, so the build's path is returned. Only
    // share/tankgame is created later; the program file itself is never needed.
    EXPECT_EQ(app::defaultAssetsDir(program, "/build/assets"), "/build/assets");
    std::filesystem::create_directories(prefix / "share" / "tankgame");
    EXPECT_EQ(app::defaultAssetsDir(program, "/build/assets"), (prefix / "share" / "tankgame").string());
    EXPECT_EQ(app::defaultAssetsDir({}, "/build/assets"), "/build/assets");
    std::filesystem::remove_all(prefix);
}

} // namespace
