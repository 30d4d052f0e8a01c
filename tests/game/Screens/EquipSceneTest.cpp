/*
 * Opens the garage on a prepared record, presses its buttons and checks what changes in the
 * record, the labels, the overlay and the scene stack. SetUp fills Global::data with a known
 * state, a test alters it, and openGarage then builds the screen from it, so the record has to be
 * set before opening. Buttons are reached either through press, which calls the touch handler
 * directly, or through taps that travel the normal input path. The garage shares Global::data and
 * the bullet lists in BattleState with the battle, which is why the tests over a paused battle
 * also check what is left behind.
 */
#include "Screens/EquipScene.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"
#include "Systems/EquipSystem.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"

#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "tests/game/Screens/GameSceneFixture.h"

#include <algorithm>
#include <string>

namespace {

using testing_support::InputDriver;

// The generated garage layout, tank frames and item table; a record past the first-play
// guide with tank 1 owned; the battle's files so that a start can build a real battle.
class EquipSceneTest : public scene_test::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        EquipSystem::loadGameItemData();
        Global::resetData();
        // Step 7 is where the guide ends, so no guide gift opens over the garage; the guide tests
        // set a lower step before opening.
        Global::data.guideStep = 7;
        Global::data.battleGuideShown = 1;
        Global::data.gold = 0;
        for (const char* sheet : {"ui/player/tank.plist", "ui/bullet/bullets.plist"}) {
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(languagePath + sheet);
        }
        writeBattleFiles(1, 1600);
        // The maker captures this fixture and is stored outside it, so TearDown has to clear it
        // before the fixture is destroyed.
        EquipScene::setLevelSceneMaker([this] {
            ++levelScenesMade;
            return eng::Scene::create();
        });
    }

    void TearDown() override
    {
        // An empty maker also restores the default, in which the back button builds a real
        // LevelScene.
        EquipScene::setLevelSceneMaker({});
        GameSceneFixture::TearDown();
    }

    // Runs (or pushes) a new garage; the chance offer is taken off unless asked for.
    EquipScene* openGarage(bool push = false, bool chanceOffer = false)
    {
        // The local pointer owns the new scene until the director and garageScene hold it.
        const eng::Ptr<eng::Scene> scene = EquipScene::createScene();
        if (!scene) {
            ADD_FAILURE() << "no garage";
            return nullptr;
        }
        // Pushing keeps the running scene underneath, as a paused battle needs; otherwise the new
        // garage replaces whatever is running.
        if (push) {
            director().pushScene(scene.get());
        } else if (director().getRunningScene() == nullptr) {
            director().runWithScene(scene.get());
        } else {
            director().replaceScene(scene.get());
        }
        // One frame lets the director carry out the scene change, so the garage is really on
        // screen when the caller gets it.
        step(1);
        // Assigned after the step, so an earlier garage opened by the same test stays owned until
        // the switch is over. Garage pointers from previous calls must not be used after this.
        garageScene = scene;
        auto* garage = dynamic_cast<EquipScene*>(scene->getChildren().front().get());
        // The scheduled offer comes by chance and would cover the buttons in some runs, so tests
        // that don't study it have it removed.
        if (garage != nullptr && !chanceOffer) {
            garage->unschedule("randomOffer");
        }
        // Forgets sounds made while opening, so played() reports just what the test itself causes.
        audio.clear();
        return garage;
    }

    // The touch handler as a touch ending on the named widget would call it.
    static void press(EquipScene& garage, const std::string& name)
    {
        // Skips hit testing, so it also reaches widgets that are hidden, disabled, still sliding
        // or covered by a dialog. A failed ASSERT leaves this helper but not the calling test.
        eng::ui::Widget* widget = garage.getWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        garage.onLevelGameCallBack(widget, eng::ui::TouchEventType::Ended);
    }

    // A missing label gives "?", which fails the comparison instead of dereferencing null.
    static std::string text(const eng::ui::TextBMFont* label) { return label != nullptr ? label->getString() : "?"; }

    // Collects the four rating bars in index order, so they can be compared with a whole row at
    // once.
    static std::array<int, 4> shownStars(const EquipScene& garage)
    {
        std::array<int, 4> stars{};
        for (int i = 0; i < 4; ++i) {
            stars[static_cast<std::size_t>(i)] = garage.getRateBar(i)->getStarRate();
        }
        return stars;
    }

    // Looks for an exact path among the effects recorded since the last audio.clear().
    bool played(const std::string& sound) const
    {
        const auto effects = audio.effectsPlayed();
        return std::find(effects.begin(), effects.end(), sound) != effects.end();
    }

    // Reads the pack's amount from the loaded item table, so expectations follow the table instead
    // of repeating its numbers.
    static int itemNum(const char* id) { return EquipSystem::getItemDataByItemId(id).at("itemNum").asInt(); }

    // Sends a real tap to the button's centre, so unlike a direct onOkCallBack it also proves that
    // the dialog receives touches.
    static void tapOk(const PayLayer& dialog) { InputDriver().tap(InputDriver::centreOf(*dialog.getOkButton())); }

    // Keeps the latest garage alive after the director has let it go, so its pointer can still be
    // used to check observers and the running scene.
    eng::Ptr<eng::Scene> garageScene;
    int levelScenesMade = 0;
};

// ---------------------------------------------------------------- building and browsing

TEST_F(EquipSceneTest, BuildsTheScreenFromTheRecord)
{
    // Four different values, so a label wired to the wrong count would show up.
    Global::data.gold = 1234;
    Global::data.bulletsNum = 4;
    Global::data.fireRainNum = 5;
    Global::data.thunderNum = 6;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(text(garage->getGoldLabel()), "1234");
    EXPECT_EQ(text(garage->getBulletsLabel()), "4");
    EXPECT_EQ(text(garage->getFireRainLabel()), "5");
    EXPECT_EQ(text(garage->getThunderLabel()), "6");
    // 3000 is the price of raising tank 1 from level 1 to 2.
    EXPECT_EQ(text(garage->getCostLabel()), "3000");
    // Order 100 draws the lock and the top panel over the preview tank, which sits at 10.
    EXPECT_EQ(garage->getRoot()->getChildByName("tankLock")->getLocalZOrder(), 100);
    EXPECT_EQ(garage->getRoot()->getChildByName("equipTopBg")->getLocalZOrder(), 100);
    EXPECT_TRUE(garage->getWidget("startBtn")->isVisible());
    EXPECT_TRUE(garage->getWidget("upgradeBtn")->hasTouchEventListener());
    EXPECT_TRUE(garage->getWidget("addThunderBtn")->hasTouchEventListener());

    Player* tank = garage->getPreviewTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(tank->getDisplayMode());
    EXPECT_EQ(tank->getParent(), garage->getRoot());
    EXPECT_EQ(tank->getLocalZOrder(), 10);
    EXPECT_EQ(tank->getPosition(), (eng::Vec2{400.0f, 120.0f}));
    EXPECT_EQ(garage->getRateBar(3)->getParent()->getName(), "equipMiddleLeftBg");
    EXPECT_EQ(garage->getRateBar(3)->getPosition(), (eng::Vec2{40.0f, 76.0f}));
}

TEST_F(EquipSceneTest, PanelsSlideInAndOut)
{
    // A second copy of the layout supplies the resting positions, because the garage has already
    // moved its own panels when openGarage returns.
    const eng::Ptr<eng::Node> layout = eng::ui::LayoutLoader::createNode(languagePath + "ui/csb/equipUI.csb");
    ASSERT_TRUE(layout);
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    const eng::Node* root = garage->getRoot();
    const auto at = [&](const char* name) { return root->getChildByName(name)->getPosition(); };
    const auto rest = [&](const char* name) { return layout->getChildByName(name)->getPosition(); };
    // One frame after opening, the panels are still near their starting points: the top one above
    // its place, the left one more than 150 units outside.
    EXPECT_GT(at("equipTopBg").y, rest("equipTopBg").y);
    EXPECT_LT(at("equipMiddleLeftBg").x, rest("equipMiddleLeftBg").x - 150.0f);
    advance(1.2f);
    for (const char* name : {"equipTopBg", "equipBottomLeftBg", "equipBottomRightBg", "equipMiddleLeftBg", "tankInfoBg"}) {
        EXPECT_NEAR(at(name).x, rest(name).x, 0.01f) << name;
        EXPECT_NEAR(at(name).y, rest(name).y, 0.01f) << name;
    }
    // The exit animation runs its callback once, when the panels are out; the counter would reveal
    // a second call.
    int done = 0;
    garage->endAnim([&] { ++done; });
    advance(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(at("equipTopBg").y, rest("equipTopBg").y + 100.0f, 0.01f);
    EXPECT_NEAR(at("tankInfoBg").x, rest("tankInfoBg").x + 200.0f, 0.01f);
}

TEST_F(EquipSceneTest, BrowsingShowsEachTanksRatingsCostLockAndPreview)
{
    // The tanks array starts at 0 while tank types start at 1, so tanks[1] is tank 2.
    Global::data.tanks[1].level = 2;
    Global::data.tanks[1].unlocked = 1;
    Global::data.tanks[2].level = 1; // locked: previewed at its best
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);

    struct Row {
        int type, level;
        std::array<int, 4> stars;
        const char* cost;
        bool locked;
        int previewLevel;
    };
    // Each row is one press of next, starting from tank 1. The locked tank 3 shows ratings and
    // cost for its own level 1, but its preview uses level 3.
    const Row rows[] = {
        {2, 2, {6, 6, 4, 4}, "20000", false, 2},
        {3, 1, {8, 8, 0, 0}, "25000", true, 3},
        {1, 1, {3, 4, 0, 0}, "3000", false, 1}, // wraps from 3 to 1
    };
    for (const Row& row : rows) {
        // Cleared for each row, so the transform sound must come from this press and not from an
        // earlier one.
        audio.clear();
        press(*garage, "nextBtn");
        SCOPED_TRACE(row.type);
        EXPECT_EQ(Global::data.tankType, row.type);
        EXPECT_EQ(Global::data.tankLevel, row.level);
        EXPECT_EQ(shownStars(*garage), row.stars);
        EXPECT_EQ(text(garage->getCostLabel()), row.cost);
        EXPECT_EQ(garage->getTankLock()->isVisible(), row.locked);
        EXPECT_EQ(garage->getWidget("unlockBtn")->isVisible(), row.locked);
        EXPECT_EQ(garage->getPreviewTank()->getTankType(), row.type);
        EXPECT_EQ(garage->getPreviewTank()->getTankLevel(), row.previewLevel);
        EXPECT_EQ(garage->getTankTitle()->getTextureFile(),
                  "en/ui/equipUI/tank_title_" + std::to_string(row.type) + ".png");
        // Browsing alone already writes the chosen tank to the saved record.
        EXPECT_EQ(savedRecord().tankType, row.type);
        EXPECT_TRUE(played("sounds/transform.mp3"));
    }
    // The loop ended on tank 1, so going back wraps round to 3.
    press(*garage, "lastBtn");
    EXPECT_EQ(Global::data.tankType, 3);
}

TEST_F(EquipSceneTest, ADamagedRecordShowsTankOneWithLevelsInRange)
{
    // Type 9 lies outside 1 to 3 and falls back to tank 1. The level is then taken from that
    // tank's own entry, 7, and limited to 3; the stored -4 is discarded rather than raised to 1.
    Global::data.tankType = 9;
    Global::data.tankLevel = -4;
    Global::data.tanks[0].level = 7;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(Global::data.tankType, 1);
    EXPECT_EQ(Global::data.tankLevel, 3);
    EXPECT_EQ(text(garage->getCostLabel()), GameTexts::kTopLevelCost.en);
    // Types and levels out of range give a cost of 0 and empty ratings, so callers need no check
    // of their own.
    EXPECT_EQ(EquipScene::upgradeCost(0, 1), 0);
    EXPECT_EQ(EquipScene::upgradeCost(2, 4), 0);
    EXPECT_EQ(EquipScene::starRates(4, 1), (std::array<int, 4>{}));
}

TEST_F(EquipSceneTest, ThePreviewTankFiresIntoTheGarage)
{
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    advance(0.5f);
    // Has to be an ASSERT, since the next line calls front(), which is undefined on an empty list.
    ASSERT_FALSE(BattleState::current().bullet.playerbullets.empty());
    // Preview shots go into the same list a battle uses, but hang on the garage's root node.
    EXPECT_EQ(BattleState::current().bullet.playerbullets.front()->getParent(), garage->getRoot());
    // Shots fly and leave: the list does not grow without bound.
    advance(5.0f);
    EXPECT_LT(BattleState::current().bullet.playerbullets.size(), 80u);
    EXPECT_EQ(garage->getPreviewTank()->getPosition(), (eng::Vec2{400.0f, 120.0f}));
}

TEST_F(EquipSceneTest, ButtonsAnswerRealTaps)
{
    // Starting with no bullets makes the label after the purchase equal to the pack's amount.
    Global::data.bulletsNum = 0;
    Global::data.gold = 1000;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    advance(1.2f); // the panels have slid in
    input.tap(InputDriver::centreOf(*garage->getWidget("nextBtn")));
    EXPECT_EQ(Global::data.tankType, 2);

    input.tap(InputDriver::centreOf(*garage->getWidget("addBulletsBtn")));
    PayLayer* offer = garage->getSkillOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPayPoint(), PAY_BULLETS);
    EXPECT_TRUE(played("sounds/button.mp3"));
    // While the offer is open the overlay takes every other touch.
    input.tap(InputDriver::centreOf(*garage->getWidget("nextBtn")));
    EXPECT_EQ(Global::data.tankType, 2);

    tapOk(*offer);
    // The bullet pack takes 600 of the 1000 gold.
    EXPECT_EQ(Global::data.gold, 400);
    EXPECT_EQ(text(garage->getBulletsLabel()), std::to_string(itemNum("3")));
    EXPECT_EQ(text(garage->getGoldLabel()), "400");
    // A purchase also closes the offer, taking it off both the overlay's list and its parent node.
    EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(EquipSceneTest, EachSkillButtonOpensItsOffer)
{
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    const std::pair<const char*, int> buttons[] = {
        {"addBulletsBtn", PAY_BULLETS}, {"addFireRainBtn", PAY_FIRE_RAIN}, {"addThunderBtn", PAY_THUNDER}};
    for (const auto& [name, item] : buttons) {
        press(*garage, name);
        ASSERT_NE(garage->getSkillOffer(), nullptr);
        EXPECT_EQ(garage->getSkillOffer()->getPayPoint(), item) << name;
        // The offer is a child of the garage, while the overlay keeps it in its list of views;
        // closing has to undo both.
        EXPECT_EQ(garage->getSkillOffer()->getParent(), garage);
        EXPECT_EQ(garage->getGuideLayer()->getViews().back().get(), garage->getSkillOffer());
        // Closed before the next round, so the view at the back of the list is always the offer
        // just opened.
        garage->getSkillOffer()->onCloseCallBack(nullptr);
        EXPECT_TRUE(garage->getGuideLayer()->getViews().empty()) << name;
    }
}

// ---------------------------------------------------------------- upgrade

TEST_F(EquipSceneTest, UpgradeSpendsTheCostAndRaisesTheLevel)
{
    // Exactly the price, the smallest amount that must succeed: 3000 - 3000 leaves 0, and the
    // label moves on to the next price, 8000.
    Global::data.gold = 3000;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "upgradeBtn");
    EXPECT_EQ(Global::data.gold, 0);
    EXPECT_EQ(Global::data.tanks[0].level, 2);
    EXPECT_EQ(Global::data.tankLevel, 2);
    EXPECT_EQ(text(garage->getCostLabel()), "8000");
    EXPECT_EQ(text(garage->getGoldLabel()), "0");
    EXPECT_EQ(shownStars(*garage), (std::array<int, 4>{4, 4, 1, 1}));
    EXPECT_EQ(garage->getPreviewTank()->getTankLevel(), 2);
    // Read back from the saved record, so the upgrade must have been stored and not just changed
    // in memory.
    EXPECT_EQ(savedRecord().tanks[0].level, 2);
    EXPECT_EQ(savedRecord().tasks[7].reached, 1) << "the first upgrade is a task";
    EXPECT_TRUE(played("sounds/levelup.mp3"));
    EXPECT_EQ(garage->getGoldOffer(), nullptr);
    // The level-up flash plays above the tank and goes.
    EXPECT_NE(garage->getRoot()->getChildrenCount(), 0u);
    // After half a second no node may remain at order 101, one above the lock and top panel.
    advance(0.5f);
    for (const auto& node : garage->getRoot()->getChildren()) {
        EXPECT_NE(node->getLocalZOrder(), 101);
    }
}

TEST_F(EquipSceneTest, UpgradeWithoutEnoughGoldOpensTheGoldOffer)
{
    // One gold short of the upgrade. It is also one short of the 3000 that the gold pack takes, so
    // the offer stays open without buying and shows the not-enough picture.
    Global::data.gold = 2999;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "upgradeBtn");
    EXPECT_EQ(Global::data.gold, 2999);
    EXPECT_EQ(Global::data.tanks[0].level, 1);
    EXPECT_EQ(Global::data.tasks[7].reached, 0);
    PayLayer* offer = garage->getGoldOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPayPoint(), PAY_GOLD);
    EXPECT_TRUE(offer->getNotEnoughPicture()->isVisible());
    EXPECT_EQ(garage->getGuideLayer()->getViews().back().get(), offer);
    EXPECT_TRUE(played("sounds/button.mp3"));
    EXPECT_FALSE(played("sounds/levelup.mp3"));
    // Closing must empty the overlay, or it would go on taking the touches meant for the garage.
    offer->onCloseCallBack(nullptr);
    EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
}

TEST_F(EquipSceneTest, GoldOfferThatBuysWhilePreparedStillOpensAndCloses)
{
    Global::data.tanks[0].level = 2;
    Global::data.tankLevel = 2;
    // Too little for the 8000 upgrade, yet enough for the gold pack, so the offer buys as soon as
    // it is prepared.
    Global::data.gold = 5000;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "upgradeBtn");
    EXPECT_EQ(Global::data.tanks[0].level, 2);
    // The pack takes 3000 of the 5000, leaving 2000, and adds its own amount. The level stays at 2
    // because the upgrade is not retried with the new gold.
    EXPECT_EQ(Global::data.gold, 2000 + itemNum("6"));
    EXPECT_EQ(text(garage->getGoldLabel()), std::to_string(2000 + itemNum("6")));
    PayLayer* offer = garage->getGoldOffer();
    ASSERT_NE(offer, nullptr);
    // It reported before it was pushed, so it is shown empty; closing it takes it away.
    EXPECT_EQ(offer->getParent(), garage);
    ASSERT_EQ(garage->getGuideLayer()->getViews().size(), 1u);
    offer->onCloseCallBack(nullptr);
    EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(EquipSceneTest, PressingUpgradeWithoutEnoughGoldNeverMakesGold)
{
    // The gold offer buys itself whenever the upgrade is too dear: it may trade gold for
    // gold, never make more of it.
    Global::data.tanks[2].unlocked = 1;
    // From level 2, tank 3's next upgrade costs more than any amount below, so every press leads
    // to the gold offer.
    Global::data.tanks[2].level = 2;
    Global::data.tankType = 3;
    Global::data.tankLevel = 2;
    // The amounts sit on and around multiples of the pack's 3000 price, where one or several
    // trades become possible.
    for (const int gold : {3000, 3001, 5999, 6000, 14999, 29999}) {
        SCOPED_TRACE(gold);
        // Reset for each amount, because the presses of the previous round may have spent some.
        Global::data.gold = gold;
        EquipScene* garage = openGarage();
        ASSERT_NE(garage, nullptr);
        // Repeated presses would add up even a small gain per trade.
        for (int n = 1; n <= 20; ++n) {
            press(*garage, "upgradeBtn");
            // The garage can still return an offer that has been closed, so having a parent is
            // what tells that it is on screen.
            if (PayLayer* offer = garage->getGoldOffer(); offer != nullptr && offer->getParent() != nullptr) {
                offer->onCloseCallBack(nullptr);
            }
            // Compared with the starting amount, so a loss followed by a gain back to that amount
            // is still accepted.
            EXPECT_LE(Global::data.gold, gold) << "press " << n;
        }
        EXPECT_EQ(Global::data.tanks[2].level, 2);
    }
}

TEST_F(EquipSceneTest, TheTopLevelIsNeverBoughtAgain)
{
    Global::data.tanks[0].level = 3;
    Global::data.tankLevel = 3;
    Global::data.gold = 50000;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_FALSE(garage->getWidget("upgradeBtn")->isEnabled());
    EXPECT_FALSE(garage->getWidget("upgradeBtn")->isBright());
    // Grey and saying so, instead of a bright button that costs "0".
    const auto* upgrade = dynamic_cast<eng::ui::Button*>(garage->getWidget("upgradeBtn"));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->getLook(), eng::ui::Button::Look::Disabled);
    EXPECT_FALSE(upgrade->getDisabledPicture().empty());
    EXPECT_EQ(text(garage->getCostLabel()), GameTexts::kTopLevelCost.en);
    // press gets past the disabled state, so this shows that the handler itself refuses the top
    // level.
    press(*garage, "upgradeBtn");
    EXPECT_EQ(Global::data.gold, 50000);
    EXPECT_EQ(Global::data.tanks[0].level, 3);
    EXPECT_FALSE(played("sounds/levelup.mp3"));
    EXPECT_EQ(garage->getGoldOffer(), nullptr);
}

// ---------------------------------------------------------------- locked tanks

TEST_F(EquipSceneTest, ALockedTankOpensItsUnlockOfferInsteadOfLeaving)
{
    struct Row {
        int tank;
        const char* button;
        int item;
    };
    // The last row shows that start behaves like unlock when the tank is locked: it opens the
    // offer and no battle is made.
    for (const Row& row : {Row{2, "unlockBtn", PAY_TANK_2}, Row{3, "unlockBtn", PAY_TANK_3}, Row{3, "startBtn", PAY_TANK_3}}) {
        SCOPED_TRACE(row.button);
        Global::data.tankType = row.tank;
        EquipScene* garage = openGarage();
        ASSERT_NE(garage, nullptr);
        press(*garage, row.button);
        ASSERT_NE(garage->getUnlockOffer(), nullptr);
        EXPECT_EQ(garage->getUnlockOffer()->getPayPoint(), row.item);
        // Waits 30 frames, so that a scene change wrongly begun by the press would have become
        // visible.
        step(30);
        EXPECT_EQ(GameScene::getInstance(), nullptr);
        EXPECT_EQ(director().getRunningScene(), garageScene.get());
    }
}

TEST_F(EquipSceneTest, BuyingTheUnlockOfferUnlocksAndRefreshes)
{
    Global::data.tankType = 2;
    // The exact price of tank 2, so the purchase leaves 0.
    Global::data.gold = 15000;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "unlockBtn");
    PayLayer* offer = garage->getUnlockOffer();
    ASSERT_NE(offer, nullptr);
    offer->onOkCallBack(nullptr);
    EXPECT_EQ(Global::data.tanks[1].unlocked, 1);
    EXPECT_EQ(Global::data.gold, 0);
    EXPECT_FALSE(garage->getWidget("unlockBtn")->isVisible());
    EXPECT_FALSE(garage->getTankLock()->isVisible());
    // While locked the tank was previewed at its best level; once owned, it shows its real level
    // 1.
    EXPECT_EQ(garage->getPreviewTank()->getTankLevel(), 1);
    EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
}

// ---------------------------------------------------------------- leaving

TEST_F(EquipSceneTest, StartFromAFreshStateFadesIntoANewBattle)
{
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "startBtn");
    // The battle exists as soon as the button is pressed, before the fade has had a frame to
    // start.
    GameScene* battle = GameScene::getInstance();
    ASSERT_NE(battle, nullptr);
    step(1);
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(director().getRunningScene()), nullptr);
    // Pressed again during the fade: still one battle.
    press(*garage, "startBtn");
    EXPECT_EQ(GameScene::getInstance(), battle);
    advance(0.5f);
    EXPECT_EQ(director().getRunningScene(), battle->getParent());
    // Shots must now go to the battle's layer; the garage had pointed the shared bullet state at
    // itself.
    EXPECT_EQ(BattleState::current().bullet._bulletLayer.get(), battle);
    EXPECT_EQ(battle->getTank()->getTankType(), 1);
    // The garage was replaced rather than left beneath the battle.
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(EquipSceneTest, BackGoesToLevelSelectWithoutATransition)
{
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "backBtn");
    EXPECT_EQ(levelScenesMade, 1);
    EXPECT_TRUE(played("sounds/button.mp3"));
    step(1);
    EXPECT_NE(director().getRunningScene(), garageScene.get());
    // Leaving clears the bullet layer, so the shared state does not point at a garage that is
    // gone.
    EXPECT_EQ(BattleState::current().bullet._bulletLayer, nullptr);
    EXPECT_EQ(eng::NotificationCenter::getInstance()->hasObserver(garage, kMoneyChangeNotify), false);
}

TEST_F(EquipSceneTest, BackOpensTheRealLevelSelectByDefault)
{
    EquipScene::setLevelSceneMaker({});
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "backBtn");
    step(1);
    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<LevelScene*>(running->getChildren().front().get()), nullptr);
}

TEST_F(EquipSceneTest, OverAPausedBattleTheGarageGoesBackToIt)
{
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    step(2);
    // The shot lands in the enemy list, and its position is noted before the garage opens to
    // detect any movement.
    Bullet* enemyShot = BulletController::spawnBullet(109, {300.0f, 300.0f}, {0.0f, -1.0f});
    ASSERT_NE(enemyShot, nullptr);
    const eng::Vec2 shotPoint = enemyShot->getPosition();
    battle->pauseGame();
    // Tank 2 has to be owned, or the battle would not take it over on the way back.
    Global::data.tanks[1].unlocked = 1;

    EquipScene* garage = openGarage(true);
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->isOverPausedBattle());
    EXPECT_FALSE(garage->getWidget("startBtn")->isVisible());
    advance(1.0f);
    // The battle's shot is neither moved nor cleared by the garage's preview.
    EXPECT_EQ(enemyShot->getPosition(), shotPoint);
    EXPECT_EQ(enemyShot->getParent(), battle);

    press(*garage, "nextBtn");
    press(*garage, "backBtn");
    // Back pops to the battle underneath, so no level scene may be requested.
    EXPECT_EQ(levelScenesMade, 0);
    step(1);
    EXPECT_EQ(director().getRunningScene(), battle->getParent());
    // Returning from the garage does not resume the battle; it stays paused.
    EXPECT_TRUE(Global::isGamePause);
    EXPECT_EQ(battle->getTank()->getTankType(), 2);
    ASSERT_EQ(BattleState::current().bullet.emenysbullets.size(), 1u);
    EXPECT_EQ(BattleState::current().bullet.emenysbullets.front().get(), enemyShot);
    // Preview shots must be gone: the list is either empty or holds shots that belong to the
    // battle.
    EXPECT_TRUE(BattleState::current().bullet.playerbullets.empty() ||
                BattleState::current().bullet.playerbullets.front()->getParent() == battle);
    EXPECT_EQ(BattleState::current().bullet._bulletLayer.get(), battle);
}

TEST_F(EquipSceneTest, StartOverAPausedBattlePopsBackAfterTheExitAnimation)
{
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    step(2);
    battle->pauseGame();
    EquipScene* garage = openGarage(true);
    ASSERT_NE(garage, nullptr);
    // The start button is hidden over a paused battle, but press still reaches its handler.
    press(*garage, "startBtn");
    step(1);
    // Unlike back, start plays the exit animation first, so the garage is still running after one
    // frame.
    EXPECT_EQ(director().getRunningScene(), garageScene.get());
    advance(0.6f);
    EXPECT_EQ(director().getRunningScene(), battle->getParent());
    EXPECT_EQ(GameScene::getInstance(), battle);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(EquipSceneTest, BackOverAPausedBattlePutsBackTheTankItWasUsing)
{
    GameScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    step(2);
    battle->pauseGame();
    EquipScene* garage = openGarage(true);
    ASSERT_NE(garage, nullptr);
    press(*garage, "lastBtn"); // tank 3, locked
    press(*garage, "backBtn");
    step(1);
    EXPECT_EQ(director().getRunningScene(), battle->getParent());
    // Tank 3 was only looked at while locked, so the choice returns to tank 1, which the battle is
    // using.
    EXPECT_EQ(Global::data.tankType, 1);
    EXPECT_EQ(battle->getTank()->getTankType(), 1);
}

TEST_F(EquipSceneTest, APauseFlagWithNothingUnderneathNeverPopsTheLastScene)
{
    // The flag claims a paused battle, but the garage is the only scene. It must check the stack
    // as well, since popping the last scene would end the director.
    Global::isGamePause = true;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    press(*garage, "backBtn");
    EXPECT_EQ(levelScenesMade, 1);
    EXPECT_FALSE(director().isEnding());
}

// ---------------------------------------------------------------- notifications

TEST_F(EquipSceneTest, LabelsFollowTheNotificationsWhileOnScreen)
{
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    // Writing to the record leaves the labels as they are; the notification makes them read it
    // again, and the money one also saves.
    Global::data.gold = 777;
    Global::data.thunderNum = 9;
    eng::NotificationCenter::getInstance()->postNotification(kMoneyChangeNotify);
    EXPECT_EQ(text(garage->getGoldLabel()), "777");
    EXPECT_EQ(text(garage->getThunderLabel()), "9");
    EXPECT_EQ(savedRecord().gold, 777);

    Global::data.fireRainNum = 11;
    Global::data.tanks[0].level = 2;
    eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify);
    EXPECT_EQ(text(garage->getFireRainLabel()), "11");
    // 8000 is the price at level 2, so this notification refreshes the cost as well as the counts.
    EXPECT_EQ(text(garage->getCostLabel()), "8000");

    director().replaceScene(eng::Scene::create().get());
    step(1);
    // The garage is still owned by the fixture here, so the observer must be removed on leaving
    // the screen, not on destruction.
    EXPECT_FALSE(eng::NotificationCenter::getInstance()->hasObserver(garage, kUpdateDataNotify));
}

// ---------------------------------------------------------------- first-play guide

TEST_F(EquipSceneTest, TheGoldGiftOpensOnTheGuideSteps)
{
    struct Row {
        int step, maxLevel, gold;
        bool gift;
    };
    // On step 4 the gift waits for 2200 gold, because 2200 plus the 800 given makes 3000, the
    // price of tank 1's first upgrade. 2199 is one short and brings nothing.
    const Row rows[] = {
        {1, 1, 0, true},
        {2, 1, 5000, false},
        {3, 2, 0, true},
        {4, 1, 2199, false},
        {4, 1, 2200, true},
        {7, 1, 9000, false},
    };
    for (const Row& row : rows) {
        // Packs step and gold into one number for the failure message: step 4 with 2199 gold reads
        // 42199.
        SCOPED_TRACE(row.step * 10000 + row.gold);
        Global::data.guideStep = row.step;
        Global::data.maxLevel = row.maxLevel;
        Global::data.gold = row.gold;
        EquipScene* garage = openGarage();
        ASSERT_NE(garage, nullptr);
        // An ASSERT, because the checks below dereference the offer.
        ASSERT_EQ(garage->getGuideOffer() != nullptr, row.gift);
        if (row.gift) {
            EXPECT_EQ(garage->getGuideOffer()->getPayPoint(), PAY_GOLD_800);
            // Unlike the skill offers, the guide's gift is a child of the overlay itself.
            EXPECT_EQ(garage->getGuideOffer()->getParent(), garage->getGuideLayer());
            EXPECT_FALSE(garage->getGuideOffer()->getCloseButton()->isVisible());
        }
    }
}

TEST_F(EquipSceneTest, GuideStepsAdvanceAndSave)
{
    Global::data.guideStep = 1;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->getGuideOffer(), nullptr);
    garage->getGuideOffer()->onOkCallBack(nullptr);
    EXPECT_EQ(Global::data.gold, 800);
    EXPECT_EQ(Global::data.guideStep, 2);
    EXPECT_EQ(savedRecord().guideStep, 2);
    EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
    // Taking the gift at step 1 does not start the upgrade guide; that follows the gift at step 4.
    EXPECT_FALSE(garage->getGuideLayer()->isUpgradeGuideActive());
}

TEST_F(EquipSceneTest, StepFourLeadsThroughTheUpgradeGuideToTheGiftPack)
{
    Global::data.guideStep = 4;
    // Above the 2200 that step 4 asks for, so the gift opens at once.
    Global::data.gold = 2500;
    EquipScene* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->getGuideOffer(), nullptr);
    tapOk(*garage->getGuideOffer());
    EXPECT_EQ(Global::data.guideStep, 5);
    EXPECT_EQ(savedRecord().guideStep, 5);
    MaskLayer* overlay = garage->getGuideLayer();
    ASSERT_TRUE(overlay->isUpgradeGuideActive());

    // A tap away from the highlighted place must not advance the guide; the tap at (100, 50) does.
    input.tap({300.0f, 300.0f});
    EXPECT_EQ(Global::data.guideStep, 5);
    input.tap({100.0f, 50.0f});
    EXPECT_EQ(Global::data.guideStep, 6);
    EXPECT_EQ(savedRecord().guideStep, 6);
    // The gift pack comes with a delay, so it is still absent right after the tap and present 1.1
    // seconds later.
    EXPECT_EQ(garage->getGiftOffer(), nullptr);

    advance(1.1f);
    PayLayer* gift = garage->getGiftOffer();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getPayPoint(), PAY_GIFT);
    // Noted beforehand, because the pack adds to the bullets already owned.
    const int bullets = Global::data.bulletsNum;
    tapOk(*gift);
    EXPECT_EQ(Global::data.guideStep, 7);
    EXPECT_EQ(savedRecord().guideStep, 7);
    EXPECT_EQ(Global::data.bulletsNum, bullets + itemNum("5"));
    EXPECT_TRUE(overlay->getViews().empty());
}

TEST_F(EquipSceneTest, PastTheGuideASkillOfferComesNowAndThen)
{
    int offers = 0;
    for (int visit = 0; visit < 12; ++visit) {
        // Passing true as the second argument keeps the scheduled offer that openGarage normally
        // removes.
        EquipScene* garage = openGarage(false, true);
        ASSERT_NE(garage, nullptr);
        EXPECT_EQ(garage->getRandomOffer(), nullptr);
        advance(0.6f);
        if (PayLayer* offer = garage->getRandomOffer()) {
            ++offers;
            // The range check relies on the skill pay points being numbered from PAY_FIRE_RAIN up
            // to PAY_BULLETS.
            EXPECT_GE(offer->getPayPoint(), PAY_FIRE_RAIN);
            EXPECT_LE(offer->getPayPoint(), PAY_BULLETS);
            offer->onCloseCallBack(nullptr);
            EXPECT_TRUE(garage->getGuideLayer()->getViews().empty());
        }
    }
    // Chance decides each visit, so the test fixes no exact count: of 12 visits, at least one and
    // at most 11 may bring an offer.
    EXPECT_GT(offers, 0);
    EXPECT_LT(offers, 12);
}

} // namespace
