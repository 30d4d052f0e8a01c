/*
 * Loads twelve named layouts once for each language folder and checks after each load that a node
 * came back and that both problem lists stayed empty.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <string>

namespace {

using GeneratedLayoutsTest = testing_support::EngineFixture;

// Every screen's layout, in both languages, loads through the engine with all its
// pictures and fonts found and nothing skipped.
TEST_F(GeneratedLayoutsTest, everyLayoutLoadsCompletely)
{
    // Stops here when the generated assets are absent, rather than failing once for each layout
    // and language.
    ASSERT_TRUE(std::filesystem::is_directory(assetDir()));
    constexpr const char* kLayouts[] = {"mainUI", "gamePause", "gameOver", "gameWin", "logoUI", "levelUI",
                                        "equipUI", "taskUI", "dailyUI", "awardUI", "settingUI", "payConfirmUI"};
    for (const char* language : {"en/", "zh/"}) {
        eng::FileUtils::getInstance()->setSearchPaths({std::string(language) + "ui/"});
        for (const char* layout : kLayouts) {
            const std::string path = std::string(language) + "ui/csb/" + layout + ".csb";
            // Emptied before each load, so a name recorded for one layout is not blamed on the
            // next.
            eng::MissingResources::clear();
            EXPECT_TRUE(eng::ui::LayoutLoader::createNode(path)) << path;
            // The streamed text is evaluated only when the check fails, so front() is never asked
            // of an empty list.
            EXPECT_TRUE(eng::ui::LayoutLoader::getProblems().empty())
                << path << ": " << eng::ui::LayoutLoader::getProblems().front();
            EXPECT_TRUE(eng::MissingResources::names().empty())
                << path << ": " << eng::MissingResources::names().front();
        }
    }
}

} // namespace
