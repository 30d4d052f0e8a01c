/*
 * Checks the way from the title to the list of kept replays and back, the text of its rows, and
 * the card of a finished game. The screens get their data from a shelf of functions that the
 * fixture installs, so a test decides what is kept by changing a vector and sees what was watched
 * in another. The shelf has to be in place before a screen is created, because the title's button,
 * the list and the card's button depend on it. Taps and the back key go through the input driver
 * to the running scene.
 */
#include "Screens/LogoScene.h"
#include "Screens/GameCompleteLayer.h"
#include "Screens/ReplaysScene.h"
#include "Input/MenuFocus.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"

#include "engine/app/HostCalls.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

KeptReplay replay(const std::string& file, int map, int level, bool won, bool best)
{
    // The figures are fixed so that row texts can be written out in full: 71.5 seconds shows as
    // 1:11, and only the date of the timestamp is shown.
    return {file,
            BattleResult{.map = map, .level = level, .won = won, .seconds = 71.5f, .kills = 40, .gold = 300, .tank = 2},
            "2026-12-31T17:00:00Z", best};
}

// The title and the Replays screen on the generated English assets, with a shelf of two.
class ReplaysSceneTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        eng::FileUtils::getInstance()->addSearchPath(languagePath + "ui/");
        Global::resetData();
        // The functions read the fixture's members when called, so a test may still change the
        // kept list before it creates a screen.
        ReplaysScene::setShelf({[this] { return kept; }, [this](const std::string& file) { watched.push_back(file); }});
    }

    void TearDown() override
    {
        // The shelf's functions point into this fixture, so they go first. The recorder is a
        // member as well and is unhooked last, after the audio helper that plays through it is
        // gone.
        ReplaysScene::setShelf({});
        eng::HostCalls::getInstance()->unregisterAll();
        ResourceFixture::TearDown();
        ParticleManager::destroyInstance();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    // The Replays screen is the first child of a plain scene, not the scene itself, so it is
    // looked for one level down. Gives null while another screen is running.
    static ReplaysScene* runningReplays()
    {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (running == nullptr || running->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<ReplaysScene*>(running->getChildren().front().get());
    }

    static bool onTitle() { return dynamic_cast<LogoScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr; }

    eng::RecordingAudioEngine audio;
    InputDriver input;
    // The order matters: row 0 is the recent loss on 1-2, row 1 the best win on 1-1.
    std::vector<KeptReplay> kept{replay("/r/recent-1.json", 1, 2, false, false), replay("/r/1-1-best.json", 1, 1, true, true)};
    std::vector<std::string> watched;
};

TEST_F(ReplaysSceneTest, titleLeadsToTheListWhoseRowsWatchAndBackReturns)
{
    eng::Ptr<LogoScene> title = LogoScene::create();
    ASSERT_TRUE(title);
    director().runWithScene(title.get());
    step();
    ASSERT_NE(title->getReplaysItem(), nullptr);
    EXPECT_EQ(title->getMenu()->getChildren().at(1).get(), title->getReplaysItem()) << "just under start";
    input.tap(InputDriver::centreOf(*title->getReplaysItem()));
    // Time for the change of scene to finish before the running scene is looked at.
    advance(1.2f);
    ReplaysScene* screen = runningReplays();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getList(), nullptr);
    EXPECT_EQ(screen->getList()->getItems().size(), 2u);
    EXPECT_EQ(screen->getEmptyLabel(), nullptr);

    eng::ui::Button* watch = screen->getWatchButton(1);
    ASSERT_NE(watch, nullptr);
    const std::vector<eng::Node*> reachable = MenuFocus::pressables();
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), watch), reachable.end()) << "keys and pads reach it";
    input.tap(InputDriver::centreOf(*watch));
    // Row 1 was tapped, so the second file is reported, and just once.
    EXPECT_EQ(watched, std::vector<std::string>{"/r/1-1-best.json"});
    advance(0.5f);
    EXPECT_EQ(runningReplays(), screen) << "watching leaves the list where it is";

    input.pressBack();
    advance(1.2f);
    EXPECT_TRUE(onTitle());
}

TEST_F(ReplaysSceneTest, rowsSayTheirFiguresInBothLanguagesAndAnEmptyShelfSaysSo)
{
    EXPECT_EQ(ReplaysScene::rowText(kept[1], true), "Best  1-1  Tank 2  WON  1:11  40 kills  300 gold  2026-12-31");
    EXPECT_EQ(ReplaysScene::rowText(kept[0], true), "Last  1-2  Tank 2  LOST  1:11  40 kills  300 gold  2026-12-31");
    EXPECT_EQ(ReplaysScene::rowText(kept[1], false), "最佳  1-1  坦克2  胜利  1:11  击落40  金币300  2026-12-31");
    // Emptied before the screen is created; it then has a label in place of a list, not an empty
    // list.
    kept.clear();
    eng::Ptr<ReplaysScene> screen = ReplaysScene::create();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getList(), nullptr);
    ASSERT_NE(screen->getEmptyLabel(), nullptr);
    EXPECT_EQ(screen->getEmptyLabel()->getString(), "No replays kept yet");
}

TEST_F(ReplaysSceneTest, aFinishedGamesCardOpensAgainFromTheList)
{
    // The fixture's shelf has no third function, so there is no career to show and no button for
    // it.
    eng::Ptr<ReplaysScene> before = ReplaysScene::create();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->getCompleteButton(), nullptr) << "not before the game is finished";
    // The third function supplies the career. Its 4000 seconds are 3600 + 6 * 60 + 40, which the
    // card shows as 1:06:40.
    ReplaysScene::setShelf({[this] { return kept; }, {}, [] { return std::optional<Career>(Career{12, 4000.0, 900, 8000}); }});
    // Wrapped in a scene this time, since the taps below need the screen to be running.
    eng::Ptr<eng::Scene> scene = ReplaysScene::createScene();
    ASSERT_TRUE(scene);
    director().runWithScene(scene.get());
    step();
    ReplaysScene* screen = runningReplays();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getCompleteButton(), nullptr);
    input.tap(InputDriver::centreOf(*screen->getCompleteButton()));
    GameCompleteLayer* card = nullptr;
    for (const eng::Ptr<eng::Node>& child : screen->getChildren()) {
        card = card != nullptr ? card : dynamic_cast<GameCompleteLayer*>(child.get());
    }
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getFigures(), nullptr);
    EXPECT_EQ(card->getFigures()->getString(), "Total time 1:06:40\n12 battles\n900 kills\n8000 gold");
    const std::vector<eng::Node*> reachable = MenuFocus::pressables();
    // The list's own buttons must drop out while the card is open, or keys and pads could press
    // what lies beneath it.
    EXPECT_EQ(reachable, std::vector<eng::Node*>{card->getCloseButton()}) << "the card is the front dialog";
    input.tap(InputDriver::centreOf(*card->getCloseButton()));
    // Looks through the children again because the card may be freed by its own close button, so
    // its pointer is not used after the tap.
    EXPECT_EQ(std::count_if(screen->getChildren().begin(), screen->getChildren().end(),
                            [](const eng::Ptr<eng::Node>& n) { return dynamic_cast<GameCompleteLayer*>(n.get()) != nullptr; }),
              0);
}

TEST_F(ReplaysSceneTest, titleHasNoReplaysButtonWhereNoneAreKept)
{
    // Replaces the fixture's shelf before the title is created. With no function to list replays
    // the button is left out altogether, unlike a shelf that lists none, which still has a screen
    // to say so.
    ReplaysScene::setShelf({});
    eng::Ptr<LogoScene> title = LogoScene::create();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getReplaysItem(), nullptr);
}

} // namespace
