/*
 * Follows a rush from its start to its end: the faster map, the flash and the speed lines, the
 * banner, and the free thunder offered to a new player. A rush begins with a full power gauge or a
 * direct startRushKill(), whose result tells whether it really began. From there the effects run
 * on scene time, so the tests advance by fixed amounts and look at each stage. Where drawn things
 * must be counted or held still, the frame pass is stopped first, and the timed effects go on
 * without it.
 */
#include "tests/game/Screens/HudTestFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/EffectController.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"

#include <gtest/gtest.h>

namespace {

using scene_test::HudTestFixture;

class HudRushTest : public HudTestFixture {
protected:
    void SetUp() override
    {
        HudTestFixture::SetUp();
        battle = start();
        ASSERT_NE(battle, nullptr);
    }

    eng::Node* banner() const { return battle->getChildByName("rushTime"); }

    GameScene* battle = nullptr;
};

TEST_F(HudRushTest, AFullGaugeStartsSixteenSecondsOfRushAtFourTimesThePace)
{
    Player* tank = battle->getTank();
    const float before = battle->getMapDistance();
    // Filling the gauge is enough to start the rush, and the start empties the gauge again.
    tank->addPower(tank->getMaxPower());
    EXPECT_TRUE(battle->isRushing);
    EXPECT_FLOAT_EQ(battle->rushTime, GameScene::kRushSeconds);
    EXPECT_FLOAT_EQ(tank->getPower(), 0.0f);

    // One second covers about 160 units, against about 40 in the second after the rush: the four
    // times of the test's name.
    advance(1.0f);
    EXPECT_NEAR(battle->getMapDistance() - before, 160.0f, 3.0f);
    EXPECT_NEAR(battle->rushTime, 15.0f, 0.05f);
    // A second full gauge while rushing starts nothing more, and counts no second rush.
    EXPECT_FALSE(battle->startRushKill());
    EXPECT_NEAR(battle->rushTime, 15.0f, 0.05f);
    EXPECT_EQ(Global::data.tasks[2].progress, 1);

    // That makes 15.9 s of the sixteen; the 0.2 s after it takes the rush over its end.
    advance(14.9f);
    EXPECT_TRUE(battle->isRushing);
    advance(0.2f);
    EXPECT_FALSE(battle->isRushing);
    EXPECT_EQ(battle->getRushLayer(), nullptr);
    EXPECT_FALSE(battle->isScheduled("rushline"));
    const float after = battle->getMapDistance();
    advance(1.0f);
    EXPECT_NEAR(battle->getMapDistance() - after, 40.0f, 1.0f);
}

TEST_F(HudRushTest, TheFlashDimsBehindTheGroundAndSpeedLinesStream)
{
    // The frame pass stopped: the lines stay where they were spawned and can be counted.
    battle->unscheduleUpdate();
    ASSERT_TRUE(battle->startRushKill());
    eng::LayerColor* flash = battle->getRushLayer();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), battle);
    EXPECT_EQ(flash->getLocalZOrder(), -100);
    EXPECT_EQ(flash->getColor(), eng::Color3B::white());
    EXPECT_EQ(flash->getOpacity(), 255);
    // Drawn over the middle pictures, under the ground.
    const auto& children = battle->getChildren();
    // Gives a child's place in the list. Among children of equal z-order the later one is drawn on
    // top, so the place settles what the z-order leaves open.
    const auto at = [&](const eng::Node* n) { return std::find(children.begin(), children.end(), n); };
    EXPECT_EQ(flash->getLocalZOrder(), battle->getMiddleLayer()->getLocalZOrder());
    EXPECT_GT(at(flash), at(battle->getMiddleLayer()));
    EXPECT_LT(flash->getLocalZOrder(), battle->getTiledMap()->getLocalZOrder());

    // At 0.45 s the flash is still running and no line has come. By 0.55 s it has settled to a
    // dark veil and the lines are scheduled, and at 0.7 s the first one is out.
    advance(0.45f);
    EXPECT_TRUE(BattleState::current().effect.effects.empty());
    advance(0.1f);
    EXPECT_EQ(flash->getOpacity(), 212);
    EXPECT_EQ(flash->getColor(), eng::Color3B::black());
    EXPECT_TRUE(battle->isScheduled("rushline"));
    advance(0.15f);
    EXPECT_EQ(BattleState::current().effect.effects.size(), 1u);

    // By 13.2 s the stream has stopped by itself after 81 lines, before the sixteen seconds of a
    // rush are over.
    advance(12.5f);
    ASSERT_EQ(BattleState::current().effect.effects.size(), 81u);
    for (const auto& line : BattleState::current().effect.effects) {
        EXPECT_EQ(line->type, EffectController::kSpeedLineKind);
        EXPECT_GE(line->getPositionX(), 800.0f);
        EXPECT_LT(line->getPositionX(), 900.0f);
        EXPECT_GE(line->getPositionY(), 100.0f);
        EXPECT_LT(line->getPositionY(), 400.0f);
    }
    EXPECT_FALSE(battle->isScheduled("rushline"));
}

// The player's reduced flashes and no shake: the white stays faint, the field still, and
// the rush runs on the same clock.
TEST_F(HudRushTest, FaintFlashesAndNoShakeChangeOnlyWhatIsDrawn)
{
    Settings quiet;
    quiet.flashes = Settings::Flashes::Reduced;
    quiet.shake = Settings::Shake::Off;
    GameSettings::use(quiet);
    battle->unscheduleUpdate();
    // Starts the field off the origin, so that the sum checked below comes to zero only if the
    // draw offset cancels the position.
    battle->setPosition(3.0f, 3.0f);
    ASSERT_TRUE(battle->startRushKill());
    eng::LayerColor* flash = battle->getRushLayer();
    ASSERT_NE(flash, nullptr);
    // Without this flag the opacity limit in the loop would pass unnoticed if the flash were never
    // white at all.
    bool sawWhite = false;
    // Half a second, as the full flash takes.
    for (int frame = 0; frame < 30; ++frame) {
        // The field moves as ever for touches; the picture of it stays put.
        EXPECT_EQ(battle->getPosition() + battle->getDrawOffset(), eng::Vec2(0.0f, 0.0f)) << frame;
        if (flash->getColor() == eng::Color3B::white()) {
            sawWhite = true;
            EXPECT_LE(flash->getOpacity(), 76) << frame;
        }
        EXPECT_FALSE(battle->isScheduled("rushline")) << frame;
        advance(1.0f / 60.0f);
    }
    EXPECT_TRUE(sawWhite);
    // The same dark veil, reached after the same half second, as with full flashes; only the white
    // on the way there was weaker.
    EXPECT_EQ(flash->getColor(), eng::Color3B::black());
    EXPECT_EQ(flash->getOpacity(), 212);
    EXPECT_TRUE(battle->isScheduled("rushline"));
    // The settings are shared with the tests that follow, so they are put back here.
    GameSettings::reset();
}

TEST_F(HudRushTest, NoRushOnceTheBossComes)
{
    battle->isBossCome = true;
    EXPECT_FALSE(battle->startRushKill());
    EXPECT_FALSE(battle->isRushing);
    EXPECT_EQ(battle->getRushLayer(), nullptr);
    EXPECT_EQ(banner(), nullptr);
    // With no rush running there is nothing to end, and the call says so.
    EXPECT_FALSE(battle->endRushKill());
    // A refused start does not count toward the task either.
    EXPECT_EQ(Global::data.tasks[2].progress, 0);
}

TEST_F(HudRushTest, TheBannerSlidesInBlinksAndLeaves)
{
    ASSERT_TRUE(battle->startRushKill());
    // The start also shakes the field; by 0.5 s it must be back at the origin, which is checked
    // below.
    ASSERT_NE(battle->getActionByTag(GameScene::kShakeTag), nullptr);
    eng::Node* shown = banner();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 101);
    EXPECT_EQ(shown->getPosition(), eng::Vec2(1200.0f, 280.0f));
    advance(0.5f);
    EXPECT_EQ(shown->getPosition(), eng::Vec2(400.0f, 280.0f));
    EXPECT_EQ(battle->getPosition(), eng::Vec2(0.0f, 0.0f));
    // Frames 4 to 7 three times over take 1.44 s; then it leaves to the left.
    advance(1.35f);
    EXPECT_EQ(shown->getPosition(), eng::Vec2(400.0f, 280.0f));
    // The blink ends at 0.5 + 1.44 = 1.94 s. This step goes from 1.85 to 2.15 s, by which time the
    // banner is past the left edge, and at 2.4 s it is removed.
    advance(0.3f);
    EXPECT_LT(shown->getPositionX(), 0.0f);
    advance(0.25f);
    EXPECT_EQ(banner(), nullptr);
    // Past the new player's step, no offer comes with it.
    EXPECT_EQ(battle->getGuideOffer(), nullptr);
}

TEST_F(HudRushTest, ANewPlayersFirstRushGivesAThunderAndFiresIt)
{
    // The offer comes at this guide step alone among those tried here; the stock is emptied so
    // that any thunder fired must come from the gift.
    Global::data.guideStep = 2;
    Global::data.thunderNum = 0;
    ASSERT_TRUE(battle->startRushKill());
    advance(2.2f);
    EXPECT_EQ(battle->getGuideOffer(), nullptr);
    advance(0.2f);
    // Keeps the dialog alive after it closes. That also makes the pointer comparison at the end
    // sound, since no new dialog can take its address.
    const eng::Ptr<PayLayer> offer(battle->getGuideOffer());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPayPoint(), 103);
    EXPECT_EQ(offer->getParent(), battle);
    ASSERT_EQ(battle->getGuideLayer()->getViews().size(), 1u);
    EXPECT_TRUE(Global::isGamePause);
    // Paused: the rush does not run down under the dialog.
    const float left = battle->rushTime;
    advance(1.0f);
    EXPECT_FLOAT_EQ(battle->rushTime, left);

    // The free charge is taken and spent at once.
    tapOk(*offer);
    EXPECT_EQ(Global::data.guideStep, 3);
    EXPECT_EQ(savedRecord().guideStep, 3);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_TRUE(battle->getGuideLayer()->getViews().empty());
    EXPECT_EQ(offer->getParent(), nullptr);
    // The stock went from 0 to 1 and back to 0 within the tap; the ball in the next check shows
    // that the charge was fired, not lost.
    EXPECT_EQ(Global::data.thunderNum, 0);
    EXPECT_EQ(bulletsOfType(107), 1);
    EXPECT_FALSE(enabled("thunderIcon"));
    advance(0.1f);
    EXPECT_EQ(banner(), nullptr);

    // Only once.
    ASSERT_TRUE(battle->endRushKill());
    ASSERT_TRUE(battle->startRushKill());
    advance(2.5f);
    // Still the first dialog, already closed: the second rush, 2.5 s in, has put up no new one.
    EXPECT_EQ(battle->getGuideOffer(), offer.get());
    EXPECT_FALSE(Global::isGamePause);
}

TEST_F(HudRushTest, TheGuidesThunderWaitsForACoolingButton)
{
    Global::data.guideStep = 2;
    Global::data.thunderNum = 1;
    // Spends the one charge and starts the button's five seconds of cooling, of which 2.4 s have
    // passed when the offer is taken.
    tapButton("thunderIcon");
    ASSERT_EQ(Global::data.thunderNum, 0);
    ASSERT_TRUE(battle->startRushKill());
    advance(2.4f);
    ASSERT_NE(battle->getGuideOffer(), nullptr);
    tapOk(*battle->getGuideOffer());
    // Still cooling down: the free charge stays in stock for later.
    EXPECT_EQ(Global::data.thunderNum, 1);
    // This is the ball from the tap at the start; the gift has added none, though the guide moves
    // on all the same.
    EXPECT_EQ(bulletsOfType(107), 1);
    EXPECT_EQ(Global::data.guideStep, 3);
}

} // namespace
