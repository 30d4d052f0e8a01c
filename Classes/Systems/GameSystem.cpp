/*
 * Changes the gold in Global::data and tells listeners by notification. The instance holds no
 * balance of its own, and the notification goes out last, so listeners read the new amount.
 */
#include "Systems/GameSystem.h"

#include "Systems/Global.h"
#include "Systems/Notifications.h"

#include "engine/events/NotificationCenter.h"

namespace {

GameSystem* s_instance = nullptr;

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

} // namespace

GameSystem* GameSystem::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new GameSystem();
    }
    return s_instance;
}

void GameSystem::destroyInstance()
{
    if (s_instance != nullptr) {
        // Runs only if an instance was ever made; otherwise nothing is saved here.
        s_instance->save();
        delete s_instance;
        s_instance = nullptr;
    }
}

int GameSystem::load() { return Global::initLoadData(); }

void GameSystem::save() { Global::saveCurrentData(); }

void GameSystem::getGold(int amount, bool saveNow)
{
    Global::addClamped(Global::data.gold, amount);
    if (saveNow) {
        save();
    }
    post(kMoneyChangeNotify);
}

bool GameSystem::useGold(int amount, bool saveNow)
{
    // Computed in 64 bits so the subtraction cannot overflow. With 500 gold, spending 500 leaves 0
    // and passes; 501 gives -1 and is refused.
    if (static_cast<std::int64_t>(Global::data.gold) - amount < 0) {
        post(kMoneyNotEnoughNotify);
        return false;
    }
    Global::addClamped(Global::data.gold, -static_cast<std::int64_t>(amount));
    if (saveNow) {
        save();
    }
    post(kMoneyChangeNotify);
    return true;
}
