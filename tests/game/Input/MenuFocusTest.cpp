#include "tests/game/Screens/DialogTestFixture.h"
#include "tests/support/EngineFixture.h"

#include "Input/MenuFocus.h"
#include "Systems/Global.h"
#include "Widgets/MaskLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

void key(eng::KeyCode code)
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyPressed(code);
    events->dispatchKeyReleased(code);
}

std::string focusedName()
{
    const eng::Node* node = MenuFocus::getInstance().focused();
    return node != nullptr ? node->getName() : "(none)";
}

// Walks Right from a hidden frame until the first button comes round again.
std::vector<std::string> walk()
{
    std::vector<std::string> names;
    key(eng::KeyCode::Right);
    const std::string first = focusedName();
    for (int guard = 0; guard < 50 && (names.empty() || focusedName() != first); ++guard) {
        names.push_back(focusedName());
        key(eng::KeyCode::Right);
    }
    return names;
}

// A small screen of every kind of button, some of which must never take the focus.
class MenuFocusTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene.get());
        MenuFocus::getInstance().install();
        button("topLeft", {100, 400});
        button("topRight", {600, 400});
        button("hidden", {100, 100})->setVisible(false);
        button("disabled", {600, 100})->setEnabled(false);
        eng::Ptr<eng::Menu> menu = eng::Menu::create();
        menu->setPosition({0, 0});
        eng::Ptr<eng::MenuItem> item = eng::MenuItem::create([this](eng::Ref*) { presses.push_back("item"); });
        item->setName("item");
        item->setContentSize({80, 40});
        item->setPosition({350, 100});
        menu->addChild(item);
        scene->addChild(menu);
        step();
    }
    void TearDown() override
    {
        MenuFocus::getInstance().forget();
        scene = nullptr;
        EngineFixture::TearDown();
    }

    eng::ui::Button* button(const std::string& name, eng::Vec2 at, eng::Node* parent = nullptr)
    {
        eng::Ptr<eng::ui::Button> b = eng::ui::Button::create();
        b->setName(name);
        b->setContentSize({120, 50});
        b->setPosition(at);
        b->setTouchEnabled(true);
        b->addTouchEventListener([this, name](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) {
                presses.push_back(name);
            }
        });
        (parent != nullptr ? parent : scene.get())->addChild(b);
        return b.get();
    }

    eng::Ptr<eng::Scene> scene;
    std::vector<std::string> presses;
};

TEST_F(MenuFocusTest, WalksTheShownEnabledButtonsAndConfirmTapsThem)
{
    EXPECT_EQ(focusedName(), "(none)") << "no frame before a key";
    EXPECT_EQ(walk(), (std::vector<std::string>{"topLeft", "topRight", "item"}));
    // Down from the top right is the item below it, not the hidden or the disabled button.
    MenuFocus::getInstance().hide();
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Down);
    EXPECT_EQ(focusedName(), "item");
    key(eng::KeyCode::Enter);
    // Up from the middle: both top buttons are as near, the first in reading order wins;
    // left from the first wraps round to the last.
    key(eng::KeyCode::Up);
    key(eng::KeyCode::Enter);
    key(eng::KeyCode::Left);
    EXPECT_EQ(focusedName(), "item");
    EXPECT_EQ(presses, (std::vector<std::string>{"item", "topLeft"}));
}

TEST_F(MenuFocusTest, APointerTouchHidesTheFrameAndAKeyBringsItBack)
{
    key(eng::KeyCode::Down);
    ASSERT_EQ(focusedName(), "topLeft");
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(0, {10, 10});
    events->dispatchTouchEnded(0, {10, 10});
    EXPECT_EQ(focusedName(), "(none)");
    // With the frame hidden, confirm only shows it: nothing is pressed unseen.
    key(eng::KeyCode::Enter);
    EXPECT_EQ(focusedName(), "topLeft");
    EXPECT_TRUE(presses.empty());
}

TEST_F(MenuFocusTest, AnOpenDialogKeepsTheFocusInside)
{
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Right);
    ASSERT_EQ(focusedName(), "topRight");
    eng::Ptr<MaskLayer> overlay = MaskLayer::create();
    scene->addChild(overlay, 100);
    eng::Ptr<eng::Node> dialog = eng::Node::create();
    scene->addChild(dialog, 101);
    button("ok", {300, 240}, dialog.get());
    button("cancel", {450, 240}, dialog.get());
    overlay->pushView(dialog.get());
    step();
    // The frame follows the front: to the dialog's first button as it opens, and back to
    // the screen's first as it closes, never left on a button under the dialog.
    EXPECT_EQ(focusedName(), "ok");
    MenuFocus::getInstance().hide();
    EXPECT_EQ(walk(), (std::vector<std::string>{"ok", "cancel"}));
    overlay->popView(dialog.get());
    dialog->removeFromParent();
    step();
    EXPECT_EQ(focusedName(), "topLeft");
    MenuFocus::getInstance().hide();
    EXPECT_EQ(walk(), (std::vector<std::string>{"topLeft", "topRight", "item"}));
    // After a touch from the pointer a new front gets no frame.
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(0, {10, 10});
    events->dispatchTouchEnded(0, {10, 10});
    scene->addChild(dialog, 101);
    overlay->pushView(dialog.get());
    step();
    EXPECT_EQ(focusedName(), "(none)");
}

// The battle's dialogs, reached and pressed by keys alone.
class BattleMenuFocusTest : public scene_test::DialogTestFixture {
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        battle = start();
        ASSERT_NE(battle, nullptr);
        MenuFocus::getInstance().install();
    }
    void TearDown() override
    {
        MenuFocus::getInstance().forget();
        DialogTestFixture::TearDown();
    }

    // Walks to the named button and presses it.
    void pressByKeys(const std::string& name)
    {
        for (int guard = 0; guard < 20 && focusedName() != name; ++guard) {
            key(eng::KeyCode::Right);
        }
        ASSERT_EQ(focusedName(), name);
        key(eng::KeyCode::Enter);
    }

    GameScene* battle = nullptr;
};

TEST_F(BattleMenuFocusTest, NoFocusInTheBattleItselfThenEveryButtonOfItsDialogs)
{
    key(eng::KeyCode::Right);
    EXPECT_EQ(focusedName(), "(none)") << "the arrows drive the scope";

    struct Screen {
        const char* name;
        std::set<std::string> buttons;
    };
    const Screen pause{"pause", {"settingBtn", "upgradeBtn", "taskBtn", "resumeBtn", "optionsBtn", "backBtn", "restartBtn", "quitBtn"}};
    const Screen settings{"settings", {"soundBtn", "musicBtn", "closeBtn"}};

    battle->openPauseDialog();
    advance(0.6f);
    std::vector<std::string> reached = walk();
    EXPECT_EQ(std::set<std::string>(reached.begin(), reached.end()), pause.buttons) << pause.name;
    EXPECT_EQ(reached.size(), pause.buttons.size()) << pause.name;

    pressByKeys("settingBtn");
    advance(0.6f);
    MenuFocus::getInstance().hide();
    reached = walk();
    EXPECT_EQ(std::set<std::string>(reached.begin(), reached.end()), settings.buttons) << settings.name;
    const std::uint8_t sound = Global::data.soundOn;
    pressByKeys("soundBtn");
    EXPECT_NE(Global::data.soundOn, sound) << "the switch's own callback ran";
    pressByKeys("closeBtn");
    advance(0.1f);

    MenuFocus::getInstance().hide();
    pressByKeys("resumeBtn");
    EXPECT_FALSE(Global::isGamePause);
    key(eng::KeyCode::Right);
    EXPECT_EQ(focusedName(), "(none)");
}

// RESTART's question by keys: its two answers and nothing of the dialog under it; Back
// answers CANCEL and the pause dialog has the focus again.
TEST_F(BattleMenuFocusTest, TheLeavingQuestionsAreAnsweredByKeysAndBackCancels)
{
    battle->openPauseDialog();
    advance(0.6f);
    pressByKeys("restartBtn");
    advance(0.6f);
    MenuFocus::getInstance().hide();
    const std::vector<std::string> reached = walk();
    EXPECT_EQ(std::set<std::string>(reached.begin(), reached.end()), (std::set<std::string>{"cancelBtn", "sureBtn"}));
    eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    advance(0.1f);
    EXPECT_EQ(GameScene::getInstance(), battle) << "Back is CANCEL";
    EXPECT_EQ(MenuFocus::front(), battle->getPauseDialog());
}

TEST_F(BattleMenuFocusTest, ResultDialogsAndTheReliveOfferTakeTheFocus)
{
    // The lost tank's offer: its two menu items, nothing of the battle under it.
    loseTank(*battle);
    ASSERT_NE(battle->getReliveOffer(), nullptr);
    const std::vector<eng::Node*> offer = MenuFocus::pressables();
    ASSERT_FALSE(offer.empty());
    for (eng::Node* node : offer) {
        bool inside = false;
        for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
            inside = inside || n == battle->getReliveOffer();
        }
        EXPECT_TRUE(inside) << node->getName();
    }
    // The close button is first in reading order (top right); it turns the offer down.
    EXPECT_EQ(offer.front(), battle->getReliveOffer()->getCloseButton());
    // Back is a tap on that cross: the offer is turned down and the battle is lost.
    eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    eng::Node* over = battle->getGameOverDialog();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(battle->getReliveOffer(), nullptr);
    advance(0.6f);
    const std::vector<std::string> reached = walk();
    EXPECT_EQ(std::set<std::string>(reached.begin(), reached.end()), (std::set<std::string>{"retryBtn", "homeBtn"}));
    // Game over has two ways on and no way back: Back leaves it as it is.
    eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    advance(0.1f);
    EXPECT_EQ(battle->getGameOverDialog(), over);
    EXPECT_TRUE(over->getParent() != nullptr);
}

} // namespace
