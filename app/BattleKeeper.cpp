/*
 * Ties the battle screens to the book of bests and to the replay tape. The constructor loads the
 * book and sets the screens' hooks: a battle's start begins the tape, and its end goes through
 * take(), which updates and saves the book and then ends the tape. attach() wraps the run's
 * callbacks so that the tape follows touches and steps, and each step also checks whether the
 * game-complete card can be shown.
 */
#include "app/BattleKeeper.h"

#include "Controller/Battle.h"
#include "Screens/GameCompleteLayer.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

#include <cstdio>

namespace app {

// The tape's callback uses _shelf, which is declared before _tape and so is built before it and
// destroyed after it.
BattleKeeper::BattleKeeper(const std::string& dataDir, std::function<std::uint64_t()> seeds)
    : _path(dataDir + "/" + BestsBook::kFileName), _shelf(dataDir),
      _tape([this](const Recording& battle, bool setABest) {
          if (std::string error; !_shelf.keep(battle, setABest, error)) {
              tell("cannot keep the replay: " + error);
          }
      },
            std::move(seeds))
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
    // The hooks hold `this`; left in place, they would call a keeper that is gone.
    GameScene::setStartHook({});
    GameScene::setEndHook({});
    LevelScene::setBestsSource({});
}

// Call this once the run's own callbacks are set: they are moved into the wrappers, and one
// assigned later would replace the tape's.
void BattleKeeper::attach(RunParts& parts)
{
    parts.seen = [this, seen = std::move(parts.seen)](const TouchInput& touch) {
        // The tape goes first, so a touch is recorded, and its frame is the current one, before
        // anything it sets off.
        _tape.see(touch);
        if (seen) {
            seen(touch);
        }
    };
    parts.input = [this, input = std::move(parts.input)](std::uint64_t step) {
        // This also closes a battle that ended on an earlier step, so its end hash is taken before
        // the card or new input can change the state.
        _tape.stepBegins(step);
        showCompleteCardWhenDue();
        return input ? input(step) : std::vector<TouchInput>();
    };
}

NewBests BattleKeeper::take(const BattleResult& result)
{
    // The book knows whether the last level was ever won; the frontier cannot tell.
    const bool completedNow = result.won && !_book.completed();
    _book.tally(result);
    const NewBests beaten = _book.offer(result);
    // A card already due stays due if another battle ends before it was shown.
    _completeCardDue = _completeCardDue || (completedNow && _book.completed());
    std::string error;
    if (!_book.save(_path, error)) {
        tell("cannot keep the bests: " + error);
    }
    // Runs even when the save failed: the replay does not depend on the book's file.
    _tape.end(result, beaten.any());
    return beaten;
}

// Once the battle has given way to a screen that has settled, the card comes over it.
void BattleKeeper::showCompleteCardWhenDue()
{
    if (!_completeCardDue || Battle::running().hasScene()) {
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr || dynamic_cast<eng::TransitionFade*>(scene) != nullptr || !scene->isRunning()) {
        return;
    }
    _completeCardDue = false;
    GameCompleteLayer::showOver(*scene, _book.career());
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
