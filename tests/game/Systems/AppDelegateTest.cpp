/*
 * Starts the application through AppDelegate and checks what a launch, a move to the background, a
 * return and a shutdown do to the record, the search paths, the music and the director. The host's
 * language call is replaced by a lambda that notes its argument, and audio goes to a recorder.
 * Language, search paths, director and Global::data belong to the whole process, so the tests set
 * them before launching and TearDown puts the language back to English.
 */
#include "Screens/GameScene.h"
#include "Screens/LogoScene.h"
#include "Systems/AppDelegate.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"

#include "engine/app/Application.h"
#include "engine/app/HostCalls.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

class AppDelegateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // An all-zero record makes sure that values seen later come from the launch and not from
        // an earlier test.
        std::memset(&Global::data, 0, sizeof(Global::data));
        eng::AudioEngine::setInstance(&audio);
        // Stands in for the host's method; the signature "(I)V" means one int and no result, so
        // argument 0 is read as int.
        eng::HostCalls::getInstance()->registerMethod(
            JniUtility::kActivityClass, "languageSelect", "(I)V", [this](const eng::HostCalls::Args& args) {
                languages.push_back(std::get<int>(args.at(0)));
                return eng::HostCalls::Result{};
            });
    }
    void TearDown() override
    {
        // The registered lambda captures this fixture, so it must be gone before the fixture is.
        eng::HostCalls::getInstance()->unregisterAll();
        eng::AudioEngine::setInstance(nullptr);
        AudioHelper::destroyInstance();
        EngineFixture::TearDown();
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        languagePath = "en/";
    }
    bool hasSearchPath(const std::string& ending) const
    {
        const auto& paths = eng::FileUtils::getInstance()->getSearchPaths();
        return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) {
            // The length is compared first, because p.size() - ending.size() would wrap round for
            // a path shorter than the ending.
            return p.size() >= ending.size() && p.compare(p.size() - ending.size(), ending.size(), ending) == 0;
        });
    }

    eng::RecordingAudioEngine audio;
    std::vector<int> languages;
    AppDelegate app;
};

TEST_F(AppDelegateTest, languageChoosesTheFolderAndTellsTheHost)
{
    struct Case {
        eng::LanguageType language;
        const char* prefix;
        int told;
    };
    const Case cases[] = {{eng::LanguageType::English, "en/", 1}, {eng::LanguageType::Chinese, "zh/", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // A new director and an empty path list for each language, so the second launch cannot
        // pass on what the first left behind.
        eng::Director::destroyInstance();
        eng::FileUtils::getInstance()->setSearchPaths({});
        languages.clear();
        eng::Application::getInstance()->setCurrentLanguage(c.language);
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_EQ(languagePath, c.prefix);
        // Exactly one call per launch: 1 for English, 0 for Chinese.
        EXPECT_EQ(languages, std::vector<int>{c.told});
        EXPECT_TRUE(hasSearchPath(std::string(c.prefix) + "ui/"));
        EXPECT_FALSE(Global::payInfo.empty());
        ASSERT_NE(director().getRunningScene(), nullptr);
        EXPECT_NE(dynamic_cast<LogoScene*>(director().getRunningScene()), nullptr);
    }
}

TEST_F(AppDelegateTest, startUpCreatesTheRecordAndTeardownSavesTheMoment)
{
    ASSERT_TRUE(app.didFinishLaunching());
    EXPECT_EQ(std::filesystem::file_size(writableDir() / "configure.dat"), 512u);
    // Changed in memory only, after the launch has written the file, so 4321 can reach the disk
    // only through teardown().
    Global::data.gold = 4321;
    app.teardown();
    SaveRecord saved{};
    std::FILE* f = std::fopen((writableDir() / "configure.dat").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(&saved, 1, sizeof(saved), f), sizeof(saved));
    std::fclose(f);
    EXPECT_EQ(saved.gold, 4321);
}

// A record saved before tasks were counted: what it shows was met is reached on start,
// and saved; what it cannot show stays open.
TEST_F(AppDelegateTest, startUpReachesTheTasksTheRecordAlreadyMeets)
{
    Global::resetData();
    SaveRecord old = Global::data;
    // Each field is evidence for a task: index 2 is the third tank, level 3 is the top, maxMap 2
    // means map 1 was cleared, and a non-zero dailyTime shows a daily claim.
    old.tanks[2].unlocked = 1;
    old.tanks[0].level = 3;
    old.maxMap = 2;
    old.dailyTime = 1700000000;
    std::FILE* out = std::fopen((writableDir() / "configure.dat").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(&old, 1, sizeof(old), out), sizeof(old));
    std::fclose(out);
    // Wipes the copy in memory, so the launch has to take the record from the file.
    std::memset(&Global::data, 0, sizeof(Global::data));

    ASSERT_TRUE(app.didFinishLaunching());
    SaveRecord saved{};
    std::FILE* in = std::fopen((writableDir() / "configure.dat").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fread(&saved, 1, sizeof(saved), in), sizeof(saved));
    std::fclose(in);
    // First daily claim, first upgrade, a tank at the top, the third tank, map 1 cleared.
    const std::vector<int> reached{4, 7, 8, 11, 18};
    for (int id = 0; id < SaveRecord::kTaskCount; ++id) {
        SCOPED_TRACE(id);
        const bool expected = std::find(reached.begin(), reached.end(), id) != reached.end();
        EXPECT_EQ(Global::data.tasks[id].reached != 0, expected);
        // Memory and file are compared separately, since the launch must both mark the tasks and
        // save them.
        EXPECT_EQ(saved.tasks[id].reached != 0, expected);
        EXPECT_EQ(saved.tasks[id].progress, expected ? 1 : 0);
        // Reaching a task pays nothing by itself; the reward is still there to be claimed.
        EXPECT_EQ(saved.tasks[id].claimed, 0);
    }
}

TEST_F(AppDelegateTest, backgroundStopsTheLoopAndForegroundResumesMusicOnlyWhenSwitchedOn)
{
    ASSERT_TRUE(app.didFinishLaunching());
    for (bool musicOn : {false, true}) {
        SCOPED_TRACE(musicOn);
        // Off comes first, then on, with the same delegate, so the second round also shows that
        // the switch can be turned back.
        AudioHelper::getInstance()->setMusicOn(musicOn);
        AudioHelper::getInstance()->playMusic("sounds/game_music.mp3", true);
        app.didEnterBackground();
        EXPECT_FALSE(director().isAnimating());
        // Silence may come from a paused track or from none playing, and either is accepted.
        EXPECT_TRUE(audio.isMusicPaused() || !audio.isBackgroundMusicPlaying());
        app.willEnterForeground();
        EXPECT_TRUE(director().isAnimating());
        // The loop resumes in both rounds, but music is heard only in the one where it is switched
        // on.
        EXPECT_EQ(audio.isBackgroundMusicPlaying() && !audio.isMusicPaused(), musicOn);
    }
}

TEST_F(AppDelegateTest, aBattleFromTheCommandLineReplacesTheSavedOneInMemory)
{
    // Has to be set before the launch, which then goes into battle: GameScene exists as soon as
    // didFinishLaunching() returns.
    app.setBattleOverride(2, 5);
    ASSERT_TRUE(app.didFinishLaunching());
    ASSERT_NE(GameScene::getInstance(), nullptr);
    EXPECT_EQ(GameScene::getInstance()->getMap(), 2);
    EXPECT_EQ(GameScene::getInstance()->getLevel(), 5);
}

// The entry point is called as a plain function, and it asks the director to end; the flag is
// checked before and after.
TEST_F(AppDelegateTest, theHostsExitEntryPointEndsTheMainLoop)
{
    EXPECT_FALSE(director().isEnding());
    Java_com_quelta_PayUtils_exitGame();
    EXPECT_TRUE(director().isEnding());
}

} // namespace
