#include "app/BattleKeeper.h"
#include "Screens/GameCompleteLayer.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "app/FrameCapture.h"
#include "app/Pilot.h"
#include "app/HostOverlay.h"
#include "app/RunReport.h"
#include "Screens/GameScene.h"
#include "Input/MenuFocus.h"
#include "Systems/AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Director.h"
#include "tests/app/TankgameProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;


// A button by its name, or where it stands when it has none (menu items).
std::string focused()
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

// The relive offer's close button, top right: the battle is lost.
constexpr const char* kReliveRefusal = "closeBtn";

// A test battle is abandoned with its last dialog open, which a player never does, and what
// that leaves behind would reach the next battle of the process; so each of these runs in a
// process of its own, whichever way the suite is run: the test starts its own binary again
// for itself alone.
constexpr const char* kChildMark = "TANK_TAPE_TEST_CHILD";

bool runsHere()
{
    if (std::getenv(kChildMark) != nullptr) {
        return true;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        std::string(kChildMark) + "=1 '" + self + "' --gtest_filter='" + name + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name << " failed on its own; run it alone to see why";
    return false;
}

// The window run's host around a battle kept by the keeper: what both suites below share.
class KeptBattleFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        eng::AudioEngine::setInstance(&_audio);
        eng::ScreenCapture::setInstance(&_capture);
        app::DesktopHost::registerAll(_overlay, writableDir().string());
        // The program's clock for kills: the battle's own time, not the wall's.
        GameScene::setKillClock(app::battleClock);
    }
    void TearDown() override
    {
        _keeper.reset();
        MenuFocus::getInstance().hide();
        eng::Director::destroyInstance();
        app::DesktopHost::unregister();
        eng::ScreenCapture::setInstance(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        GameScene::setKillClock(nullptr);
        EngineFixture::TearDown();
    }

    eng::RecordingAudioEngine _audio;
    app::FrameCapture _capture;
    app::HostOverlay _overlay;
    AppDelegate _delegate;
    app::Options _options;
    app::RunParts _parts{_options, _delegate, _overlay, _capture};
    std::optional<app::BattleKeeper> _keeper;
};

// A battle entered as a player enters it, title, level select and garage by keys, kept by the
// keeper as a window run keeps it; then played back by the program from its kept file.
class BattleTapeTest : public KeptBattleFixture {
protected:
    // A battle whose tank, left alone, falls within a minute of play.
    static constexpr std::uint64_t kSeed = 1;

    void SetUp() override
    {
        KeptBattleFixture::SetUp();
        ASSERT_TRUE(_delegate.didFinishLaunching());
        _keeper.emplace(writableDir().string(), [] { return kSeed; });
        _keeper->attach(_parts);
        frames(30);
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
    void press(const std::string& name)
    {
        for (int guard = 0; guard < 60 && focused() != name; ++guard) {
            key(eng::KeyCode::Right);
        }
        ASSERT_EQ(focused(), name);
        key(eng::KeyCode::Enter);
    }
    static std::string screen() { return app::screenName(eng::Director::getInstance()->getRunningScene()); }

    std::uint64_t _step = 0;
};

TEST_F(BattleTapeTest, BattleFromTheGarageIsKeptAndReplaysToItsHash)
{
    if (!runsHere()) {
        return;
    }
    // Title, level 1, the garage's gift offer, then start.
    for (const auto& [button, settle] : {std::pair{"@400,170", 120}, {"level_1", 200}, {"okBtn", 60}, {"startBtn", 200}}) {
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
    press(kReliveRefusal);
    frames(60);
    _keeper->close();
    const fs::path kept = writableDir() / "replays" / "recent-1.json";
    ASSERT_TRUE(fs::exists(kept)) << "the lost battle is among the recent ones";
    EXPECT_FALSE(fs::exists(writableDir() / "replays" / "1-1-best.json")) << "a lost battle sets no best";
    BestsBook book;
    ASSERT_EQ(book.load((writableDir() / BestsBook::kFileName).string()), BestsBook::Loaded::Read);
    EXPECT_EQ(book.level(1, 1), nullptr) << "a lost battle is in the career only";
    EXPECT_EQ(book.career().battles, 1);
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

// Pilot battles over the levels, started straight as --battle starts them, each kept as a
// window run keeps it and played back by the program from its kept files.
struct PilotBattle {
    int map;
    int level;
    std::uint64_t seed;
};

// The first win of the last level brings the game-complete card over the next screen, once.
TEST_F(KeptBattleFixture, FirstClearOfTheLastLevelShowsTheCompleteCardOnce)
{
    _keeper.emplace(writableDir().string());
    _keeper->attach(_parts);
    const eng::Ptr<eng::Scene> screen = eng::Scene::create();
    director().runWithScene(screen.get());
    step();
    const auto cards = [&screen] {
        return std::count_if(screen->getChildren().begin(), screen->getChildren().end(), [](const eng::Ptr<eng::Node>& n) {
            return dynamic_cast<GameCompleteLayer*>(n.get()) != nullptr;
        });
    };
    BattleResult last{.map = 3, .level = 6, .won = false, .seconds = 50.0f, .kills = 10, .gold = 100, .maxHp = 90.0f};
    _keeper->take(last);
    _parts.input(1);
    EXPECT_EQ(cards(), 0) << "a loss finishes nothing";
    last.won = true;
    last.hpLeft = 90.0f;
    _keeper->take(last);
    _parts.input(2);
    ASSERT_EQ(cards(), 1);
    auto* card = dynamic_cast<GameCompleteLayer*>(screen->getChildren().back().get());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getFigures(), nullptr);
    EXPECT_EQ(card->getFigures()->getString(), "Total time 1:40\n2 battles\n20 kills\n200 gold");
    card->close();
    EXPECT_EQ(cards(), 0);
    _keeper->take(last);
    _parts.input(3);
    EXPECT_EQ(cards(), 0) << "shown once: the book knows the level was won";
}

class PilotTapeTest : public KeptBattleFixture, public ::testing::WithParamInterface<PilotBattle> {
protected:
    void SetUp() override
    {
        KeptBattleFixture::SetUp();
        _keeper.emplace(writableDir().string(), [] { return GetParam().seed; });
        _keeper->attach(_parts);
        _delegate.setBattleOverride(GetParam().map, GetParam().level);
        ASSERT_TRUE(_delegate.didFinishLaunching());
    }

    app::Pilot _pilot;
};

TEST_P(PilotTapeTest, KeptBattleReplaysToItsHash)
{
    if (!runsHere()) {
        return;
    }
    const fs::path recent = writableDir() / "replays" / "recent-1.json";
    constexpr std::uint64_t kCap = 60ull * 60 * 10;
    const auto send = [this](const app::TouchInput& touch) {
        _parts.seen(touch);
        app::dispatchTouch(touch);
    };
    for (std::uint64_t step = 0; step < kCap && !fs::exists(recent); ++step) {
        _parts.input(step);
        // A lost battle ends once its relive offer is refused, a key a step.
        const bool offerUp = _pilot.outcome() == app::BattleOutcome::Lost && step > _pilot.decidedFrame() + 120;
        if (offerUp) {
            const eng::KeyCode key = focused() == kReliveRefusal ? eng::KeyCode::Enter : eng::KeyCode::Right;
            send({step, app::TouchPhase::KeyDown, static_cast<int>(key), {}});
            send({step, app::TouchPhase::KeyUp, static_cast<int>(key), {}});
        } else {
            for (const app::TouchInput& touch : _pilot.decide(step)) {
                send(touch);
            }
        }
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    ASSERT_TRUE(fs::exists(recent)) << "the battle ended and was kept";
    std::string error;
    const std::optional<app::Recording> r = app::loadRecording(recent.string(), error);
    ASSERT_TRUE(r && r->facts) << error;
    const fs::path best = writableDir() / "replays" /
                          (std::to_string(GetParam().map) + "-" + std::to_string(GetParam().level) + "-best.json");
    const bool won = r->facts->result.won;
    EXPECT_EQ(fs::exists(best), won) << "a first win is a best, a loss is none";
    BestsBook book;
    ASSERT_EQ(book.load((writableDir() / BestsBook::kFileName).string()), BestsBook::Loaded::Read);
    EXPECT_EQ(book.level(GetParam().map, GetParam().level) != nullptr, won);
    EXPECT_EQ(book.career().battles, 1);
    for (const fs::path& file : won ? std::vector{recent, best} : std::vector{recent}) {
        const app_test::Outcome run = app_test::runTankgame("--replay " + file.string(), app_test::Errors::Merged);
        EXPECT_EQ(run.exitCode, 0) << file << "\n"
                                   << run.out;
    }
}

constexpr PilotBattle kPilotBattles[] = {
    // clang-format off
    {1, 1, 11}, {1, 2, 12}, {1, 3, 13}, {1, 4, 14}, {1, 5, 15}, {1, 6, 16}, {2, 1, 21},
    {2, 2, 22}, {2, 3, 23}, {2, 4, 24}, {2, 5, 25}, {2, 6, 26}, {3, 1, 31}, {3, 2, 32},
    {3, 3, 33}, {3, 4, 34}, {3, 5, 35}, {3, 6, 36}, {1, 1, 101}, {3, 6, 102},
    // clang-format on
};

INSTANTIATE_TEST_SUITE_P(Levels, PilotTapeTest, ::testing::ValuesIn(kPilotBattles),
                         [](const ::testing::TestParamInfo<PilotBattle>& battle) {
                             return "map" + std::to_string(battle.param.map) + "level" +
                                    std::to_string(battle.param.level) + "seed" + std::to_string(battle.param.seed);
                         });

} // namespace
