#pragma once

#include "app/PilotInput.h"
#include "app/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace app {

// Records each battle of a run as it is played, in the rows of --record, so that a fresh
// run replays it: the battle starts from a seed of its own and the saved record as it stood,
// and its frames count from its first step. Its end hash is taken once the step it ended on
// is over, before any later input.
class BattleTape {
public:
    // Gets each finished battle and whether it set a best.
    using Keep = std::function<void(const Recording&, bool setABest)>;

    // Each battle's seed comes from `seeds`; the clock by default.
    explicit BattleTape(Keep keep, std::function<std::uint64_t()> seeds = {});

    // As a battle is made: it draws from a fresh seed from here on.
    void begin();
    // Every input the game gets, before it is handed on.
    void see(const TouchInput& touch);
    // Before each game step.
    void stepBegins(std::uint64_t step);
    // The battle's end is known (on the step or input now running).
    void end(const BattleResult& result, bool setABest);
    // The run is over: a battle that ended is kept.
    void close();

private:
    void advanceTo(std::uint64_t step);

    Keep _keep;
    std::function<std::uint64_t()> _seeds;
    std::optional<Recording> _tape;
    std::uint64_t _firstStep = 0;
    std::optional<std::uint64_t> _current; // the step running or the last input's
    std::optional<std::uint64_t> _endStep;
    bool _setABest = false;
};

} // namespace app
