/*
 * Drives a running battle with key events sent through the director's event dispatcher and reads
 * the results from the battle, Global::data and Global::isGamePause. SetUp starts a battle for
 * each test; the key helpers only deliver events, and the tests let game time pass through
 * advance() or step(). A check made before such a call sees what a key did at once, a check after
 * it what holding or waiting did.
 */
#include "tests/game/Screens/DialogTestFixture.h"

#include "Input/BattleKeys.h"
#include "Systems/Global.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace {

using scene_test::DialogTestFixture;

// The battle driven by the game keys a keyboard or pad sends after its bindings.
class BattleKeysTest : public DialogTestFixture {
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        battle = start();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // battle without checking it again.
        ASSERT_NE(battle, nullptr);
    }

    static eng::EventDispatcher& events() { return *eng::Director::getInstance()->getEventDispatcher(); }
    static void press(eng::KeyCode key) { events().dispatchKeyPressed(key); }
    static void release(eng::KeyCode key) { events().dispatchKeyReleased(key); }
    static void tapKey(eng::KeyCode key)
    {
        press(key);
        release(key);
    }

    eng::Vec2 scope() const { return battle->getScope()->getPosition(); }

    GameScene* battle = nullptr;
};

TEST_F(BattleKeysTest, HeldArrowsDriveTheScopeAndTheTankFollows)
{
    const eng::Vec2 start = scope();
    const float tankX = battle->getTank()->getPositionX();
    press(eng::KeyCode::Right);
    advance(0.1f);
    const float early = scope().x - start.x;
    advance(0.4f);
    const float later = scope().x - start.x;
    // A short acceleration, then the steady speed.
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, ScopeDriver::kSpeed * 0.1f);
    // Subtracting early removes the distance lost while speeding up, leaving 0.4 s at full speed.
    // The tolerance is 0.02 s of travel, so the acceleration has to be practically over after the
    // first 0.1 s.
    EXPECT_NEAR(later - early, ScopeDriver::kSpeed * 0.4f, ScopeDriver::kSpeed * 0.02f);
    EXPECT_FLOAT_EQ(scope().y, start.y);
    release(eng::KeyCode::Right);
    // Read before any time passes, so a scope that glided on after the release would fail the
    // comparison a second later.
    const eng::Vec2 stopped = scope();
    advance(1.0f);
    EXPECT_EQ(scope(), stopped);
    EXPECT_GT(battle->getTank()->getPositionX(), tankX);

    // Opposite keys cancel; a diagonal is no faster than a straight line.
    press(eng::KeyCode::Left);
    press(eng::KeyCode::Right);
    advance(0.5f);
    EXPECT_EQ(scope(), stopped);
    release(eng::KeyCode::Right);
    release(eng::KeyCode::Left);
    press(eng::KeyCode::Left);
    press(eng::KeyCode::Down);
    advance(0.1f);
    const eng::Vec2 moved = scope() - stopped;
    // Both offsets are negative, left and down, and equal when the speed is split evenly. At full
    // speed each axis gets about 0.71 of the straight-line distance.
    EXPECT_NEAR(moved.x, moved.y, 0.01f);
    EXPECT_LE(std::hypot(moved.x, moved.y), ScopeDriver::kSpeed * 0.1f + 0.01f);

    // However long a key is held, the scope stays where the stick could put it.
    advance(10.0f);
    // Left and Down are still held, so ten more seconds push the scope into the lower left corner,
    // where these minimums apply.
    EXPECT_GE(scope().x, 60.0f);
    EXPECT_GE(scope().y, 64.0f);
}

TEST_F(BattleKeysTest, ActionKeysSpendStocksWithTheCoolDownOfATap)
{
    const std::pair<eng::KeyCode, std::int32_t SaveRecord::*> skills[] = {
        {eng::KeyCode::Action1, &SaveRecord::bulletsNum},
        {eng::KeyCode::Action2, &SaveRecord::fireRainNum},
        {eng::KeyCode::Action3, &SaveRecord::thunderNum},
    };
    for (const auto& [key, stock] : skills) {
        const int clicks = soundsPlayed("sounds/button.mp3");
        tapKey(key);
        // The expected values need a stock of 2 at the start: the first tap leaves 1, the tap
        // during the cool-down still 1, and the one after 5.1 s leaves 0.
        EXPECT_EQ(Global::data.*stock, 1);
        EXPECT_EQ(soundsPlayed("sounds/button.mp3"), clicks + 1);
        // Cooling down: a second press spends nothing.
        tapKey(key);
        EXPECT_EQ(Global::data.*stock, 1);
        advance(5.1f);
        tapKey(key);
        EXPECT_EQ(Global::data.*stock, 0);
        advance(5.1f);
    }
}

TEST_F(BattleKeysTest, PauseAndBackOpenAndCloseThePauseDialog)
{
    for (const eng::KeyCode key : {eng::KeyCode::Pause, eng::KeyCode::Back}) {
        SCOPED_TRACE(static_cast<int>(key));
        // Back arrives as a release alone, the pause key as a press.
        const auto send = [key] { key == eng::KeyCode::Back ? release(key) : tapKey(key); };
        send();
        ASSERT_NE(battle->getPauseDialog(), nullptr);
        // The pointer alone proves little on the second round, since the battle can still hold a
        // dialog that has been closed, as the parent check below relies on. Being the top view
        // shows that it is open.
        EXPECT_EQ(topView(*battle), battle->getPauseDialog());
        EXPECT_TRUE(Global::isGamePause);
        // Keys change nothing under the dialog.
        const int bullets = Global::data.bulletsNum;
        tapKey(eng::KeyCode::Action1);
        press(eng::KeyCode::Up);
        const eng::Vec2 held = scope();
        advance(0.6f);
        EXPECT_EQ(Global::data.bulletsNum, bullets);
        EXPECT_EQ(scope(), held);
        release(eng::KeyCode::Up);
        send();
        EXPECT_FALSE(Global::isGamePause);
        EXPECT_EQ(battle->getPauseDialog()->getParent(), nullptr);
        advance(0.1f);
    }
}

TEST_F(BattleKeysTest, SkillButtonsShowTheHintsTheHostGives)
{
    BattleKeys* keys = nullptr;
    for (const eng::Ptr<eng::Node>& child : battle->getChildren()) {
        if (auto* k = dynamic_cast<BattleKeys*>(child.get())) {
            keys = k;
        }
    }
    ASSERT_NE(keys, nullptr);
    std::string shown = "J";
    // The source captures shown by reference, so clearing the string later changes its answer
    // without installing a new one. Every skill but 1 gets an empty hint, which must hide the
    // label.
    BattleKeys::setHintSource([&shown](int skill) { return skill == 1 ? shown : std::string(); });
    step(1);
    ASSERT_NE(keys->getHint(1), nullptr);
    EXPECT_TRUE(keys->getHint(1)->isVisible());
    EXPECT_EQ(keys->getHint(1)->getString(), "J");
    EXPECT_EQ(keys->getHint(1)->getParent(), battle->getSkillButton(1));
    EXPECT_FALSE(keys->getHint(0)->isVisible());
    shown.clear(); // the pointer was used
    step(1);
    EXPECT_FALSE(keys->getHint(1)->isVisible());
    // The source is set on the class, not on this battle, and refers to a local string, so it has
    // to be removed before the test returns.
    BattleKeys::setHintSource(nullptr);
}

TEST_F(BattleKeysTest, LosingFocusPausesARunningBattleOnly)
{
    EXPECT_TRUE(BattleKeys::pauseRunningBattle());
    ASSERT_NE(battle->getPauseDialog(), nullptr);
    EXPECT_TRUE(Global::isGamePause);
    // Already paused: no second dialog.
    eng::Node* first = battle->getPauseDialog();
    EXPECT_FALSE(BattleKeys::pauseRunningBattle());
    EXPECT_EQ(battle->getPauseDialog(), first);
}

} // namespace
