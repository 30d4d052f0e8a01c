#include "app/BattleTape.h"

#include "app/GameReport.h"
#include "app/RunReport.h"
#include "app/Version.h"
#include "Controller/BattleState.h"
#include "Controller/PlayRules.h"
#include "Systems/Global.h"
#include "engine/app/Application.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"

#include <chrono>
#include <ctime>

namespace app {

namespace {

std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

BattleTape::BattleTape(Keep keep, std::function<std::uint64_t()> seeds)
    : _keep(std::move(keep)), _seeds(seeds ? std::move(seeds) : [] {
          return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
      })
{
}

void BattleTape::begin()
{
    // One still open is a battle left before its end: nothing to keep.
    _tape.reset();
    BattleState::current().forgetEarlierBattles();
    Recording tape;
    tape.seed = _seeds();
    eng::Random::seed(tape.seed);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&Global::data);
    tape.savedRecord.assign(bytes, bytes + sizeof(SaveRecord));
    tape.battle = BattleChoice{Global::data.curMap, Global::data.curLevel};
    tape.difficulty = PlayRules::difficulty();
    tape.language = eng::Application::getInstance()->getCurrentLanguage();
    tape.facts = ReplayFacts{};
    // A battle made while a screen runs comes in through the garage's fade, and starts on
    // the step after the one that made it; one made at start-up starts on the first.
    tape.facts->fadedIn = eng::Director::getInstance()->getRunningScene() != nullptr;
    _firstStep = tape.facts->fadedIn && _current ? *_current + 1 : 0;
    _tape = std::move(tape);
    _endStep.reset();
}

void BattleTape::advanceTo(std::uint64_t step)
{
    if (_tape && _endStep && step > *_endStep) {
        close();
    }
    _current = _current ? std::max(*_current, step) : step;
}

void BattleTape::see(const TouchInput& touch)
{
    advanceTo(touch.frame);
    if (_tape && !_endStep && touch.frame >= _firstStep) {
        TouchInput shifted = touch;
        shifted.frame -= _firstStep;
        _tape->events.push_back(shifted);
    }
}

void BattleTape::stepBegins(std::uint64_t step) { advanceTo(step); }

void BattleTape::end(const BattleResult& result, bool setABest)
{
    if (!_tape || _endStep) {
        return;
    }
    _endStep = _current.value_or(0);
    _setABest = setABest;
    _tape->facts->result = result;
}

void BattleTape::close()
{
    if (!_tape || !_endStep) {
        _tape.reset();
        return;
    }
    Recording tape = std::move(*_tape);
    _tape.reset();
    if (*_endStep < _firstStep) {
        return; // a battle over before it ran a step has nothing to watch
    }
    tape.frames = *_endStep + 1 - _firstStep;
    const GameReport game;
    tape.endHash = endStateHash(buildReport(RunSummary{}, &game));
    tape.facts->gameVersion = std::string(programVersion());
    tape.facts->date = utcNow();
    _keep(tape, _setABest);
}

} // namespace app
