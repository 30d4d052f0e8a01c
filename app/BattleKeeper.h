#pragma once

#include "app/BattleTape.h"
#include "app/MainLoop.h"
#include "app/ReplayShelf.h"
#include "Systems/BestsBook.h"

#include <string>

namespace app {

// What a run played in a window keeps of each battle: its bests in the data folder's
// records.json and its replay among the kept ones. Headless runs, replays and tests keep
// nothing, so they never write there.
class BattleKeeper {
public:
    // Reads the book (a damaged one is set aside and said once) and listens for the starts
    // and ends of battles until it goes.
    // Each battle's seed comes from `seeds` (the clock by default).
    explicit BattleKeeper(const std::string& dataDir, std::function<std::uint64_t()> seeds = {});
    ~BattleKeeper();
    BattleKeeper(const BattleKeeper&) = delete;
    BattleKeeper& operator=(const BattleKeeper&) = delete;

    // Watches the run's input and steps for the battles' tapes.
    void attach(RunParts& parts);
    // Takes a battle's end; what it beat. The book, with the battle in its career, is saved.
    // The first win of the last level brings the game-complete card once the next screen
    // is up.
    NewBests take(const BattleResult& result);
    // The run is over: a battle that ended is kept.
    void close() { _tape.close(); }

    const BestsBook& book() const { return _book; }

private:
    void tell(const std::string& what);
    void showCompleteCardWhenDue();

    std::string _path;
    BestsBook _book;
    ReplayShelf _shelf;
    BattleTape _tape;
    bool _failureTold = false;
    bool _completeCardDue = false;
};

} // namespace app
