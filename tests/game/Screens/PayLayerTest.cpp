#include "Screens/PayLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Widgets/MaskLayer.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::InputDriver;

constexpr const char* kButtonSound = "sounds/button.mp3";

// A running scene, the generated English assets and item table, a default record and a
// recorder for the sounds. Dialogs are opened the way the screens open them.
class PayLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        AudioHelper::getInstance()->setSoundOn(true);
        languagePath = "en/";
        EquipSystem::loadGameItemData();
        Global::resetData();
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
        audio.clear();
    }

    void TearDown() override
    {
        _scene = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    // A dialog for the item in the scene at z-order 101, reporting into `results`.
    PayLayer* open(int id)
    {
        eng::Ptr<PayLayer> dialog = PayLayer::create(id, [this](PAY result) { results.push_back(result); });
        if (!dialog) {
            ADD_FAILURE() << "no dialog for item " << id;
            return nullptr;
        }
        _scene->addChild(dialog, 101);
        return dialog.get();
    }

    void tapOk(const PayLayer& dialog) { input.tap(InputDriver::centreOf(*dialog.getOkButton())); }
    void tapClose(const PayLayer& dialog) { input.tap(InputDriver::centreOf(*dialog.getCloseButton())); }

    int buttonSounds() const
    {
        const auto played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), kButtonSound));
    }

    eng::Scene& scene() { return *_scene; }

    eng::RecordingAudioEngine audio;
    InputDriver input;
    std::vector<PAY> results;

private:
    eng::Ptr<eng::Scene> _scene;
};

// What the record holds that an offer can change.
struct Owned {
    int gold, fireRain, thunder, bullets, tank2, tank3;
    bool operator==(const Owned&) const = default;
};

Owned owned()
{
    const SaveRecord& d = Global::data;
    return {d.gold, d.fireRainNum, d.thunderNum, d.bulletsNum, static_cast<int>(Global::tankRecord(2)->unlocked),
            static_cast<int>(Global::tankRecord(3)->unlocked)};
}

TEST_F(PayLayerTest, goldCostPerItemAndForIdsOutsideTheTable)
{
    const std::pair<int, int> cases[] = {
        // clang-format off
        {0, 0},     {1, 500},   {2, 400},  {3, 600},   {4, 600},  {5, 0},       {6, 3000},     {7, 15000},
        {8, 25000}, {9, 0},     {-1, 0},   {100, 0},   {101, 0},  {104, 0},     {INT_MIN, 0},  {INT_MAX, 0},
        // clang-format on
    };
    for (const auto& [id, cost] : cases) {
        EXPECT_EQ(PayLayer::goldCost(id), cost) << "item " << id;
    }
}

TEST_F(PayLayerTest, dialogIsLaidOutAroundTheFrame)
{
    PayLayer* dialog = open(PAY_THUNDER);
    ASSERT_NE(dialog, nullptr);
    eng::Sprite* frame = dialog->getFrame();
    EXPECT_EQ(frame->getPosition(), eng::Vec2(400.0f, 240.0f));
    EXPECT_EQ(dialog->getOkButton()->getPosition(), eng::Vec2(400.0f, 120.0f));
    const eng::Size half = frame->getContentSize() * 0.5f;
    EXPECT_EQ(dialog->getCloseButton()->getPosition(),
              eng::Vec2(400.0f + half.width - 10.0f, 240.0f + half.height - 10.0f));
    EXPECT_EQ(dialog->getMenu()->getPosition(), eng::Vec2(0.0f, 0.0f));
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());

    ASSERT_NE(dialog->getItemPicture(), nullptr);
    EXPECT_EQ(dialog->getItemPicture()->getParent(), frame);
    EXPECT_EQ(dialog->getItemPicture()->getPosition(), eng::Vec2(half.width, half.height));
    ASSERT_NE(dialog->getNotEnoughPicture(), nullptr);
    EXPECT_EQ(dialog->getNotEnoughPicture()->getParent(), frame);
    EXPECT_EQ(dialog->getNotEnoughPicture()->getPosition(), eng::Vec2(half.width, half.height));
    EXPECT_FALSE(dialog->getNotEnoughPicture()->isVisible());
    EXPECT_TRUE(eng::MissingResources::names().empty());
}

// Each paid item: one gold short shows the not-enough picture and changes nothing; with
// exactly its cost OK leaves 0 gold, grants the item and reports 1.
TEST_F(PayLayerTest, paidItemsSpendTheirCostOrShowNotEnoughGold)
{
    struct Case {
        int id;
        std::function<void(Owned&)> grant;
    };
    // Item counts from the generated table: 5 charges for each skill pack.
    const Case cases[] = {
        {PAY_FIRE_RAIN, [](Owned& o) { o.fireRain += 5; }},
        {PAY_THUNDER, [](Owned& o) { o.thunder += 5; }},
        {PAY_BULLETS, [](Owned& o) { o.bullets += 5; }},
        {PAY_RELIVE, [](Owned&) {}},
        {PAY_TANK_2, [](Owned& o) { o.tank2 = 1; }},
        {PAY_TANK_3, [](Owned& o) { o.tank3 = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Global::resetData();
        results.clear();
        const int cost = PayLayer::goldCost(c.id);
        Global::data.gold = cost - 1;
        PayLayer* dialog = open(c.id);
        ASSERT_NE(dialog, nullptr);
        const Owned before = owned();

        EXPECT_TRUE(dialog->getFrame()->getTexture()->getPath().ends_with("payUI/bg.png"));
        const eng::Vec2 rest = dialog->getNotEnoughPicture()->getPosition();
        tapOk(*dialog);
        EXPECT_EQ(owned(), before);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(dialog->getNotEnoughPicture()->isVisible());
        EXPECT_FALSE(dialog->getItemPicture()->isVisible());
        // Retitled for the shortfall, and the refusal shows: the picture shakes, then rests.
        EXPECT_TRUE(dialog->getFrame()->getTexture()->getPath().ends_with("payUI/bg_short.png"));
        advance(0.05f);
        EXPECT_NE(dialog->getNotEnoughPicture()->getPosition().x, rest.x);
        advance(0.5f);
        EXPECT_EQ(dialog->getNotEnoughPicture()->getPosition().x, rest.x);

        // A second press retries the spend.
        Global::data.gold = cost;
        Owned expected = before;
        expected.gold = 0;
        c.grant(expected);
        tapOk(*dialog);
        EXPECT_EQ(owned(), expected);
        EXPECT_EQ(results, std::vector<PAY>{PAY_SUCCESS});
        // The dialog waits for its opener to take it away.
        EXPECT_EQ(dialog->getParent(), &scene());
        dialog->removeFromParent();
    }
    EXPECT_EQ(buttonSounds(), 12);
}

TEST_F(PayLayerTest, closeReportsCancelAndGrantsNothing)
{
    Global::data.gold = 100000;
    PayLayer* dialog = open(PAY_TANK_2);
    ASSERT_NE(dialog, nullptr);
    const Owned before = owned();
    tapClose(*dialog);
    EXPECT_EQ(results, std::vector<PAY>{PAY_CANCEL});
    EXPECT_EQ(owned(), before);
    EXPECT_EQ(buttonSounds(), 1);
}

// Gifts and the gift pack are taken even with no gold at all (or a damaged, negative
// balance), and the gifts cannot be closed.
TEST_F(PayLayerTest, freeItemsAreGrantedWithoutSpending)
{
    struct Case {
        int id;
        bool closable;
        std::function<void(Owned&)> grant;
    };
    const Case cases[] = {
        {PAY_GIFT, true,
         [](Owned& o) {
             o.fireRain += 5;
             o.thunder += 5;
             o.bullets += 5;
             o.gold += 30000;
         }},
        {PAY_GOLD_800, false, [](Owned& o) { o.gold += 800; }},
        {PAY_ONE_FIRE_RAIN, false, [](Owned& o) { o.fireRain += 1; }},
        {PAY_ONE_THUNDER, false, [](Owned& o) { o.thunder += 1; }},
        {PAY_ONE_BULLETS, false, [](Owned& o) { o.bullets += 1; }},
    };
    for (const int startGold : {0, -50}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + " with gold " + std::to_string(startGold));
            Global::resetData();
            Global::data.gold = startGold;
            results.clear();
            PayLayer* dialog = open(c.id);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getCloseButton()->isVisible(), c.closable);
            ASSERT_NE(dialog->getItemPicture(), nullptr);
            Owned expected = owned();
            c.grant(expected);

            // A hidden close button takes no tap; the touch reaches nothing.
            tapClose(*dialog);
            if (!c.closable) {
                EXPECT_TRUE(results.empty());
            }
            results.clear();
            tapOk(*dialog);
            EXPECT_EQ(owned(), expected);
            EXPECT_EQ(results, std::vector<PAY>{PAY_SUCCESS});
            EXPECT_FALSE(dialog->getNotEnoughPicture()->isVisible());
            dialog->removeFromParent();
        }
    }
}

// What an offer asks for is set against what the player has: the gold is on every offer
// that costs some, and on no gift.
TEST_F(PayLayerTest, offersThatCostGoldShowThePlayersGold)
{
    // clang-format off
    const std::pair<int, bool> cases[] = {{PAY_FIRE_RAIN, true}, {PAY_RELIVE, true}, {PAY_TANK_3, true},
                                          {PAY_GOLD, true},      {PAY_GIFT, false},  {PAY_GOLD_800, false}};
    // clang-format on
    for (const auto& [id, shown] : cases) {
        SCOPED_TRACE(id);
        Global::resetData();
        Global::data.gold = 1234;
        PayLayer* dialog = open(id);
        ASSERT_NE(dialog, nullptr);
        eng::LabelAtlas* gold = dialog->getGoldLabel();
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->getParent()->isVisible(), shown);
        if (shown) {
            // The gold offer was bought as it opened (3000 asked, too few): the gold as it is now.
            EXPECT_EQ(gold->getString(), std::to_string(Global::data.gold));
        }
        dialog->removeFromParent();
    }
}

// The gold offer is bought while it is prepared: its report comes before the dialog is
// shown, and what is shown is the bare frame with its buttons.
TEST_F(PayLayerTest, goldOfferIsBoughtWhenPrepared)
{
    Global::data.gold = 3000;
    eng::Ptr<PayLayer> dialog = PayLayer::create();
    ASSERT_TRUE(dialog);
    dialog->setPayPoint(PAY_GOLD, [this](PAY result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<PAY>{PAY_SUCCESS});
    EXPECT_EQ(Global::data.gold, 3000); // 3000 spent, the table's 3000 granted
    EXPECT_EQ(dialog->getItemPicture(), nullptr);
    EXPECT_FALSE(dialog->getNotEnoughPicture()->isVisible());
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());

    results.clear();
    Global::data.gold = 2999;
    eng::Ptr<PayLayer> broke = PayLayer::create(PAY_GOLD, [this](PAY result) { results.push_back(result); });
    ASSERT_TRUE(broke);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Global::data.gold, 2999);
    EXPECT_EQ(broke->getItemPicture(), nullptr);
    EXPECT_TRUE(broke->getNotEnoughPicture()->isVisible());
    EXPECT_TRUE(eng::MissingResources::names().empty()); // no picture is asked for item 6
}

TEST_F(PayLayerTest, withoutCallbackOkGrantsAndCloseRemovesTheDialog)
{
    Global::data.gold = 500;
    eng::Ptr<PayLayer> made = PayLayer::create(PAY_FIRE_RAIN, {});
    ASSERT_TRUE(made);
    PayLayer* dialog = made.get();
    scene().addChild(dialog, 101);
    made = nullptr;
    const int fireRain = Global::data.fireRainNum;

    tapOk(*dialog);
    EXPECT_EQ(Global::data.gold, 0);
    EXPECT_EQ(Global::data.fireRainNum, fireRain + 5);
    EXPECT_EQ(dialog->getParent(), &scene());

    tapClose(*dialog); // the scene held the last reference
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    EXPECT_EQ(buttonSounds(), 2);
}

// Ids no screen uses cost nothing, grant nothing and show no picture (recorded missing);
// the report is the economy's plain 1.
TEST_F(PayLayerTest, damagedIdsAreSafe)
{
    for (const int id : {0, -1, 9, 99, 100, 105, 1000000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        Global::resetData();
        Global::data.gold = 1000;
        results.clear();
        eng::MissingResources::clear();
        PayLayer* dialog = open(id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getItemPicture(), nullptr);
        EXPECT_EQ(eng::MissingResources::names(), std::vector<std::string>{"en/ui/payUI/" + std::to_string(id) + ".png"});
        EXPECT_EQ(dialog->getCloseButton()->isVisible(), id < 100);
        const Owned before = owned();
        tapOk(*dialog);
        EXPECT_EQ(owned(), before);
        EXPECT_EQ(results, std::vector<PAY>{PAY_SUCCESS});
        EXPECT_FALSE(dialog->getNotEnoughPicture()->isVisible());
        dialog->removeFromParent();
    }
}

// The screens' way: add at 101, push on the overlay, pop in the callback. The pop frees
// the dialog in the middle of its own button handler.
TEST_F(PayLayerTest, openerPopsTheDialogFromItsCallback)
{
    eng::Ptr<MaskLayer> mask = MaskLayer::create();
    ASSERT_TRUE(mask);
    scene().addChild(mask, 100);
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "ok" : "close");
        Global::data.gold = 400;
        results.clear();
        eng::Ptr<PayLayer> made = PayLayer::create();
        ASSERT_TRUE(made);
        PayLayer* dialog = made.get();
        MaskLayer* overlay = mask.get();
        dialog->setPayPoint(PAY_THUNDER, [this, overlay, dialog](PAY result) {
            results.push_back(result);
            overlay->popView(dialog);
        });
        scene().addChild(dialog, 101);
        mask->pushView(dialog);
        made = nullptr;
        const int sounds = buttonSounds();

        // Touch ended only: a press alone does nothing.
        const eng::Vec2 button = InputDriver::centreOf(ok ? *dialog->getOkButton() : *dialog->getCloseButton());
        input.touchBegan(button);
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(buttonSounds(), sounds);
        input.touchEnded(button);

        EXPECT_EQ(results, std::vector<PAY>{ok ? PAY_SUCCESS : PAY_CANCEL});
        EXPECT_EQ(buttonSounds(), sounds + 1);
        EXPECT_TRUE(mask->getViews().empty());
        EXPECT_EQ(Global::data.gold, ok ? 0 : 400);
        EXPECT_EQ(scene().getChildrenCount(), 1u); // only the overlay is left
    }
}

TEST_F(PayLayerTest, missingFrameOrButtonsGiveNoDialog)
{
    languagePath = "xx/";
    EXPECT_FALSE(PayLayer::create());
    EXPECT_FALSE(PayLayer::create(PAY_THUNDER, [this](PAY result) { results.push_back(result); }));
    EXPECT_TRUE(results.empty());
    const auto& missing = eng::MissingResources::names();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "xx/ui/payUI/bg.png"), missing.end());
}

} // namespace
