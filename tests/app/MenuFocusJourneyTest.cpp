#include "app/DesktopHost.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/RunReport.h"
#include "Screens/AwardScene.h"
#include "Screens/DailyLayer.h"
#include "Input/MenuFocus.h"
#include "Systems/AppDelegate.h"
#include "Systems/Global.h"
#include "engine/app/Application.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The whole game on the generated assets, played by keys alone from the title onwards.
class MenuFocusJourneyTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        eng::AudioEngine::setInstance(&_audio);
        eng::ScreenCapture::setInstance(&_capture);
        app::DesktopHost::registerAll(_overlay, writableDir().string());
        ASSERT_TRUE(_delegate.didFinishLaunching());
        frames(30);
    }
    void TearDown() override
    {
        MenuFocus::getInstance().hide();
        eng::Director::destroyInstance();
        app::DesktopHost::unregister();
        eng::ScreenCapture::setInstance(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        EngineFixture::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    static void key(eng::KeyCode code)
    {
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->dispatchKeyPressed(code);
        events->dispatchKeyReleased(code);
        frames(1);
    }
    // A button by its name, or where it stands when it has none (menu items).
    static std::string focused()
    {
        const eng::Node* node = MenuFocus::getInstance().focused();
        if (node == nullptr) {
            return "(none)";
        }
        if (!node->getName().empty()) {
            return node->getName();
        }
        const eng::Size& size = node->getContentSize();
        const eng::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return "@" + std::to_string(static_cast<int>(std::lround(centre.x / 10) * 10)) + "," +
               std::to_string(static_cast<int>(std::lround(centre.y / 10) * 10));
    }
    static std::string screen() { return app::screenName(eng::Director::getInstance()->getRunningScene()); }
    // The framed buttons met walking right from the first until it comes round.
    static std::vector<std::string> walk()
    {
        MenuFocus::getInstance().hide();
        key(eng::KeyCode::Right);
        std::vector<std::string> names{focused()};
        for (int guard = 0; guard < 60; ++guard) {
            key(eng::KeyCode::Right);
            if (focused() == names.front()) {
                break;
            }
            names.push_back(focused());
        }
        return names;
    }
    static void back()
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
        frames(1);
    }
    // Walks to the button and confirms it.
    static void press(const std::string& name)
    {
        for (int guard = 0; guard < 60 && focused() != name; ++guard) {
            key(eng::KeyCode::Right);
        }
        ASSERT_EQ(focused(), name);
        key(eng::KeyCode::Enter);
    }

    eng::RecordingAudioEngine _audio;
    app::FrameCapture _capture;
    app::HostOverlay _overlay;
    AppDelegate _delegate;
};

using Names = std::vector<std::string>;

// Each screen's buttons in the order the frame walks them (menu items, which have no
// names, by where they stand), and the one pressed to go on.
TEST_F(MenuFocusJourneyTest, EveryScreenIsReachedAndPlayedByKeys)
{
    struct Step {
        const char* screen;
        Names buttons;
        const char* press; // null: none
        int settleFrames;
    };
    const std::vector<Step> steps{
        // Rate and more are hidden on the desktop, whose host has no action for them.
        {"LogoScene", {"@400,170", "@400,100"}, "@400,170", 120},
        {"LevelScene", {"backBtn", "@190,310", "@400,310", "@610,310", "level_1"}, "level_1", 200},
        // The garage opens with its first-visit gift offer in front.
        {"EquipScene", {"@400,120"}, "@400,120", 60},
        {"EquipScene",
         {"backBtn", "addBulletsBtn", "addFireRainBtn", "addThunderBtn", "lastBtn", "nextBtn", "upgradeBtn",
          "startBtn"},
         "startBtn",
         200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        ASSERT_EQ(screen(), step.screen);
        EXPECT_EQ(walk(), step.buttons);
        if (step.press != nullptr) {
            press(step.press);
            frames(step.settleFrames);
        }
    }

    // The first battle's guide: nothing to frame, and confirm is its tap.
    ASSERT_EQ(screen(), "GameScene");
    EXPECT_EQ(walk(), Names{"(none)"});
    key(eng::KeyCode::Enter);
    frames(30);
    back();
    frames(40);
    const struct {
        const char* dialog;
        Names buttons;
        const char* open;
    } dialogs[] = {
        {"pause", {"resumeBtn", "settingBtn", "upgradeBtn", "taskBtn", "backBtn"}, nullptr},
        {"settings", {"closeBtn", "soundBtn", "musicBtn"}, "settingBtn"},
        {"tasks", {"closeBtn"}, "taskBtn"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        if (d.open != nullptr) {
            press(d.open);
            frames(40);
        }
        EXPECT_EQ(walk(), d.buttons);
        if (d.open != nullptr) {
            press("closeBtn");
            frames(40);
        }
    }
    const std::uint8_t before = Global::data.soundOn;
    press("settingBtn");
    frames(40);
    press("soundBtn");
    EXPECT_NE(Global::data.soundOn, before) << "the switch's own callback";
    press("closeBtn");
    frames(40);
    press("resumeBtn");
    frames(2);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_EQ(walk(), Names{"(none)"}) << "the running battle's arrows are the scope's";
}

// The daily reward popup over the title and the award screen, which other screens open.
TEST_F(MenuFocusJourneyTest, DailyRewardAndAwardAreClaimedByKeys)
{
    DailyLayer::setNextSceneMaker([] { return eng::Scene::create(); });
    AwardScene::setGarageSceneMaker([] { return eng::Scene::create(); });
    Global::data.dailyTime = 0;
    Global::data.dailyCount = 0;
    eng::Ptr<DailyLayer> daily = DailyLayer::create();
    ASSERT_TRUE(daily);
    eng::Director::getInstance()->getRunningScene()->addChild(daily, 101);
    frames(40);
    const Names dailyButtons = walk();
    // Only the popup's own: the title's buttons under it are covered.
    EXPECT_EQ(dailyButtons, (Names{"getBtn", "getAllBtn"}));
    const int gold = Global::data.gold;
    press("getBtn");
    frames(60);
    EXPECT_GT(Global::data.gold, gold) << "the first day's gold was paid";

    eng::Director::getInstance()->replaceScene(AwardScene::createScene().get());
    frames(40);
    ASSERT_EQ(screen(), "AwardScene");
    const Names cards = walk();
    EXPECT_EQ(cards, (Names{"closeBtn", "awardCover1", "awardCover2", "awardCover3", "awardCover4", "awardCover5",
                            "getAllBtn"}));
    const int before = Global::data.gold;
    press("awardCover3");
    frames(40);
    EXPECT_GT(Global::data.gold, before) << "a card turned by keys pays like a tap";
    DailyLayer::setNextSceneMaker({});
    AwardScene::setGarageSceneMaker({});
}

} // namespace
