#include "app/BattleKeeper.h"

#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"

#include <cstdio>

namespace app {

BattleKeeper::BattleKeeper(const std::string& dataDir, std::function<std::uint64_t()> seeds)
    : _path(dataDir + "/" + BestsBook::kFileName), _shelf(dataDir),
      _tape([this](const Recording& battle, bool setABest) {
          if (std::string error; !_shelf.keep(battle, setABest, error)) {
              tell("cannot keep the replay: " + error);
          }
      }, std::move(seeds))
{
    const BestsBook::Loaded loaded = _book.load(_path);
    if (loaded == BestsBook::Loaded::Damaged || loaded == BestsBook::Loaded::Unreadable) {
        std::fprintf(stderr, "tankgame: the bests cannot be read (%s); playing on with no bests\n",
                     _book.problem().c_str());
    }
    GameScene::setStartHook([this] { _tape.begin(); });
    GameScene::setEndHook([this](const BattleResult& result) { return take(result); });
    LevelScene::setBestsSource([this](int map, int level) { return _book.level(map, level); });
}

BattleKeeper::~BattleKeeper()
{
    GameScene::setStartHook({});
    GameScene::setEndHook({});
    LevelScene::setBestsSource({});
}

void BattleKeeper::attach(RunParts& parts)
{
    parts.seen = [this, seen = std::move(parts.seen)](const TouchInput& touch) {
        _tape.see(touch);
        if (seen) {
            seen(touch);
        }
    };
    parts.input = [this, input = std::move(parts.input)](std::uint64_t step) {
        _tape.stepBegins(step);
        return input ? input(step) : std::vector<TouchInput>();
    };
}

NewBests BattleKeeper::take(const BattleResult& result)
{
    const NewBests beaten = _book.offer(result);
    std::string error;
    if (beaten.any() && !_book.save(_path, error)) {
        tell("cannot keep the bests: " + error);
    }
    _tape.end(result, beaten.any());
    return beaten;
}

// Told once a run; every later battle tries again.
void BattleKeeper::tell(const std::string& what)
{
    if (!_failureTold) {
        _failureTold = true;
        std::fprintf(stderr, "tankgame: %s\n", what.c_str());
    }
}

} // namespace app
