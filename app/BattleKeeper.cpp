#include "app/BattleKeeper.h"

#include "Screens/GameScene.h"

#include <cstdio>

namespace app {

BattleKeeper::BattleKeeper(const std::string& dataDir) : _path(dataDir + "/" + BestsBook::kFileName)
{
    const BestsBook::Loaded loaded = _book.load(_path);
    if (loaded == BestsBook::Loaded::Damaged || loaded == BestsBook::Loaded::Unreadable) {
        std::fprintf(stderr, "tankgame: the bests cannot be read (%s); playing on with no bests\n",
                     _book.problem().c_str());
    }
    GameScene::setEndHook([this](const BattleResult& result) { take(result); });
}

BattleKeeper::~BattleKeeper() { GameScene::setEndHook({}); }

NewBests BattleKeeper::take(const BattleResult& result)
{
    const NewBests beaten = _book.offer(result);
    std::string error;
    if (beaten.any() && !_book.save(_path, error) && !_failureTold) {
        // Told once a run; every later best tries again.
        _failureTold = true;
        std::fprintf(stderr, "tankgame: cannot keep the bests: %s\n", error.c_str());
    }
    return beaten;
}

} // namespace app
