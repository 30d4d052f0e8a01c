/*
 * Checks how gold and items are spent and granted through PaySystem and GameSystem, down to the
 * save file, the toasts and the order of notifications. SetUp loads a small item table from a
 * temporary folder and resets the record, so the expected numbers follow from known starting
 * values. Toasts sent to the host and posts to the notification center are gathered in two lists
 * that the tests compare as a whole.
 */
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/EquipSystem.h"
#include "Systems/GameSystem.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"
#include "Systems/PaySystem.h"

#include "engine/app/HostCalls.h"
#include "engine/base/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/events/NotificationCenter.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Maps an item id to the amount granted and the name shown in its toast. Ids 4 and 8 have no
// entry.
constexpr const char* kTable = R"(<plist version="1.0"><dict>
  <key>1</key><dict><key>itemNum</key><integer>5</integer><key>name</key><string>Fire Rain</string></dict>
  <key>2</key><dict><key>itemNum</key><integer>4</integer><key>name</key><string>Thunder</string></dict>
  <key>3</key><dict><key>itemNum</key><integer>3</integer><key>name</key><string>Bullets</string></dict>
  <key>5</key><dict><key>itemNum</key><integer>10</integer><key>name</key><string>Gift</string></dict>
  <key>6</key><dict><key>itemNum</key><integer>20000</integer><key>name</key><string>Gold</string></dict>
  <key>7</key><dict><key>itemNum</key><integer>1</integer><key>name</key><string>Tank 2</string></dict>
</dict></plist>)";

class EconomyTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        languagePath = "en/";
        // The file and its search path must both exist before loadGameItemData() looks for the
        // table.
        writeTempFile("en/datas/fee.plist", kTable);
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        EquipSystem::loadGameItemData();
        Global::resetData();
        eng::HostCalls::getInstance()->registerMethod(
            JniUtility::kActivityClass, "showToast", "(Ljava/lang/String;)V",
            [this](const eng::HostCalls::Args& args) {
                toasts.push_back(std::get<std::string>(args.at(0)));
                return eng::HostCalls::Result{};
            });
        // One observer listens to all three names and each lambda stores its own, so posts keeps
        // the order in which they arrived.
        for (const char* name : {kMoneyChangeNotify, kMoneyNotEnoughNotify, kUpdateDataNotify}) {
            eng::NotificationCenter::getInstance()->addObserver(
                &_observer, [this, name](eng::Ref*) { posts.emplace_back(name); }, name);
        }
    }
    void TearDown() override
    {
        // These lambdas and the toast handler capture this fixture, so both are removed before it
        // is destroyed.
        eng::NotificationCenter::getInstance()->removeAllObservers(&_observer);
        eng::HostCalls::getInstance()->unregisterAll();
        GameSystem::destroyInstance();
        AudioHelper::destroyInstance();
        EngineFixture::TearDown();
    }

    // Reads the gold from the disk, so it can differ from Global::data.gold when a change was not
    // saved.
    int savedGold() const
    {
        SaveRecord r{};
        std::FILE* f = std::fopen((writableDir() / "configure.dat").c_str(), "rb");
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            EXPECT_EQ(std::fread(&r, 1, sizeof(r), f), sizeof(r));
            std::fclose(f);
        }
        return r.gold;
    }

    std::vector<std::string> toasts;
    std::vector<std::string> posts;

private:
    eng::Node _observer;
};

TEST_F(EconomyTest, spendingExactlyTheBalanceSucceedsOneMoreFails)
{
    Global::data.gold = 100;
    // One more than the balance is refused and leaves the gold as it was; the exact balance is
    // accepted and leaves 0.
    EXPECT_FALSE(PaySystem::useGold(101));
    EXPECT_EQ(Global::data.gold, 100);
    EXPECT_TRUE(PaySystem::useGold(100));
    EXPECT_EQ(Global::data.gold, 0);
    EXPECT_EQ(posts, (std::vector<std::string>{kMoneyNotEnoughNotify, kMoneyChangeNotify}));
}

TEST_F(EconomyTest, gameSystemSavesOnlyWhenTheSpendSucceeds)
{
    Global::data.gold = 50;
    EXPECT_FALSE(GameSystem::getInstance()->useGold(60, true));
    // The file still holds the starting 500 although memory says 50, so a refused spend writes
    // nothing.
    EXPECT_EQ(savedGold(), 500);
    EXPECT_TRUE(GameSystem::getInstance()->useGold(20, true));
    // 50 - 20 = 30, in memory and on disk.
    EXPECT_EQ(savedGold(), 30);
    // With false the 5 gold stay in memory: 35 there, 30 in the file.
    GameSystem::getInstance()->getGold(5, false);
    EXPECT_EQ(Global::data.gold, 35);
    EXPECT_EQ(savedGold(), 30);
}

// The English toast for an item, as the game's text table words it.
std::string gotToast(const std::string& item)
{
    std::string text(GameTexts::kGotToast.en);
    return text.replace(text.find("%s"), 2, item);
}

TEST_F(EconomyTest, itemGrants)
{
    struct Case {
        const char* id;
        int fireRain, thunder, bullets, gold;
        std::vector<std::string> toasts;
    };
    // A fresh record has 2 of each item and 500 gold, so "1" gives 2 + 5 = 7 fire rains, and the
    // gift "5" adds 10 of each item and 30000 gold. Ids 101 to 104 add 800 gold or a single item
    // without a toast. Ids without a grant leave all the numbers alone.
    const Case cases[] = {
        {"1", 7, 2, 2, 500, {gotToast("Fire Rain")}},
        {"2", 2, 6, 2, 500, {gotToast("Thunder")}},
        {"3", 2, 2, 5, 500, {gotToast("Bullets")}},
        {"5", 12, 12, 12, 30500, {gotToast("Gift")}},
        {"6", 2, 2, 2, 20500, {gotToast("Gold")}},
        {"101", 2, 2, 2, 1300, {}},
        {"102", 3, 2, 2, 500, {}},
        {"103", 2, 3, 2, 500, {}},
        {"104", 2, 2, 3, 500, {}},
        {"4", 2, 2, 2, 500, {}},
        {"8", 2, 2, 2, 500, {}}, // table-backed but missing from this table: no grant
        {"abc", 2, 2, 2, 500, {}},
    };
    for (const Case& c : cases) {
        Global::resetData();
        toasts.clear();
        // The result is true even for an id that grants nothing, so it does not tell whether
        // something was given.
        EXPECT_TRUE(PaySystem::getItem(c.id));
        EXPECT_EQ(Global::data.fireRainNum, c.fireRain) << c.id;
        EXPECT_EQ(Global::data.thunderNum, c.thunder) << c.id;
        EXPECT_EQ(Global::data.bulletsNum, c.bullets) << c.id;
        EXPECT_EQ(Global::data.gold, c.gold) << c.id;
        EXPECT_EQ(toasts, c.toasts) << c.id;
        EXPECT_EQ(savedGold(), c.gold) << c.id;
    }
}

// The gift changes gold and items and posts for both, gold first; "101" changes gold alone and
// posts once.
TEST_F(EconomyTest, giftPostsMoneyChangeBeforeUpdateData)
{
    PaySystem::getItem("5");
    EXPECT_EQ(posts, (std::vector<std::string>{kMoneyChangeNotify, kUpdateDataNotify}));
    posts.clear();
    PaySystem::getItem("101");
    EXPECT_EQ(posts, (std::vector<std::string>{kMoneyChangeNotify}));
}

// The second grant finds the tank unlocked, leaves the flag at 1 and still shows a toast.
TEST_F(EconomyTest, unlockingAnOwnedTankStillToastsAndToastLanguageFollowsThePrefix)
{
    PaySystem::getItem("7");
    PaySystem::getItem("7");
    EXPECT_EQ(Global::data.tanks[1].unlocked, 1);
    EXPECT_EQ(toasts.size(), 2u);
    languagePath = "zh/";
    toasts.clear();
    PaySystem::getItem("7");
    // The wording follows the prefix at the time of the grant, while the item's name stays as
    // loaded from the table.
    EXPECT_EQ(toasts, (std::vector<std::string>{"获得:Tank 2"}));
}

TEST_F(EconomyTest, bonusCallsTheCallbackWithSuccessAndToleratesNone)
{
    std::vector<PAY> results;
    EXPECT_TRUE(PaySystem::bonus("104", false, [&](PAY r) { results.push_back(r); }));
    EXPECT_EQ(results, (std::vector<PAY>{PAY_SUCCESS}));
    EXPECT_TRUE(PaySystem::bonus("104", true, nullptr));
    // Both calls grant one, with or without a callback: 2 + 1 + 1 = 4.
    EXPECT_EQ(Global::data.bulletsNum, 4);
}

} // namespace

namespace {

TEST_F(EconomyTest, amountsNeverWrapRound)
{
    Global::data.gold = 2147483000;
    PaySystem::bonusGold(1000);
    // 2147483000 + 1000 is beyond the largest int, so the balance stops at 2147483647; a further 5
    // leaves it there.
    EXPECT_EQ(Global::data.gold, 2147483647);
    GameSystem::getInstance()->getGold(5, false);
    EXPECT_EQ(Global::data.gold, 2147483647);
    // Taking 1000 from this balance would pass the lower int limit. The spend is refused instead
    // and the balance is kept.
    Global::data.gold = -2147483000;
    EXPECT_FALSE(GameSystem::getInstance()->useGold(1000, false));
    EXPECT_EQ(Global::data.gold, -2147483000);
    // Item counts stop at the same upper limit as gold.
    Global::data.bulletsNum = 2147483647;
    PaySystem::getItem("104");
    EXPECT_EQ(Global::data.bulletsNum, 2147483647);
}

} // namespace
