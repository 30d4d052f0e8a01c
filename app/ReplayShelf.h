#pragma once

#include "app/ReplayFile.h"
#include "Screens/ReplaysScene.h"

#include <string>
#include <vector>

namespace app {

// The battle replays kept in the data folder's "replays": the last ten battles as
// recent-1.json (the newest) to recent-10.json, and for each level the replay of its best
// run as <map>-<level>-best.json.
class ReplayShelf {
public:
    static constexpr int kRecentKept = 10;
    static constexpr const char* kFolder = "replays";
    static constexpr int kMaps = 3;
    static constexpr int kLevels = 6;

    explicit ReplayShelf(std::string dataDir);

    // Keeps a battle that carries its facts: first among the recent ones (the oldest
    // dropped), and as its level's best when it set a best and beats the kept best replay.
    bool keep(const Recording& battle, bool setABest, std::string& error) const;

    // Every kept replay that can be played, the recent ones newest first, then the bests by
    // map and level; those that cannot be read (damaged, another version's) are left out.
    std::vector<KeptReplay> listed() const;

    std::string recentPath(int n) const;
    std::string bestPath(int map, int level) const;

    // Whether run `a` is better than run `b`: a win, then more stars, a shorter time, more
    // kills, more gold, more hit points left.
    static bool better(const BattleResult& a, const BattleResult& b);

private:
    bool keepRecent(const std::string& text, std::string& error) const;
    bool keepBest(const Recording& battle, const std::string& text, std::string& error) const;

    std::string _folder;
};

} // namespace app
