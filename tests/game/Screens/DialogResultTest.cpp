/*
 * Checks what follows the end of a battle, from the lost tank or the win up to the scene the
 * player lands in. A loss pauses the battle and offers a relive; paying continues the same battle,
 * and refusing brings the game over dialog. A win leaves the battle running and shows its own
 * dialog about three seconds later, whose buttons lead to the garage, the level select or, on the
 * first clear of a map that has another after it, the award screen. startOn() chooses the level,
 * and the tests then advance time in steps that fit these delays.
 */
#include "tests/game/Screens/DialogTestFixture.h"
#include "Controller/BattleState.h"

#include "Screens/AwardScene.h"
#include "Screens/EquipScene.h"
#include "Screens/LevelScene.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

namespace {

using scene_test::DialogTestFixture;

class DialogResultTest : public DialogTestFixture {
protected:
    // The chosen level and the files for its map have to be in place before start(), which builds
    // the battle from them.
    GameScene* startOn(int map, int level)
    {
        Global::data.curMap = map;
        Global::data.curLevel = level;
        writeBattleFiles(map, 4800);
        return start();
    }

    float hpBar() const
    {
        const auto* bar = dynamic_cast<eng::ui::LoadingBar*>(hud("playerHp"));
        // A missing bar gives -1, which no real percentage equals, so it can't pass for an empty
        // one.
        return bar != nullptr ? bar->getPercent() : -1.0f;
    }
};

// Needs no fixture, because the formatting is a static function of the seconds alone.
TEST(DialogPlayTime, WholeMinutesAndSecondsOfTruncatedSeconds)
{
    struct Case {
        float seconds;
        const char* shown;
    };
    // 125.7 is cut to 125 seconds, which is 2 minutes and 5. 59.9 does not round up to 1:00, an
    // hour stays in minutes as 60:00, and a negative time shows as 0:00.
    constexpr Case kCases[] = {{125.7f, "2:05"}, {59.9f, "0:59"}, {0.0f, "0:00"}, {3600.0f, "60:00"}, {-3.0f, "0:00"}};
    for (const Case& c : kCases) {
        EXPECT_EQ(GameScene::formatPlayTime(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(DialogResultTest, ALostTankBringsTheReliveOfferOverThePausedBattle)
{
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    loseTank(*battle);
    PayLayer* offer = battle->getReliveOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPayPoint(), PAY_RELIVE);
    // The top bar shows no gold in a boss fight, so the offer says what the player has.
    ASSERT_NE(offer->getGoldLabel(), nullptr);
    EXPECT_TRUE(offer->getGoldLabel()->getParent()->isVisible());
    EXPECT_EQ(offer->getGoldLabel()->getString(), std::to_string(Global::data.gold));
    EXPECT_EQ(topView(*battle), offer);
    EXPECT_EQ(offer->getParent(), battle);
    EXPECT_TRUE(Global::isGamePause);
    // Read once the offer is up, to show that the frames after it do not move the battle on.
    const float playTime = battle->getPlayTime();
    step(10);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);
    // Still one offer: the paused battle does not ask again.
    EXPECT_EQ(battle->getGuideLayer()->getViews().size(), 1u);
}

TEST_F(DialogResultTest, PayingForTheReliveRevivesTheTankWhereTheBattleStopped)
{
    // The relive costs 600, so 400 must be left.
    Global::data.gold = 1000;
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    // Lets the map scroll first, so that the position compared later differs from that of a fresh
    // battle.
    advance(1.0f);
    loseTank(*battle);
    const float mapX = battle->getTiledMap()->getPositionX();
    // Holds the offer, because paying removes it from the battle and the test still asks for its
    // parent afterwards.
    eng::Ptr<PayLayer> offer(battle->getReliveOffer());
    ASSERT_NE(offer, nullptr);

    tapOk(*offer);
    EXPECT_EQ(Global::data.gold, 400);
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_EQ(battle->getReliveOffer(), nullptr);
    EXPECT_FALSE(battle->isGameOver);
    EXPECT_FALSE(Global::isGamePause);
    Player* tank = battle->getTank();
    EXPECT_TRUE(tank->alive());
    EXPECT_FLOAT_EQ(tank->getHp(), tank->getMaxHp());
    // Read before time runs on, while the protection still has its full length.
    EXPECT_FLOAT_EQ(tank->getProtectTime(), 5.0f);
    // The tank is revived on the spot; a battle begun again would have put the map back.
    EXPECT_FLOAT_EQ(battle->getTiledMap()->getPositionX(), mapX);

    advance(0.6f);
    EXPECT_FLOAT_EQ(hpBar(), 100.0f);
    // The map scrolls towards smaller x, so a lower value means that the battle moves again.
    EXPECT_LT(battle->getTiledMap()->getPositionX(), mapX);
    EXPECT_EQ(battle->getGameOverDialog(), nullptr);
    EXPECT_TRUE(battle->getGuideLayer()->getViews().empty());
}

TEST_F(DialogResultTest, TooLittleGoldKeepsTheOfferOpen)
{
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    loseTank(*battle);
    PayLayer* offer = battle->getReliveOffer();
    ASSERT_NE(offer, nullptr);
    tapOk(*offer);
    // The gold is left as the fixture set it. 120 is less than the price of 600, so nothing may be
    // taken.
    EXPECT_EQ(Global::data.gold, 120);
    EXPECT_EQ(topView(*battle), offer);
    // Still lost: neither revived nor passed on to the game over dialog until the player pays or
    // closes the offer.
    EXPECT_TRUE(battle->isGameOver);
    EXPECT_EQ(battle->getGameOverDialog(), nullptr);
}

TEST_F(DialogResultTest, RefusingTheReliveShowsTheGameOverDialogWithTheFigures)
{
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    battle->addGold(35);
    // Each call counts as one kill, which gives the 4 expected on the label.
    for (int i = 0; i < 4; ++i) {
        battle->checkIsComb();
    }
    advance(2.0f);
    loseTank(*battle);
    const float playTime = battle->getPlayTime();
    PayLayer* offer = battle->getReliveOffer();
    ASSERT_NE(offer, nullptr);

    tapClose(*offer);
    EXPECT_EQ(battle->getReliveOffer(), nullptr);
    eng::Node* dialog = battle->getGameOverDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(topView(*battle), dialog);
    // A single view means that the dialog took the place of the offer and was not laid over it.
    EXPECT_EQ(battle->getGuideLayer()->getViews().size(), 1u);
    EXPECT_EQ(text(dialog, "timeLabel"), GameScene::formatPlayTime(playTime));
    // The coins count up from 0 once the dialog appears and have reached 35 when read again 1.1
    // seconds later.
    EXPECT_EQ(text(dialog, "coinLabel"), "0");

    advance(1.1f);
    EXPECT_FLOAT_EQ(dialog->getChildByName("game_over_bg")->getScale(), 1.0f);
    EXPECT_EQ(text(dialog, "coinLabel"), "35");
    EXPECT_EQ(text(dialog, "killLabel"), "4");
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_FLOAT_EQ(battle->getPlayTime(), playTime);
    // A lost battle writes nothing.
    EXPECT_EQ(savedRecord().curLevel, 0);
}

TEST_F(DialogResultTest, RetryAfterALossEmptiesTheBattleAndFadesToTheGarageOnTheSameLevel)
{
    // Puts the furthest level reached on the one being played, so that 2-4 is open to the player.
    Global::data.maxMap = 2;
    Global::data.maxLevel = 4;
    GameScene* battle = startOn(2, 4);
    ASSERT_NE(battle, nullptr);
    // Fills the bullet list, so that the check for empty controllers has something to detect.
    battle->useSkillBullets();
    advance(0.3f);
    ASSERT_FALSE(BattleState::current().bullet.playerbullets.empty());
    loseTank(*battle);
    tapClose(*battle->getReliveOffer());
    eng::Node* dialog = battle->getGameOverDialog();
    advance(0.6f);

    tapIn(dialog, "retryBtn");
    EXPECT_EQ(garage.calls, 1);
    // The recording garage notes the state at the moment it is asked for, so this proves that the
    // battle was cleared before the garage was made.
    EXPECT_TRUE(garage.battleForgotten);
    EXPECT_TRUE(garage.controllersEmpty);
    EXPECT_EQ(garage.map, 2);
    // A loss keeps the level at 4, whereas the win test that follows expects the garage to open on
    // 5.
    EXPECT_EQ(garage.level, 4);
    EXPECT_FALSE(Global::isGamePause);
    step(1);
    EXPECT_EQ(fadingTo(), garageScene.get());
    // The way out is taken once, however often the fading dialog is touched.
    battle->onGameOverCallBack(dialog->findDescendantByName("homeBtn"), eng::ui::TouchEventType::Ended);
    advance(1.6f);
    EXPECT_EQ(director().getRunningScene(), garageScene.get());
    EXPECT_EQ(garage.calls, 1);
}

TEST_F(DialogResultTest, TheWinDialogFollowsTheWinStepWithTheBattleStillRunning)
{
    Global::data.maxMap = 2;
    Global::data.maxLevel = 4;
    GameScene* battle = startOn(2, 4);
    ASSERT_NE(battle, nullptr);
    battle->addGold(60);
    battle->checkIsComb();
    battle->checkIsComb();
    advance(1.0f);

    battle->gameOver(true);
    // The dialog is absent at 2.9 seconds and present at 3.1, which fixes its delay between the
    // two.
    advance(2.9f);
    EXPECT_EQ(battle->getWinDialog(), nullptr);
    advance(0.2f);
    eng::Node* dialog = battle->getWinDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), battle);
    EXPECT_EQ(topView(*battle), dialog);
    // The win is already saved when the dialog appears, so progress does not depend on a button
    // being tapped.
    EXPECT_EQ(savedRecord().curLevel, 5);
    EXPECT_FALSE(Global::isGamePause);
    // The label is compared with the time at which the dialog came up; since the battle runs on,
    // reading the time later could give another figure.
    const float playTime = battle->getPlayTime();
    EXPECT_EQ(text(dialog, "timeLabel"), GameScene::formatPlayTime(playTime));

    advance(1.1f);
    EXPECT_GT(battle->getPlayTime(), playTime);
    EXPECT_EQ(battle->getGuideLayer()->getOpacity(), MaskLayer::kMaskOpacity);
    EXPECT_EQ(text(dialog, "coinLabel"), "60");
    EXPECT_EQ(text(dialog, "killLabel"), "2");
    // The three figures are expected to have touch listeners as well as the two buttons.
    for (const char* name : {"retryBtn", "homeBtn", "coinLabel", "timeLabel", "killLabel"}) {
        const auto* child = dynamic_cast<eng::ui::Widget*>(dialog->getChildByName("game_over_bg")->getChildByName(name));
        ASSERT_NE(child, nullptr) << name;
        EXPECT_TRUE(child->hasTouchEventListener()) << name;
    }

    tapIn(dialog, "retryBtn");
    EXPECT_EQ(garage.calls, 1);
    EXPECT_TRUE(garage.battleForgotten);
    EXPECT_TRUE(garage.controllersEmpty);
    EXPECT_EQ(garage.map, 2);
    // The win has moved the record on from level 4, so retrying leads to the next level.
    EXPECT_EQ(garage.level, 5);
    step(1);
    EXPECT_EQ(fadingTo(), garageScene.get());
}

TEST_F(DialogResultTest, NewBestMarksOnlyTheFiguresThatBeatTheOldBests)
{
    // The old bests: more gold and kills than this battle makes, in far more time.
    BestsBook book;
    // clang-format off
    book.offer(BattleResult{.map = 1, .level = 2, .won = true, .seconds = 9999.0f, .kills = 500, .gold = 99999,
                            .hpLeft = 1.0f, .maxHp = 100.0f});
    // clang-format on
    GameScene::setEndHook([&book](const BattleResult& r) { return book.offer(r); });
    // The hook installed above passes the result of this battle to the book, and its answer
    // decides which figures are marked.
    GameScene* battle = startOn(1, 2);
    ASSERT_NE(battle, nullptr);
    battle->addGold(60);
    advance(1.0f);
    battle->gameOver(true);
    // Past the delay of about 3 seconds, so the dialog is up.
    advance(3.5f);
    // The hook refers to the local book, so it is removed as soon as the result has been handled.
    GameScene::setEndHook({});
    eng::Node* dialog = battle->getWinDialog();
    ASSERT_NE(dialog, nullptr);
    eng::Node* panel = dialog->getChildByName("game_over_bg");
    // A mark is found under the name of its label with "NewBest" added.
    const auto* mark = dynamic_cast<eng::LabelBMFont*>(panel->getChildByName("timeLabelNewBest"));
    ASSERT_NE(mark, nullptr) << "the time beat the old one";
    EXPECT_EQ(mark->getString(), GameTexts::kNewBest.en);
    // The mark must not stick out past the right edge of the label it belongs to.
    EXPECT_LT(mark->getBoundingBox().getMaxX(), panel->getChildByName("timeLabel")->getBoundingBox().getMaxX());
    EXPECT_GT(mark->getBoundingBox().getMinX(), 0.0f) << "inside the panel";
    // 60 gold does not beat 99999, nor do the kills beat 500. Only the time wins, as fewer seconds
    // are better than 9999.
    EXPECT_EQ(panel->getChildByName("coinLabelNewBest"), nullptr);
    EXPECT_EQ(panel->getChildByName("killLabelNewBest"), nullptr);
    // Offering a weaker result must leave the old best in the book.
    EXPECT_EQ(book.level(1, 2)->of(BestFigure::Gold)->value, 99999.0);
}

TEST_F(DialogResultTest, ATankLostAfterTheBossDiedStillWinsTheLevel)
{
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    // From the boss's death the level counts as won, so neither of the two tank losses below may
    // bring up the offer or pause the battle.
    battle->bossDead();
    loseTank(*battle);
    battle->gameOver(true);
    advance(1.0f);
    loseTank(*battle);
    EXPECT_EQ(battle->getReliveOffer(), nullptr);
    EXPECT_FALSE(Global::isGamePause);
    // Together with the second above, this passes the 3 seconds after which the win dialog
    // appears.
    advance(2.1f);
    EXPECT_NE(battle->getWinDialog(), nullptr);
    EXPECT_EQ(savedRecord().curLevel, 2);
    EXPECT_EQ(battle->getGameOverDialog(), nullptr);
}

TEST_F(DialogResultTest, HomeFromTheWinDialogFadesToTheLevelSelect)
{
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    battle->gameOver(true);
    // Covers the delay of about 3 seconds and the growth of the dialog, so its buttons can be
    // tapped.
    advance(3.7f);
    eng::Node* dialog = battle->getWinDialog();
    ASSERT_NE(dialog, nullptr);

    tapIn(dialog, "homeBtn");
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    // The old scene is still the running one until the next frame, so the emptied battle can be
    // inspected here.
    EXPECT_EQ(battle->getTank(), nullptr);
    step(1);
    eng::Scene* next = fadingTo();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LevelScene*>(next->getChildren().front().get()), nullptr);
    // What was left of the battle fades out without its controllers.
    advance(1.1f);
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DialogResultTest, RetryOpensTheRealGarageByDefault)
{
    // Null replaces the recording garage with the game's own screen.
    GameScene::setGarageScene(nullptr);
    GameScene* battle = startOn(1, 1);
    ASSERT_NE(battle, nullptr);
    battle->gameOver(true);
    advance(3.7f);
    eng::Node* dialog = battle->getWinDialog();
    ASSERT_NE(dialog, nullptr);
    tapIn(dialog, "retryBtn");
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    step(1);
    eng::Scene* next = fadingTo();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    auto* equip = dynamic_cast<EquipScene*>(next->getChildren().front().get());
    ASSERT_NE(equip, nullptr);
    // No battle waits under this garage, unlike the one opened from the pause dialog.
    EXPECT_FALSE(equip->isOverPausedBattle());
    advance(1.6f);
    EXPECT_EQ(director().getRunningScene(), next);
}

// The award screen comes once per map: on the win that moves the saved frontier past it.
TEST_F(DialogResultTest, TheFirstClearOfAMapLeadsToTheAwardScreenFromEitherButton)
{
    // The frontier is the furthest map and level reached before the battle; `map` and `level` are
    // the ones played.
    struct Case {
        const char* name;
        int frontierMap, frontierLevel, map, level;
        const char* button;
        bool award;
    };
    // Winning 1-6 with the frontier at 1-6 opens map 2 and gives the award. With the frontier at
    // 2-3 the same win moves nothing, and winning 1-5 only moves it within map 1.
    const Case cases[] = {
        {"first clear of map 1, home", 1, 6, 1, 6, "homeBtn", true},
        {"first clear of map 2, retry", 2, 6, 2, 6, "retryBtn", true},
        {"map 1 cleared again", 2, 3, 1, 6, "homeBtn", false},
        {"the frontier's level 5", 1, 5, 1, 5, "homeBtn", false},
        // The last map has no map after it: its clears offer no award.
        {"the last map", 3, 6, 3, 6, "retryBtn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::data.maxMap = c.frontierMap;
        Global::data.maxLevel = c.frontierLevel;
        GameScene* battle = startOn(c.map, c.level);
        ASSERT_NE(battle, nullptr);
        battle->gameOver(true);
        advance(3.7f);
        eng::Node* dialog = battle->getWinDialog();
        ASSERT_NE(dialog, nullptr);
        // Asked before the tap, while the battle is still in place.
        EXPECT_EQ(battle->isAwardDue(), c.award);

        tapIn(dialog, c.button);
        step(1);
        eng::Scene* next = fadingTo();
        ASSERT_NE(next, nullptr);
        // The scene may have no children, as with a plain garage scene, so that is tested before
        // front() is used.
        const bool award =
            !next->getChildren().empty() && dynamic_cast<AwardScene*>(next->getChildren().front().get()) != nullptr;
        EXPECT_EQ(award, c.award);
        // Lets the fade finish, so the next case starts its battle from a settled scene.
        advance(1.6f);
    }
}

TEST_F(DialogResultTest, TheAwardAfterAFirstClearPaysOneCardOnceThenGoesToTheGarage)
{
    eng::Ptr<eng::Scene> awardGarage;
    // Stores the scene it hands out, to be compared with the running one at the end. It refers to
    // a local and is therefore cleared on the last line.
    AwardScene::setGarageSceneMaker([&awardGarage] {
        awardGarage = eng::Scene::create();
        return awardGarage;
    });
    Global::data.maxMap = 1;
    Global::data.maxLevel = 6;
    Global::data.gold = 100;
    GameScene* battle = startOn(1, 6);
    ASSERT_NE(battle, nullptr);
    battle->gameOver(true);
    advance(3.7f);
    // The new frontier is on disk before a button is touched.
    EXPECT_EQ(savedRecord().maxMap, 2);
    EXPECT_EQ(savedRecord().tasks[18].reached, 1) << "the first map cleared is a task";
    tapIn(battle->getWinDialog(), "homeBtn");
    // Waits for the fade and then for the cards to grow to full size, so the taps land on them.
    advance(1.1f + AwardScene::kGrowDuration);

    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    auto* award = dynamic_cast<AwardScene*>(running->getChildren().front().get());
    ASSERT_NE(award, nullptr);
    // Read after the win, so that only the card's pay can account for the difference.
    const int gold = Global::data.gold;
    // The first tap takes card 1. A different card and the same card again must both pay nothing.
    tapIn(award, "awardCover1");
    tapIn(award, "awardCover2");
    tapIn(award, "awardCover1");
    EXPECT_EQ(Global::data.gold, gold + award->cardGold(1));
    // The award is saved with the tap and does not wait for the screen to be closed.
    EXPECT_EQ(savedRecord().gold, Global::data.gold);

    tapIn(award, "closeBtn");
    // The extra tenth of a second carries the clock past the end of the fade.
    advance(AwardScene::kFadeDuration + 0.1f);
    EXPECT_EQ(director().getRunningScene(), awardGarage.get());
    AwardScene::setGarageSceneMaker({});
}

} // namespace
