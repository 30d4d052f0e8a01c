#pragma once

#include "Systems/BestsBook.h"

#include <string>

namespace app {

// What a run played in a window keeps of each battle: its bests in the data folder's
// records.json. Headless runs, replays and tests keep nothing, so they never write there.
class BattleKeeper {
public:
    // Reads the book (a damaged one is set aside and said once) and listens for the ends
    // of battles until it goes.
    explicit BattleKeeper(const std::string& dataDir);
    ~BattleKeeper();
    BattleKeeper(const BattleKeeper&) = delete;
    BattleKeeper& operator=(const BattleKeeper&) = delete;

    // Takes a battle's end; what it beat. The book is saved when it beat anything.
    NewBests take(const BattleResult& result);

    const BestsBook& book() const { return _book; }

private:
    std::string _path;
    BestsBook _book;
    bool _failureTold = false;
};

} // namespace app
