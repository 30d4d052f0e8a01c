/*
 * Keeps battles as recording files under fixed names, so the names are the index and no list is
 * stored. keep() turns the battle into text once and writes it as the newest recent file and, when
 * it qualifies, as the level's best; listed() tries each possible name and loads what it finds.
 * The object holds just the folder path, so each call works from what is on disk.
 */
#include "app/ReplayShelf.h"

#include "Systems/RecordFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>

namespace app {

ReplayShelf::ReplayShelf(std::string dataDir) : _folder(std::move(dataDir) + "/" + kFolder) {}

std::string ReplayShelf::recentPath(int n) const { return _folder + "/recent-" + std::to_string(n) + ".json"; }

std::string ReplayShelf::bestPath(int map, int level) const
{
    return _folder + "/" + std::to_string(map) + "-" + std::to_string(level) + "-best.json";
}

std::vector<KeptReplay> ReplayShelf::listed() const
{
    std::vector<KeptReplay> found;
    // A name without a file is skipped quietly. A recording without facts has no result to show,
    // so it is left out too.
    const auto add = [&found](const std::string& path, bool best) {
        std::string error;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            return;
        }
        if (const std::optional<Recording> r = loadRecording(path, error); r && r->facts) {
            found.push_back({path, r->facts->result, r->facts->date, best});
        }
    };
    // Up to 10 recent files and 3 x 6 = 18 bests are loaded on each call. One battle can appear
    // twice, as a recent one and as a best.
    for (int n = 1; n <= kRecentKept; ++n) {
        add(recentPath(n), false);
    }
    for (int map = 1; map <= kMaps; ++map) {
        for (int level = 1; level <= kLevels; ++level) {
            add(bestPath(map, level), true);
        }
    }
    return found;
}

// The first differing field decides: with equal wins and stars, 90 seconds beats 95 because -90 >
// -95, whatever the kills. Equal runs give false, so keepBest() leaves the older file in place.
bool ReplayShelf::better(const BattleResult& a, const BattleResult& b)
{
    // Shorter is better for the time: compare it negated.
    return std::make_tuple(a.won, a.stars(), -a.seconds, a.kills, a.gold, a.hpLeft) >
           std::make_tuple(b.won, b.stars(), -b.seconds, b.kills, b.gold, b.hpLeft);
}

bool ReplayShelf::keep(const Recording& battle, bool setABest, std::string& error) const
{
    // keepBest() dereferences both without a test of its own and relies on this one.
    if (!battle.facts || !battle.battle) {
        error = "a kept replay needs its battle and its facts";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) {
        error = "cannot make '" + _folder + "': " + ec.message();
        return false;
    }
    const std::string text = recordingText(battle);
    // If this fails the best is not tried; if only the best fails, the recent file is already in
    // place.
    if (!keepRecent(text, error)) {
        return false;
    }
    return !setABest || keepBest(battle, text, error);
}

bool ReplayShelf::keepRecent(const std::string& text, std::string& error) const
{
    // After the oldest is dropped the names shift from the high end, 9 to 10, then 8 to 9, down to
    // 1 to 2, so no rename lands on a file that has yet to move. ENOENT is just a gap in a list
    // that is not full.
    std::remove(recentPath(kRecentKept).c_str());
    for (int n = kRecentKept - 1; n >= 1; --n) {
        if (std::rename(recentPath(n).c_str(), recentPath(n + 1).c_str()) != 0 && errno != ENOENT) {
            error = "cannot move '" + recentPath(n) + "': " + std::strerror(errno);
            return false;
        }
    }
    return RecordFile::writeAtomically(recentPath(1), text.data(), text.size(), error);
}

bool ReplayShelf::keepBest(const Recording& battle, const std::string& text, std::string& error) const
{
    const std::string path = bestPath(battle.battle->map, battle.battle->level);
    std::string unreadable;
    // A kept best that cannot be read (damaged, another version's) yields to any best run.
    const std::optional<Recording> kept = loadRecording(path, unreadable);
    // Leaving a better or equal replay in place counts as success.
    if (kept && kept->facts && !better(battle.facts->result, kept->facts->result)) {
        return true;
    }
    return RecordFile::writeAtomically(path, text.data(), text.size(), error);
}

} // namespace app
