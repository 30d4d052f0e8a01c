/*
 * Drives the three skill buttons of the battle display through their whole round: a tap spends one
 * stock, the shots are spawned, and a mask sweeps while the button cools down. With an empty stock
 * the tap pauses the battle and opens an offer instead. Further tests cover the states in which a
 * skill must do nothing, the main button, and the fading of controls that lie over the tank or an
 * aircraft. Most go through real taps; the handler is called directly where a disabled button or a
 * touch phase would keep a tap from reaching it.
 */
#include "tests/game/Screens/HudTestFixture.h"

#include "Widgets/Joystick.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Systems/Global.h"
#include "Systems/Notifications.h"

#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using scene_test::HudTestFixture;

class HudSkillsTest : public HudTestFixture {
protected:
    void SetUp() override
    {
        HudTestFixture::SetUp();
        battle = start();
        ASSERT_NE(battle, nullptr);
    }

    // The frame pass stopped and the tank holding its own fire: every shot stays where it
    // was spawned, so each can be counted.
    void holdShots()
    {
        battle->unscheduleUpdate();
        battle->getTank()->stop();
    }

    GameScene* battle = nullptr;
};

// Ties a button to its skill number, its stock in the save record and the item its offer must
// show. The stock is a pointer to member, so Global::data.*c.stock reads or sets the right count
// and one loop can serve all three skills.
struct SkillCase {
    const char* button;
    int skill;
    std::int32_t SaveRecord::*stock;
    int offerItem;
};

constexpr SkillCase kSkills[] = {
    {"bulletsIcon", GameScene::kSkillBullets, &SaveRecord::bulletsNum, 3},
    {"firerainIcon", GameScene::kSkillFireRain, &SaveRecord::fireRainNum, 1},
    {"thunderIcon", GameScene::kSkillThunder, &SaveRecord::thunderNum, 2},
};

TEST_F(HudSkillsTest, DisplayShowsStocksCombPanelAndIdleMasks)
{
    for (const SkillCase& c : kSkills) {
        SCOPED_TRACE(c.button);
        eng::LabelAtlas* label = battle->getStockLabel(c.skill);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), hud(c.button));
        EXPECT_EQ(label->getString(), "2");
        EXPECT_EQ(label->getPosition(), eng::Vec2(60.0f, 20.0f));
        eng::ProgressTimer* mask = battle->getSkillMask(c.skill);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->getParent(), hud(c.button));
        EXPECT_EQ(mask->getType(), eng::ProgressTimer::Type::Radial);
        EXPECT_FLOAT_EQ(mask->getPercentage(), 0.0f);
        EXPECT_EQ(mask->getPosition(), eng::Vec2(40.0f, 40.0f));
        EXPECT_TRUE(enabled(c.button));
    }
    ASSERT_NE(battle->getCombLabel(), nullptr);
    EXPECT_EQ(battle->getCombLabel()->getParent(), hud("combBg"));
    EXPECT_EQ(battle->getCombLabel()->getAnchorPoint(), eng::Vec2(1.0f, 0.5f));
    EXPECT_EQ(battle->getCombLabel()->getString(), "0");
    EXPECT_FALSE(hud("combBg")->isVisible());

    // Three different numbers, so a label tied to the wrong stock would show. The notification is
    // what tells the display to read the stocks again.
    Global::data.bulletsNum = 7;
    Global::data.fireRainNum = 8;
    Global::data.thunderNum = 9;
    eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify);
    EXPECT_EQ(battle->getStockLabel(GameScene::kSkillBullets)->getString(), "7");
    EXPECT_EQ(battle->getStockLabel(GameScene::kSkillFireRain)->getString(), "8");
    EXPECT_EQ(battle->getStockLabel(GameScene::kSkillThunder)->getString(), "9");
}

TEST_F(HudSkillsTest, EachSkillSpendsOneStockAndCoolsDownForFiveSeconds)
{
    for (const SkillCase& c : kSkills) {
        SCOPED_TRACE(c.button);
        // The sound record keeps growing from skill to skill, so the click is checked as a
        // difference and not as a total.
        const int clicks = soundsPlayed("sounds/button.mp3");
        tapButton(c.button);
        EXPECT_EQ(Global::data.*c.stock, 1);
        EXPECT_EQ(battle->getStockLabel(c.skill)->getString(), "1");
        EXPECT_EQ(soundsPlayed("sounds/button.mp3"), clicks + 1);
        EXPECT_FALSE(enabled(c.button));
        EXPECT_EQ(battle->getSkillOffer(), nullptr);

        // The sweep runs from full to empty; no second spend meanwhile, by tap or in code.
        advance(2.5f);
        EXPECT_NEAR(battle->getSkillMask(c.skill)->getPercentage(), 50.0f, 1.0f);
        tapButton(c.button);
        // The disabled button already stops a tap, so this call goes round it to show that the
        // handler itself refuses while the skill cools down.
        battle->onUseSkillCallBack(hud(c.button), eng::ui::TouchEventType::Ended);
        EXPECT_EQ(Global::data.*c.stock, 1);
        // 5.1 s since the first tap: the mask is empty and the button works again.
        advance(2.6f);
        EXPECT_FLOAT_EQ(battle->getSkillMask(c.skill)->getPercentage(), 0.0f);
        EXPECT_TRUE(enabled(c.button));
        tapButton(c.button);
        EXPECT_EQ(Global::data.*c.stock, 0);
        // Lets the second cooldown run out before the next skill takes its turn.
        advance(5.1f);
    }
    // Only the fire rain is the flame strike of the tasks.
    EXPECT_EQ(Global::data.tasks[3].progress, 2);
    EXPECT_EQ(Global::data.tasks[13].reached, 1);
}

TEST_F(HudSkillsTest, BulletsFanSixtyFourMissilesInFourVolleys)
{
    holdShots();
    const eng::Vec2 tank = battle->getTank()->getPosition();
    tapButton("bulletsIcon");
    // The tap itself fires nothing; the first volley comes a quarter of a second later.
    EXPECT_EQ(bulletsOfType(104), 0);
    for (int volley = 1; volley <= 4; ++volley) {
        advance(0.25f);
        EXPECT_EQ(bulletsOfType(104), 16 * volley) << "volley " << volley;
    }
    // Four more volleys would fit into this second, so the unchanged count shows that the schedule
    // has ended.
    advance(1.0f);
    EXPECT_EQ(bulletsOfType(104), 64);

    // Each volley: for k = -30 .. -100, one to the left turned k + 10, one to the right
    // turned -10 - k.
    std::multiset<std::pair<int, int>> shots;
    for (const auto& b : BattleState::current().bullet.playerbullets) {
        const eng::Vec2 offset = b->getPosition() - tank;
        EXPECT_FLOAT_EQ(offset.y, 30.0f);
        shots.insert({static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(b->getRotation()))});
    }
    // Eight values of k with two sides each make the sixteen missiles of a volley. For k = -30
    // they stand at -30 turned -20 and at 30 turned 20; for k = -100, at -100 turned -90 and at
    // 100 turned 90. Each pair is found four times, once per volley.
    for (int k = -30; k >= -100; k -= 10) {
        EXPECT_EQ(shots.count({k, k + 10}), 4u) << k;
        EXPECT_EQ(shots.count({-k, -10 - k}), 4u) << k;
    }
}

TEST_F(HudSkillsTest, FireRainDropsEightyShotsOverColumnsAndShakesTheField)
{
    constexpr float kColumns[] = {100.0f, 260.0f, 420.0f, 580.0f, 740.0f};
    holdShots();
    tapButton("firerainIcon");
    // Sixteen volleys of one shot per column, 0.18 s apart.
    int frames = 0;
    for (int volley = 1; volley <= 16; ++volley) {
        while (bulletsOfType(106) < 5 * volley && frames < 400) {
            step(1);
            ++frames;
        }
        ASSERT_EQ(bulletsOfType(106), 5 * volley);
        // A volley can be seen only on a whole frame, so the tolerance is a little over one frame.
        // Volley 2 is due at 0.36 s, or 21.6 frames; seen on frame 22 it reads 0.367 s.
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.18f * static_cast<float>(volley), 0.02f);
        const auto& shots = BattleState::current().bullet.playerbullets;
        for (std::size_t i = 0; i < 5; ++i) {
            // New shots go to the end of the list, so the last five are this volley, in the order
            // of the columns.
            const Bullet& shot = *shots[shots.size() - 5 + i];
            // The columns stand 160 apart, so a scatter of 80 to either side lets neighbours meet
            // but not overlap: the first reaches 180, where the second begins.
            EXPECT_LE(std::abs(shot.getPositionX() - kColumns[i]), 80.0f);
            EXPECT_GE(shot.getPositionY(), 540.0f);
            EXPECT_LE(shot.getPositionY(), 600.0f);
            EXPECT_GE(shot.getScale(), 0.8f);
            EXPECT_LT(shot.getScale(), 1.5f);
        }
    }
    advance(1.0f);
    EXPECT_EQ(bulletsOfType(106), 80);
    // Whatever the shakes did, the field ends where it began.
    EXPECT_EQ(battle->getPosition(), eng::Vec2(0.0f, 0.0f));
}

TEST_F(HudSkillsTest, ThunderPutsOneBallMidScreenWithItsSound)
{
    holdShots();
    tapButton("thunderIcon");
    // Unlike the other two skills, the thunder is there at once, with no time advanced after the
    // tap.
    ASSERT_EQ(bulletsOfType(107), 1);
    EXPECT_EQ(BattleState::current().bullet.playerbullets.back()->getPosition(), eng::Vec2(400.0f, 300.0f));
    EXPECT_EQ(soundsPlayed("sounds/skill_thunder.mp3"), 1);
}

TEST_F(HudSkillsTest, AnEmptyStockPausesAndOffersItsPackUntilTheDialogCloses)
{
    holdShots();
    for (const SkillCase& c : kSkills) {
        SCOPED_TRACE(c.button);
        Global::data.*c.stock = 0;
        const int clicks = soundsPlayed("sounds/button.mp3");
        // Taken before the tap and compared at the end, to show that neither the tap nor the
        // closing of the dialog fires a shot.
        const std::size_t shots = BattleState::current().bullet.playerbullets.size();
        tapButton(c.button);
        // Owns the dialog for the checks after it closes, when the battle no longer holds it as a
        // child.
        const eng::Ptr<PayLayer> offer(battle->getSkillOffer());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getPayPoint(), c.offerItem);
        EXPECT_EQ(offer->getParent(), battle);
        EXPECT_EQ(offer->getLocalZOrder(), battle->getGuideLayer()->getLocalZOrder() + 1);
        ASSERT_EQ(battle->getGuideLayer()->getViews().size(), 1u);
        EXPECT_EQ(battle->getGuideLayer()->getViews().back(), offer);
        EXPECT_TRUE(Global::isGamePause);
        EXPECT_FALSE(battle->getPausedTargets().empty());
        EXPECT_EQ(soundsPlayed("sounds/button.mp3"), clicks + 1);
        EXPECT_EQ(Global::data.*c.stock, 0);
        // No stock was spent, so no cooldown has begun.
        EXPECT_TRUE(enabled(c.button));

        // The overlay takes the taps meant for the display while the offer is open.
        tapButton(c.button);
        EXPECT_EQ(battle->getSkillOffer(), offer.get());
        EXPECT_EQ(battle->getGuideLayer()->getViews().size(), 1u);

        tapClose(*offer);
        EXPECT_EQ(offer->getParent(), nullptr);
        EXPECT_TRUE(battle->getGuideLayer()->getViews().empty());
        EXPECT_FALSE(Global::isGamePause);
        EXPECT_EQ(Global::data.*c.stock, 0);
        // Long enough for a skill started by mistake to show itself: the first missiles would come
        // after 0.25 s, the first fire rain after 0.18 s.
        advance(0.5f);
        EXPECT_EQ(BattleState::current().bullet.playerbullets.size(), shots);
    }
}

TEST_F(HudSkillsTest, ABoughtPackIsSpentByTheNextTap)
{
    Global::data.thunderNum = 0;
    Global::data.gold = 1000;
    tapButton("thunderIcon");
    ASSERT_NE(battle->getSkillOffer(), nullptr);
    tapOk(*battle->getSkillOffer());
    // The pack costs 400 of the 1000 gold. How many charges it holds is read from the stock below,
    // so the test does not depend on the size of the pack.
    EXPECT_EQ(Global::data.gold, 600);
    const int bought = Global::data.thunderNum;
    ASSERT_GT(bought, 0);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_TRUE(battle->getGuideLayer()->getViews().empty());
    EXPECT_EQ(battle->getStockLabel(GameScene::kSkillThunder)->getString(), std::to_string(bought));
    // Buying fills the stock but fires nothing. The charge goes with this tap, unlike the guide's
    // free thunder, which is fired as the dialog is accepted.
    tapButton("thunderIcon");
    EXPECT_EQ(Global::data.thunderNum, bought - 1);
    EXPECT_EQ(bulletsOfType(107), 1);
}

TEST_F(HudSkillsTest, NoSkillAfterTheBossDiedOrTheTankWasLost)
{
    struct Case {
        const char* name;
        bool bossDead;
        bool gameOver;
    };
    for (const Case& when : {Case{"boss dead", true, false}, Case{"game over", false, true}}) {
        for (const SkillCase& c : kSkills) {
            // Both ways a tap could act are tried: with stock 0 it would open an offer, with stock
            // 2 it would fire.
            for (const int stock : {0, 2}) {
                SCOPED_TRACE(std::string(when.name) + " " + c.button + " stock " + std::to_string(stock));
                // Both flags are set anew for each case, so the one from the case before does not
                // linger.
                battle->isBossDead = when.bossDead;
                battle->isGameOver = when.gameOver;
                Global::data.*c.stock = stock;
                // Counts every effect played, not just the click, so a skill's own sound would be
                // noticed too.
                const std::size_t sounds = audio.effectsPlayed().size();
                battle->onUseSkillCallBack(hud(c.button), eng::ui::TouchEventType::Ended);
                EXPECT_EQ(Global::data.*c.stock, stock);
                EXPECT_EQ(battle->getSkillOffer(), nullptr);
                EXPECT_EQ(audio.effectsPlayed().size(), sounds);
                EXPECT_FALSE(battle->isScheduled("bullets"));
                EXPECT_FALSE(battle->isScheduled("firerain"));
                EXPECT_TRUE(enabled(c.button));
            }
        }
    }
}

TEST_F(HudSkillsTest, OnlyTheEndOfATouchCounts)
{
    // Had any of these phases counted, a stock would be spent, the game paused or a click played.
    for (const auto phase : {eng::ui::TouchEventType::Began, eng::ui::TouchEventType::Moved,
                             eng::ui::TouchEventType::Canceled}) {
        battle->onUseSkillCallBack(hud("bulletsIcon"), phase);
        battle->onMainMenuCallBack(hud("mainBtn"), phase);
    }
    EXPECT_EQ(Global::data.bulletsNum, 2);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 0);
}

// Wherever the tank drives, a control it is under fades so the tank shows through, and
// comes back once the tank has moved on; the stick still answers touches while faded.
TEST_F(HudSkillsTest, ControlsOverTheTankFadeAndComeBack)
{
    Joystick* stick = battle->getStick();
    Player* tank = battle->getTank();
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(tank, nullptr);
    eng::Node* button = hud("thunderIcon");
    ASSERT_NE(button, nullptr);
    // The lowest skill button, moved down to the ground so the tank can pass under it.
    button->setPosition(button->getParent()->convertToNodeSpace({60.0f, 64.0f}));
    // Read from the stick as it is laid out, so the test follows if the layout moves it.
    const float stickX = testing_support::InputDriver::centreOf(*stick->getBackground()).x;
    struct Case {
        float tankX;
        std::uint8_t stick, button;
    };
    const Case cases[] = {
        {stickX, GameScene::kControlOverTankOpacity, 255},
        {60.0f, Joystick::kOpacity, GameScene::kControlOverTankOpacity},
        {400.0f, Joystick::kOpacity, 255},
    };
    // The cases run in order on one battle, so each also shows the recovery from the one before.
    // At rest the stick goes back to Joystick::kOpacity and not to 255, as it is partly
    // transparent by itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankX);
        tank->setPositionX(c.tankX);
        step();
        EXPECT_EQ(stick->getBackground()->getOpacity(), c.stick);
        EXPECT_EQ(stick->getHandle()->getOpacity(), c.stick);
        EXPECT_EQ(button->getOpacity(), c.button);
    }
}

// The skill column and the combo panel stand in the sky: an aircraft passing under one
// fades it as the tank does, and it comes back once the aircraft is gone.
TEST_F(HudSkillsTest, WidgetsOverThePlayFadeWhileAnAircraftIsUnder)
{
    eng::Node* button = hud("bulletsIcon");
    eng::Node* comb = hud("combBg");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(comb, nullptr);
    eng::Ptr<Enemy> plane = eng::createWithInit<Enemy>();
    ASSERT_NE(plane, nullptr);
    // This borrows a frame the fixture has registered. It measures 4 by 4, so the scale of 10
    // gives the aircraft a body 40 wide to cover a control with.
    plane->sprite = eng::Sprite::createWithSpriteFrameName("player_missile_1.png");
    plane->sprite->setScale(10.0f);
    plane->addChild(plane->sprite);
    plane->setHp(1000.0f);
    plane->setMaxHp(1000.0f);
    battle->addChild(plane, GameScene::kTankZOrder);
    // Being a child of the battle does not put it among the enemies, so it is entered in their
    // list as well.
    BattleState::current().enemy.enemies.push_back(plane);
    // Where the layout puts them: the column at the left, the panel at the right, in the sky.
    const eng::Vec2 column{60.0f, 300.0f};
    const eng::Vec2 panel{700.0f, 240.0f};
    button->setPosition(button->getParent()->convertToNodeSpace(column));
    comb->setPosition(comb->getParent()->convertToNodeSpace(panel));
    struct Case {
        const char* where;
        eng::Vec2 point;
        std::uint8_t button, comb;
    };
    const Case cases[] = {
        {"under the button", column, GameScene::kControlOverTankOpacity, 255},
        {"under the combo panel", panel, 255, GameScene::kControlOverTankOpacity},
        {"in the open", {400.0f, 300.0f}, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Placed right before a single frame, so the aircraft has next to no time to move off the
        // point.
        plane->setPosition(c.point);
        step();
        EXPECT_EQ(button->getOpacity(), c.button);
        EXPECT_EQ(comb->getOpacity(), c.comb);
    }
}

// The cart has nothing behind it, so it is not shown and a tap where it sits does nothing.
TEST_F(HudSkillsTest, CartIsHiddenAndTheMainButtonPauses)
{
    ASSERT_NE(hud("shopBtn"), nullptr);
    EXPECT_FALSE(hud("shopBtn")->isVisible());
    // A tap that reached the button would click or pause; neither happens, while the same tap on
    // the main button below does both.
    tapButton("shopBtn");
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 0);
    EXPECT_FALSE(Global::isGamePause);
    tapButton("mainBtn");
    EXPECT_EQ(soundsPlayed("sounds/button.mp3"), 1);
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_FALSE(battle->getPausedTargets().empty());
}

} // namespace
