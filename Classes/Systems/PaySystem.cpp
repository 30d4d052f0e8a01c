/*
 * Moves gold, diamonds and items in and out of `Global::data` and tells listening screens by
 * broadcast. An item grant turns the id text into a number, goes either through the item table or
 * through fixed amounts, counts towards the tasks and ends with a save. The gold and diamond calls
 * change a balance and post, but do not themselves ask for a save.
 */
#include "Systems/PaySystem.h"

#include "Systems/EquipSystem.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"
#include "Systems/TaskCounter.h"

#include "engine/events/NotificationCenter.h"

#include <cstdio>
#include <cstdlib>

namespace {

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

void showGrantToast(const eng::ValueMap& entry)
{
    const std::string format(languagePath == "en/" ? GameTexts::kGotToast.en : GameTexts::kGotToast.zh);
    const auto name = entry.find("name");
    const std::string itemName = name == entry.end() ? std::string() : name->second.asString();
    char text[512];
    // A long item name is cut: at most 511 bytes are kept, plus the terminator.
    std::snprintf(text, sizeof(text), format.c_str(), itemName.c_str());
    JniUtility::showToast(text);
}

int itemNum(const eng::ValueMap& entry)
{
    const auto it = entry.find("itemNum");
    return it == entry.end() ? 0 : it->second.asInt();
}

void unlockTank(int tankId)
{
    // A null record means there is no such tank, and nothing is unlocked.
    if (TankRecord* tank = Global::tankRecord(tankId)) {
        tank->unlocked = 1;
    }
}

// Grants a table-backed item; false when the table has no entry for it.
bool grantFromTable(int id)
{
    const eng::ValueMap entry = EquipSystem::getItemDataByItemId(std::to_string(id));
    if (entry.empty()) {
        return false;
    }
    SaveRecord& d = Global::data;
    const int n = itemNum(entry);
    switch (id) {
    case PAY_FIRE_RAIN: Global::addClamped(d.fireRainNum, n); break;
    case PAY_THUNDER: Global::addClamped(d.thunderNum, n); break;
    case PAY_BULLETS: Global::addClamped(d.bulletsNum, n); break;
    case PAY_GIFT:
        // With an itemNum of 5 the gift gives 5 of each item; its 30000 gold is fixed here and
        // does not come from the table.
        Global::addClamped(d.fireRainNum, n);
        Global::addClamped(d.thunderNum, n);
        Global::addClamped(d.bulletsNum, n);
        PaySystem::bonusGold(30000);
        post(kUpdateDataNotify);
        break;
    case PAY_GOLD: PaySystem::bonusGold(n); break;
    case PAY_TANK_2: unlockTank(2); break;
    case PAY_TANK_3: unlockTank(3); break;
    default: return false;
    }
    showGrantToast(entry);
    return true;
}

// An id listed here also needs its case in grantFromTable, whose default grants nothing.
bool isTableBacked(int id)
{
    switch (id) {
    case PAY_FIRE_RAIN:
    case PAY_THUNDER:
    case PAY_BULLETS:
    case PAY_GIFT:
    case PAY_GOLD:
    case PAY_TANK_2:
    case PAY_TANK_3: return true;
    default: return false;
    }
}

void grantFixed(int id)
{
    SaveRecord& d = Global::data;
    switch (id) {
    case PAY_GOLD_800: PaySystem::bonusGold(800); break;
    case PAY_ONE_FIRE_RAIN: Global::addClamped(d.fireRainNum, 1); break;
    case PAY_ONE_THUNDER: Global::addClamped(d.thunderNum, 1); break;
    case PAY_ONE_BULLETS: Global::addClamped(d.bulletsNum, 1); break;
    default: break;
    }
}

} // namespace

bool PaySystem::spend(int& balance, int amount)
{
    // An exact balance is enough: 800 pays 800. A refusal leaves the balance as it was.
    if (balance < amount) {
        post(kMoneyNotEnoughNotify);
        return false;
    }
    // Widened before the sign changes, since negating the lowest int would overflow.
    Global::addClamped(balance, -static_cast<std::int64_t>(amount));
    post(kMoneyChangeNotify);
    return true;
}

bool PaySystem::add(int& balance, int amount)
{
    Global::addClamped(balance, amount);
    post(kMoneyChangeNotify);
    return true;
}

bool PaySystem::useGold(int amount) { return spend(Global::data.gold, amount); }

bool PaySystem::bonusGold(int amount) { return add(Global::data.gold, amount); }

bool PaySystem::useDiamond(int amount) { return spend(Global::data.diamond, amount); }

bool PaySystem::bonusDiamond(int amount) { return add(Global::data.diamond, amount); }

bool PaySystem::getItem(const std::string& itemId)
{
    // Text that does not start with a number gives 0, which matches no item id.
    const int id = std::atoi(itemId.c_str());
    if (isTableBacked(id)) {
        grantFromTable(id);
    } else {
        grantFixed(id);
    }
    // Must follow the grant, because the task check reads the tanks' unlocked flags. The save
    // after it also stores task steps that did not reach a target.
    TaskCounter::itemGranted(id);
    Global::saveCurrentData();
    return true;
}

bool PaySystem::bonus(const std::string& itemId, bool, const Callback& callback)
{
    getItem(itemId);
    // Calling an empty std::function would throw, hence the test. The callback runs after the save
    // has been tried.
    if (callback) {
        callback(PAY_SUCCESS);
    }
    return true;
}
