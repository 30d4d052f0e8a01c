#include "app/BattleKeeper.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/RunReport.h"
#include "Screens/GameScene.h"
#include "Screens/MenuFocus.h"
#include "Systems/AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Director.h"
#include "tests/app/TankgameProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A battle whose tank, left alone, falls within a minute of play.
constexpr std::uint64_t kSeed = 1;

// A battle entered as a player enters it, title, level select and garage by keys, kept by the
// keeper as a window run keeps it; then played back by the program from its kept file.
class BattleTapeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        eng::AudioEngine::setInstance(&_audio);
        eng::ScreenCapture::setInstance(&_capture);
        app::DesktopHost::registerAll(_overlay, writableDir().string());
        ASSERT_TRUE(_delegate.didFinishLaunching());
        _keeper.emplace(writableDir().string(), [] { return kSeed; });
        _keeper->attach(_parts);
        frames(30);
    }
    void TearDown() override
    {
        _keeper.reset();
        MenuFocus::getInstance().hide();
        eng::Director::destroyInstance();
        app::DesktopHost::unregister();
        eng::ScreenCapture::setInstance(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        EngineFixture::TearDown();
    }

    // One step as the frame loop runs it: the run's input first.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            _parts.input(_step);
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
            ++_step;
        }
    }
    void send(app::TouchPhase phase, eng::KeyCode code)
    {
        const app::TouchInput input{_step, phase, static_cast<int>(code), {}};
        _parts.seen(input);
        app::dispatchTouch(input);
    }
    void key(eng::KeyCode code)
    {
        send(app::TouchPhase::KeyDown, code);
        send(app::TouchPhase::KeyUp, code);
        frames(1);
    }
    // A button by its name, or where it stands when it has none (menu items).
    static std::string focused()
    {
        const eng::Node* node = MenuFocus::getInstance().focused();
        if (node == nullptr || !node->getName().empty()) {
            return node == nullptr ? "" : node->getName();
        }
        const eng::Size& size = node->getContentSize();
        const eng::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return "@" + std::to_string(static_cast<int>(std::lround(centre.x / 10) * 10)) + "," +
               std::to_string(static_cast<int>(std::lround(centre.y / 10) * 10));
    }
    void press(const std::string& name)
    {
        for (int guard = 0; guard < 60 && focused() != name; ++guard) {
            key(eng::KeyCode::Right);
        }
        ASSERT_EQ(focused(), name);
        key(eng::KeyCode::Enter);
    }
    static std::string screen() { return app::screenName(eng::Director::getInstance()->getRunningScene()); }

    eng::RecordingAudioEngine _audio;
    app::FrameCapture _capture;
    app::HostOverlay _overlay;
    AppDelegate _delegate;
    app::Options _options;
    app::RunParts _parts{_options, _delegate, _overlay, _capture};
    std::optional<app::BattleKeeper> _keeper;
    std::uint64_t _step = 0;
};

TEST_F(BattleTapeTest, BattleFromTheGarageIsKeptAndReplaysToItsHash)
{
    // Title, level 1, the garage's gift offer, then start.
    for (const auto& [button, settle] : {std::pair{"@400,170", 120}, {"level_1", 200}, {"@400,120", 60}, {"startBtn", 200}}) {
        press(button);
        frames(settle);
    }
    ASSERT_EQ(screen(), "GameScene");
    // The first battle's guide, then the tank left alone until it falls, and the relive
    // offer refused.
    key(eng::KeyCode::Enter);
    for (int guard = 0; guard < 100 && !(GameScene::getInstance() && GameScene::getInstance()->snapshot().isGameOver);
         ++guard) {
        frames(60);
    }
    frames(120);
    // The offer's close button, top right.
    press("@620,390");
    frames(60);
    _keeper->close();
    const fs::path kept = writableDir() / "replays" / "recent-1.json";
    ASSERT_TRUE(fs::exists(kept)) << "the lost battle is among the recent ones";
    EXPECT_FALSE(fs::exists(writableDir() / "replays" / "1-1-best.json")) << "a lost battle sets no best";
    EXPECT_FALSE(fs::exists(writableDir() / BestsBook::kFileName));
    std::string error;
    const std::optional<app::Recording> r = app::loadRecording(kept.string(), error);
    ASSERT_TRUE(r) << error;
    ASSERT_TRUE(r->facts);
    EXPECT_TRUE(r->facts->fadedIn);
    EXPECT_FALSE(r->facts->result.won);
    EXPECT_EQ(r->seed, kSeed);
    const app_test::Outcome run = app_test::runTankgame("--replay " + kept.string(), app_test::Errors::Merged);
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

} // namespace
