/*
 * Checks what the player sees and feels when the tank is hit: the short tint, the rumble asked of
 * the host, and the hit point bar with its low-health pulse. The tests call hurt() or setHp() on
 * the tank and then step frames, since the tint runs out and the bar is brought up to date as
 * frames pass. Rumbles are counted through a host method registered for the length of a test.
 */
#include "tests/game/Screens/HudTestFixture.h"

#include "Systems/GameSettings.h"
#include "Systems/JniUtility.h"

#include "engine/app/HostCalls.h"

#include <gtest/gtest.h>

namespace {

using scene_test::HudTestFixture;

// A running battle whose tank takes hits, with a host that counts the rumbles asked for.
class HudHitTest : public HudTestFixture {
protected:
    void SetUp() override
    {
        HudTestFixture::SetUp();
        eng::HostCalls::getInstance()->registerMethod(JniUtility::kActivityClass, "rumble", "(I)V",
                                                      [this](const eng::HostCalls::Args&) -> eng::HostCalls::Result {
                                                          ++rumbles;
                                                          return {};
                                                      });
        battle = start();
        ASSERT_NE(battle, nullptr);
        tank = battle->getTank();
        // start() leaves the tank shielded for 1000 s, and a shielded hit shows nothing, so the
        // shield has to go first.
        tank->setProtectTime(0.0f);
    }

    void TearDown() override
    {
        // The registered callback holds a pointer to this fixture, so it must be gone before the
        // fixture is.
        eng::HostCalls::getInstance()->unregisterMethod(JniUtility::kActivityClass, "rumble", "(I)V");
        // The settings outlive a test, so a shake turned off here would carry over into the next
        // one.
        GameSettings::reset();
        HudTestFixture::TearDown();
    }

    bool tinted() const
    {
        const eng::Color3B colour = tank->sprite->getColor();
        return colour.r != 255 || colour.g != 255 || colour.b != 255;
    }

    GameScene* battle = nullptr;
    Player* tank = nullptr;
    int rumbles = 0;
};

TEST_F(HudHitTest, AHitTintsTheTankForATenthOfASecondAndAnotherInsideItAddsNone)
{
    ASSERT_FALSE(tinted());
    tank->hurt(10.0f);
    EXPECT_TRUE(tinted());
    EXPECT_EQ(rumbles, 1);
    // Three of the six frames that make up the tenth of a second at 60 frames a second, so the
    // second hit lands halfway through the tint.
    step(3);
    tank->hurt(10.0f);
    EXPECT_EQ(rumbles, 1);
    // Six steps from the first hit: the tint is over, the second hit did not stretch it.
    step(3);
    EXPECT_FALSE(tinted());
    EXPECT_FALSE(tank->isHitTinted());
    tank->hurt(10.0f);
    EXPECT_TRUE(tinted());
    EXPECT_EQ(rumbles, 2);
}

TEST_F(HudHitTest, NoTintForAShieldedOrHarmlessHitAndNoRumbleWithShakesOff)
{
    tank->setProtectTime(1.0f);
    tank->hurt(10.0f);
    tank->setProtectTime(0.0f);
    tank->hurt(0.0f);
    EXPECT_FALSE(tinted());
    EXPECT_EQ(rumbles, 0);

    // Shake off silences the rumble alone; the tint still shows.
    Settings still;
    still.shake = Settings::Shake::Off;
    GameSettings::use(still);
    tank->hurt(10.0f);
    EXPECT_TRUE(tinted());
    EXPECT_EQ(rumbles, 0);
}

TEST_F(HudHitTest, TheBarShowsTheHitPointsAndPulsesUnderAQuarter)
{
    const int maxHp = static_cast<int>(tank->getMaxHp());
    // With more than 40 points, the hit of 20 below leaves over half of them, well clear of the
    // quarter where the pulse starts.
    ASSERT_GT(maxHp, 40);
    eng::LabelBMFont* label = battle->getHpLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), hud("playerHp"));
    EXPECT_EQ(label->getString(), std::to_string(maxHp) + "/" + std::to_string(maxHp));
    EXPECT_FALSE(battle->isHpLow());

    tank->hurt(20.0f);
    step();
    EXPECT_EQ(label->getString(), std::to_string(maxHp - 20) + "/" + std::to_string(maxHp));
    EXPECT_FALSE(battle->isHpLow());

    // Just under a quarter left: the bar pulses; healed back, it stops and is whole again.
    tank->setHp(static_cast<float>(maxHp) * 0.25f - 1.0f);
    step();
    EXPECT_TRUE(battle->isHpLow());
    step(10);
    EXPECT_LT(hud("playerHp")->getOpacity(), 255);
    tank->setHp(static_cast<float>(maxHp));
    step();
    EXPECT_FALSE(battle->isHpLow());
    EXPECT_EQ(hud("playerHp")->getOpacity(), 255);
    EXPECT_EQ(label->getString(), std::to_string(maxHp) + "/" + std::to_string(maxHp));
}

} // namespace
