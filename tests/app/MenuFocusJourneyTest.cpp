#include "app/ControlsFile.h"
#include "app/ControlsRebinding.h"
#include "app/DesktopHost.h"
#include "app/DesktopListener.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/RunReport.h"
#include "Screens/AwardScene.h"
#include "Screens/ControlsLayer.h"
#include "Screens/CreditsLayer.h"
#include "Screens/HowToPlayLayer.h"
#include "Screens/OptionsLayer.h"
#include "Screens/DailyLayer.h"
#include "Screens/EquipScene.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"
#include "Screens/MenuParts.h"
#include "Widgets/MaskLayer.h"
#include "Input/KeyLegend.h"
#include "Input/MenuFocus.h"
#include "Systems/AppDelegate.h"
#include "Systems/GameSettings.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Widgets/VolumeSlider.h"
#include "engine/app/Application.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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
        MenuFocus::getInstance().forget();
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
    static std::string focused() { return focusedName(MenuFocus::getInstance().focused()); }
    static std::string focusedName(const eng::Node* node)
    {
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
    // What the frame drawn on screen surrounds: the focused button, or "(none)" when no
    // frame shows; "(stray)" for a frame that surrounds nothing focused.
    static std::string framed()
    {
        const eng::Node* frame = eng::Director::getInstance()->getRunningScene()->getChildByName(MenuFocus::kFrameName);
        const eng::Node* node = MenuFocus::getInstance().focused();
        if (frame == nullptr || !frame->isVisible()) {
            return node == nullptr ? "(none)" : "(hidden)";
        }
        if (node == nullptr || frame->getChildren().empty()) {
            return "(stray)";
        }
        // The bars' outer box holds the button's centre.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const eng::Ptr<eng::Node>& bar : frame->getChildren()) {
            const eng::Vec2 p = bar->getPosition();
            const eng::Size s = bar->getContentSize();
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x + s.width);
            y1 = std::max(y1, p.y + s.height);
        }
        const eng::Size& size = node->getContentSize();
        const eng::Vec2 c = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return c.x > x0 && c.x < x1 && c.y > y0 && c.y < y1 ? focused() : "(stray)";
    }
    // The key legend's words when it shows, "(none)" else; it may cover no button.
    static std::string legend()
    {
        const auto* strip =
            dynamic_cast<const KeyLegend*>(eng::Director::getInstance()->getRunningScene()->getChildByName(KeyLegend::kName));
        if (strip == nullptr || !strip->isVisible()) {
            return "(none)";
        }
        for (const eng::Node* node : MenuFocus::pressables()) {
            const eng::Size& size = node->getContentSize();
            const eng::Vec2 a = node->convertToWorldSpace({0, 0});
            const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
            const eng::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            if (strip->strip().intersectsRect(box)) {
                return "(covers " + focusedName(node) + ")";
            }
        }
        return strip->text();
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

    // Walks to the button, by Down past a slider (whose left and right are its own), and
    // confirms it.
    static void reach(const std::string& name)
    {
        for (int guard = 0; guard < 80 && focused() != name; ++guard) {
            key(dynamic_cast<VolumeSlider*>(MenuFocus::getInstance().focused()) != nullptr ? eng::KeyCode::Down
                                                                                           : eng::KeyCode::Right);
        }
        ASSERT_EQ(focused(), name);
        key(eng::KeyCode::Enter);
        frames(2);
    }
    template <typename Front>
    static bool inFront()
    {
        // The front may be the screen itself or a view it holds (a page's picture).
        for (eng::Node* node = MenuFocus::front(); node != nullptr; node = node->getParent()) {
            if (dynamic_cast<Front*>(node) != nullptr) {
                return true;
            }
        }
        return false;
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
        // Rate and more are hidden on the desktop, whose host has no action for them; options,
        // how to play and quit stand in the corner, below start.
        {"LogoScene", {"@400,170", "@710,130", "@400,100", "@710,80", "@710,30"}, "@400,170", 120},
        {"LevelScene", {"backBtn", "difficulty_easy", "difficulty_normal", "difficulty_hard", "@190,310", "@400,310", "@610,310", "level_1"}, "level_1", 200},
        // The garage opens with its first-visit gift offer in front.
        {"EquipScene", {"okBtn"}, "okBtn", 60},
        {"EquipScene",
         {"backBtn", "addBulletsBtn", "addFireRainBtn", "addThunderBtn", "lastBtn", "nextBtn", "upgradeBtn",
          "startBtn"},
         "startBtn",
         200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        ASSERT_EQ(screen(), step.screen);
        // Keys were the last input, so each new screen or dialog frames its first button.
        if (&step != &steps.front()) {
            EXPECT_EQ(framed(), step.buttons.front()) << "after the screen changed";
            EXPECT_EQ(legend(), GameTexts::kKeysLegend.en);
        }
        EXPECT_EQ(walk(), step.buttons);
        if (std::string(step.screen) == "LevelScene") {
            const auto* layer = dynamic_cast<const LevelScene*>(
                eng::Director::getInstance()->getRunningScene()->getChildren().front().get());
            const auto* hint = layer != nullptr ? dynamic_cast<const eng::ui::ImageView*>(layer->getBottomBar()) : nullptr;
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->getTextureFile(), "en/ui/levelUI/level_bottom_bg_keys.png") << "the hint for keys";
            // A touch (off every button) makes it the touch hint again at once.
            eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
            events->dispatchTouchBegan(0, {-50.0f, -50.0f});
            events->dispatchTouchEnded(0, {-50.0f, -50.0f});
            EXPECT_EQ(hint->getTextureFile(), "en/ui/levelUI/level_bottom_bg.png") << "the hint for touches";
            EXPECT_EQ(framed(), "(none)") << "a touch hides the frame";
        }
        if (step.press != nullptr) {
            press(step.press);
            frames(step.settleFrames);
        }
    }

    // The first battle's guide: nothing to frame, and confirm is its tap. Keys brought the
    // player here, so it speaks of keys.
    ASSERT_EQ(screen(), "GameScene");
    const MaskLayer* guide = GameScene::getInstance()->getGuideLayer();
    ASSERT_TRUE(guide != nullptr && guide->getGuidePicture() != nullptr && guide->getGuidePicture()->getTexture());
    EXPECT_TRUE(guide->getGuidePicture()->getTexture()->getPath().ends_with("en/ui/mainUI/ui_guide_mask_keys.png"));
    EXPECT_EQ(walk(), Names{"(none)"});
    key(eng::KeyCode::Enter);
    frames(30);
    EXPECT_EQ(framed(), "(none)") << "a running battle shows no frame";
    back();
    frames(40);
    EXPECT_EQ(framed(), "resumeBtn") << "the pause dialog as it opened";
    const struct {
        const char* dialog;
        Names buttons;
        const char* open;
    } dialogs[] = {
        {"pause", {"resumeBtn", "optionsBtn", "restartBtn", "quitBtn", "settingBtn", "upgradeBtn", "taskBtn", "backBtn"}, nullptr},
        {"settings", {"closeBtn", "soundBtn", "musicBtn"}, "settingBtn"},
        {"tasks", {"closeBtn"}, "taskBtn"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        if (d.open != nullptr) {
            press(d.open);
            frames(40);
            EXPECT_EQ(framed(), d.buttons.front()) << "the dialog in front has the frame";
            EXPECT_EQ(legend(), GameTexts::kKeysLegend.en);
        }
        EXPECT_EQ(walk(), d.buttons);
        if (d.open != nullptr) {
            back();
            frames(40);
            EXPECT_EQ(framed(), "resumeBtn") << "Back closed it and the frame went back to the pause dialog";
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
    EXPECT_EQ(framed(), "(none)") << "no frame left floating over the sky after resuming";
    EXPECT_EQ(legend(), "(none)") << "no key legend over a running battle";
    EXPECT_EQ(walk(), Names{"(none)"}) << "the running battle's arrows are the scope's";

    // Pause and Back: Back on the pause dialog is its resume.
    back();
    frames(40);
    ASSERT_TRUE(Global::isGamePause);
    back();
    frames(2);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_EQ(framed(), "(none)");
}

// The task list scrolled by keys to its last row, and a task claimed there.
TEST_F(MenuFocusJourneyTest, TheTaskListScrollsToItsLastRowByKeys)
{
    eng::Director::getInstance()->replaceScene(GameScene::createScene().get());
    frames(40);
    ASSERT_EQ(screen(), "GameScene");
    constexpr int kLast = 19;
    TaskRecord* last = Global::taskRecord(kLast);
    ASSERT_NE(last, nullptr);
    last->reached = 1;
    last->claimed = 0;
    key(eng::KeyCode::Enter); // the first battle's guide
    frames(30);
    back();
    frames(40);
    press("taskBtn");
    frames(40);
    for (int guard = 0; guard < 40 && focused() != "obtainBtn"; ++guard) {
        key(eng::KeyCode::Down);
    }
    ASSERT_EQ(framed(), "obtainBtn") << "the last row's claim button, scrolled into view";
    const auto* list = dynamic_cast<const eng::ui::ListView*>(MenuFocus::getInstance().focused()->getParent()->getParent());
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxScrollOffset());
    const int gold = Global::data.gold;
    key(eng::KeyCode::Enter);
    EXPECT_EQ(last->claimed, 1);
    EXPECT_GT(Global::data.gold, gold);
    // A page up and down scroll the list by keys too, and the frame stays on a shown button.
    key(eng::KeyCode::PageUp);
    EXPECT_LT(list->getScrollOffset(), list->getMaxScrollOffset());
    key(eng::KeyCode::PageDown);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxScrollOffset());
    back();
    frames(40);
    EXPECT_EQ(framed(), "resumeBtn") << "Back closed the task list";
}

// Back on the garage's offers and the garage itself, as a tap on their close cross or back arrow.
TEST_F(MenuFocusJourneyTest, BackClosesTheGaragesOffersAndLeavesTheGarage)
{
    Global::data.guideStep = 99;
    eng::Director::getInstance()->replaceScene(EquipScene::createScene().get());
    frames(120);
    ASSERT_EQ(screen(), "EquipScene");
    for (int offers = 0; offers < 3 && MenuFocus::front() != eng::Director::getInstance()->getRunningScene(); ++offers) {
        MenuFocus::getInstance().hide();
        press("okBtn"); // an offer of the garage's own on entry
        frames(60);
    }
    // A locked tank's picture is no button, whichever tank is shown.
    Global::data.tanks[2].unlocked = 0;
    for (int tank = 0; tank < 3; ++tank) {
        const Names buttons = walk();
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "tankLock"), 0) << "tank " << tank;
        press("nextBtn");
        frames(40);
    }
    Global::data.gold = 0;
    press("addBulletsBtn");
    frames(40);
    ASSERT_NE(MenuFocus::front(), eng::Director::getInstance()->getRunningScene()) << "the skill offer";
    back();
    frames(40);
    EXPECT_EQ(MenuFocus::front(), eng::Director::getInstance()->getRunningScene()) << "Back closed the skill offer";

    press("upgradeBtn");
    frames(40);
    ASSERT_EQ(framed(), "closeBtn") << "the gold offer, short of gold, framed at its first button";
    key(eng::KeyCode::Down);
    ASSERT_EQ(framed(), "okBtn") << "Down from the cross is the button under it";
    const std::size_t sounds = _audio.effectsPlayed().size();
    key(eng::KeyCode::Enter);
    EXPECT_EQ(Global::data.gold, 0);
    EXPECT_GT(_audio.effectsPlayed().size(), sounds) << "the refused OK still sounds";
    EXPECT_EQ(framed(), "closeBtn") << "a refused OK frames the way out";
    back();
    frames(40);
    EXPECT_EQ(MenuFocus::front(), eng::Director::getInstance()->getRunningScene()) << "Back closed the gold offer";

    back();
    frames(90);
    EXPECT_EQ(screen(), "LevelScene") << "Back is the garage's back arrow";
}

// The daily reward popup over the title and the award screen, which other screens open.
TEST_F(MenuFocusJourneyTest, DailyRewardAndAwardAreClaimedByKeys)
{
    // Empty scenes replace the ones these screens would open next, which keeps the test on the two
    // screens it is about.
    DailyLayer::setNextSceneMaker([] { return eng::Scene::create(); });
    AwardScene::setGarageSceneMaker([] { return eng::Scene::create(); });
    // Clears the claim time and the day count, so the popup has its first day's reward to pay.
    Global::data.dailyTime = 0;
    Global::data.dailyCount = 0;
    eng::Ptr<DailyLayer> daily = DailyLayer::create();
    ASSERT_TRUE(daily);
    eng::Director::getInstance()->getRunningScene()->addChild(daily, 101);
    frames(40);
    const Names dailyButtons = walk();
    // Only the popup's own: the title's buttons under it are covered.
    EXPECT_EQ(dailyButtons, (Names{"getBtn", "getAllBtn"}));
    // Compared as a difference and not as a fixed sum, so the test does not depend on the size of
    // the reward.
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
    // The makers are static and would carry over into later tests, so they are emptied again here.
    DailyLayer::setNextSceneMaker({});
    AwardScene::setGarageSceneMaker({});
}

} // namespace

namespace {

// The title's new buttons and the Options screen's pages, each reached by keys and left by
// Back to where it was opened; the pause dialog's OPTIONS the same.
TEST_F(MenuFocusJourneyTest, TheOptionsAndItsPagesAreReachedByKeysAndLeftByBack)
{
    ASSERT_EQ(screen(), "LogoScene");
    press("@710,130");
    frames(2);
    ASSERT_TRUE(inFront<OptionsLayer>());
    EXPECT_EQ(framed(), "closeBtn");
    EXPECT_EQ(legend(), GameTexts::kKeysLegend.en);
    // Left and right on a framed slider are its steps; confirm leaves it as it is.
    key(eng::KeyCode::Right);
    ASSERT_EQ(framed(), "musicSlider");
    key(eng::KeyCode::Left);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(GameSettings::current().musicVolume, 90);
    EXPECT_FLOAT_EQ(_audio.musicVolume(), 0.9f);
    key(eng::KeyCode::Right);
    EXPECT_EQ(GameSettings::current().musicVolume, 100);
    const struct {
        const char* button;
        bool (*shown)();
    } pages[] = {
        {"controlsBtn", &inFront<ControlsLayer>},
        {"howToPlayBtn", &inFront<HowToPlayLayer>},
        {"creditsBtn", &inFront<CreditsLayer>},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.button);
        reach(page.button);
        EXPECT_TRUE(page.shown());
        back();
        frames(2);
        EXPECT_TRUE(inFront<OptionsLayer>()) << "Back returned to the Options screen";
    }
    back();
    frames(2);
    EXPECT_EQ(MenuFocus::front(), eng::Director::getInstance()->getRunningScene()) << "Back closed the Options screen";
    EXPECT_EQ(framed(), "@400,170");

    press("@710,80");
    frames(2);
    EXPECT_TRUE(inFront<HowToPlayLayer>()) << "how to play from the title";
    back();
    frames(2);
    EXPECT_EQ(MenuFocus::front(), eng::Director::getInstance()->getRunningScene());
    press("@710,30");
    EXPECT_TRUE(_overlay.isConfirmingExit()) << "QUIT asks what Back asks";
    _overlay.handleKey(eng::sdl::WindowListener::Key::Back);
    EXPECT_FALSE(_overlay.isConfirmingExit());
    EXPECT_EQ(screen(), "LogoScene");

    eng::Director::getInstance()->replaceScene(GameScene::createScene().get());
    frames(40);
    key(eng::KeyCode::Enter); // the first battle's guide
    frames(30);
    back();
    frames(40);
    press("optionsBtn");
    frames(2);
    EXPECT_TRUE(inFront<OptionsLayer>()) << "over the paused battle";
    EXPECT_TRUE(Global::isGamePause);
    back();
    frames(2);
    EXPECT_EQ(framed(), "resumeBtn") << "Back returned to the pause dialog";
    EXPECT_TRUE(Global::isGamePause);
}

// The Controls screen played by the window's keys alone, through the bindings as a window
// run has them: each key goes through the listener, which hands it to a waiting capture.
class ControlsByKeysTest : public MenuFocusJourneyTest {
protected:
    void SetUp() override
    {
        MenuFocusJourneyTest::SetUp();
        _dir = (writableDir() / "config").string();
        _listener.setBindings({});
        _rebinding.emplace(app::ControlBindings{}, _dir,
                           [this](const app::ControlBindings& b) { _listener.setBindings(b); });
        _listener.setCapture([this](const std::string& name, bool pad) { return _rebinding->take(name, pad); });
        Rebinding::set(&*_rebinding);
        _controls = ControlsLayer::showOver(*eng::Director::getInstance()->getRunningScene());
        ASSERT_NE(_controls, nullptr);
        frames(2);
    }
    void TearDown() override
    {
        Rebinding::set(nullptr);
        MenuFocusJourneyTest::TearDown();
    }

    // A key of the keyboard, pressed and let go, as the window names it.
    void typed(const std::string& name)
    {
        _listener.onKeyEvent({name, true});
        _listener.onKeyEvent({name, false});
        frames(1);
    }
    // Walks by the arrow keys to the button and presses Enter on it.
    void choose(const std::string& name)
    {
        for (int guard = 0; guard < 80 && focused() != name; ++guard) {
            typed("Right");
        }
        ASSERT_EQ(focused(), name);
        typed("Return");
    }
    const std::vector<std::string>& keysOf(app::GameAction action) const { return _rebinding->bindings().keys(action); }
    std::string file() const
    {
        std::ifstream in(std::filesystem::path(_dir) / app::ControlsFile::kFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string _dir;
    app::DesktopListener _listener{_delegate, _overlay};
    std::optional<app::ControlsRebinding> _rebinding;
    ControlsLayer* _controls = nullptr;
};

TEST_F(ControlsByKeysTest, CaptureClashCancelResetAndBackKeepsEscape)
{
    constexpr std::size_t kSkill1 = static_cast<std::size_t>(app::GameAction::Skill1);
    constexpr std::size_t kBack = static_cast<std::size_t>(app::GameAction::Back);
    const std::string skill1 = "keys" + std::to_string(kSkill1);

    // A capture: the next key binds, is shown, in force and written.
    choose(skill1);
    EXPECT_EQ(_controls->statusText(), "Press the new key for Skill 1 · Esc cancels");
    EXPECT_EQ(MenuParts::captionOf(*_controls->getKeysButton(kSkill1)), "?");
    typed("H");
    EXPECT_EQ(keysOf(app::GameAction::Skill1), std::vector<std::string>{"H"});
    EXPECT_EQ(MenuParts::captionOf(*_controls->getKeysButton(kSkill1)), "H");
    EXPECT_NE(file().find("skill1 = H\n"), std::string::npos);

    // A cancelled capture: Escape ends it, changes nothing and leaves the screen open.
    typed("Return");
    typed("Escape");
    EXPECT_EQ(keysOf(app::GameAction::Skill1), std::vector<std::string>{"H"});
    EXPECT_TRUE(inFront<ControlsLayer>());
    EXPECT_EQ(_controls->statusText(), "Pick one, then press the new key");

    // A refused clash: K is skill 2's; the question stands, Back is its cancel.
    typed("Return");
    typed("K");
    EXPECT_EQ(keysOf(app::GameAction::Skill1), std::vector<std::string>{"H"});
    EXPECT_EQ(_controls->statusText(), "Already used by Skill 2: swap them?");
    EXPECT_EQ(framed(), "swapBtn") << "the question's answer is framed";
    typed("Escape");
    EXPECT_EQ(keysOf(app::GameAction::Skill1), std::vector<std::string>{"H"});
    EXPECT_EQ(keysOf(app::GameAction::Skill2), (std::vector<std::string>{"2", "K"}));
    EXPECT_TRUE(inFront<ControlsLayer>());
    EXPECT_EQ(framed(), skill1) << "back on the row that asked";
    // The same clash swapped: skill 2 takes H in K's place.
    choose(skill1);
    typed("K");
    choose("swapBtn");
    EXPECT_EQ(keysOf(app::GameAction::Skill1), std::vector<std::string>{"K"});
    EXPECT_EQ(keysOf(app::GameAction::Skill2), (std::vector<std::string>{"2", "H"}));

    // Back cannot be unbound: its new key comes beside Escape.
    choose("keys" + std::to_string(kBack));
    typed("Q");
    EXPECT_EQ(keysOf(app::GameAction::Back), (std::vector<std::string>{"Escape", "Q"}));

    // A pad button binds the same way; the keyboard's Escape cancels a wait for one too.
    const std::string skill1Pad = "pad" + std::to_string(kSkill1);
    choose(skill1Pad);
    EXPECT_EQ(_controls->statusText(), "Press the new pad button for Skill 1 · Ⓑ cancels");
    typed("Escape");
    EXPECT_EQ(_controls->statusText(), "Pick one, then press the new key");
    typed("Return");
    _listener.onPadButton("leftstick", true);
    _listener.onPadButton("leftstick", false);
    EXPECT_EQ(_rebinding->bindings().padButtons(app::GameAction::Skill1), std::vector<std::string>{"leftstick"});
    EXPECT_EQ(MenuParts::captionOf(*_controls->getPadButton(kSkill1)), "LS");

    // Reset writes what a first run writes, byte for byte.
    choose("resetBtn");
    const std::string fresh = (writableDir() / "fresh").string();
    std::filesystem::create_directories(fresh);
    app::ControlsFile::load(fresh, true);
    std::ifstream in(std::filesystem::path(fresh) / app::ControlsFile::kFileName, std::ios::binary);
    std::ostringstream defaults;
    defaults << in.rdbuf();
    EXPECT_EQ(file(), defaults.str());
    EXPECT_EQ(_rebinding->bindings(), app::ControlBindings{});

    // Back with nothing captured leaves the screen.
    typed("Escape");
    frames(2);
    EXPECT_FALSE(inFront<ControlsLayer>());
}

} // namespace
