#pragma once

#include "Entities/GameEntity.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// Which members of a list a circle could touch, from a uniform grid over the play area
// filled once per collision pass. A candidate is any member whose box overlaps the
// probe's box (a hair wider, for rounding), so every touching member is among them; they
// come in descending list order, the order the all-pairs walk visits them in.
//
// A member up to an aircraft's size sits in the cell of its centre only, so a probe looks
// at the cells within its own radius plus the largest such member's; the few wider members
// (bosses, the big skills) are kept apart and tested by every probe.
//
// A grid is not worth its cells (clearing and summing them) for a few members and a few
// probes: probes test every member, last to first, until the tests made would have paid
// for the grid, which is filled then. Both ways give the same candidates in the same order.
class BroadPhase {
public:
    static constexpr std::size_t kDirectTests = 1024; // about what filling the cells costs
    static constexpr float kCellSize = 24.0f;
    static constexpr float kWideReach = 48.0f; // wider members are kept apart
    static constexpr float kMinX = -200.0f;
    static constexpr float kMinY = -200.0f;
    static constexpr int kColumns = 51; // to x = 1024
    static constexpr int kRows = 38;    // to y = 712; members outside go to the edge cells

    // Members for which `keep` is false are never candidates: the ones a probe would pass
    // over whatever it touched.
    template <typename T, typename Keep>
    void build(const std::vector<eng::Ptr<T>>& list, Keep&& keep)
    {
        _members.clear();
        for (const eng::Ptr<T>& member : list) {
            _members.push_back(member && keep(*member) ? member.get() : nullptr);
        }
        fill();
    }
    template <typename T>
    void build(const std::vector<eng::Ptr<T>>& list)
    {
        build(list, [](const T&) { return true; });
    }

    // True when `list` no longer matches what was built, less what was removed.
    template <typename T>
    bool stale(const std::vector<eng::Ptr<T>>& list) const
    {
        return list.size() != _live;
    }

    // Calls `fn(index)` with each candidate's index into the list as built, highest first,
    // without removed members, until `fn` returns false.
    template <typename Fn>
    void forEachCandidate(const GameEntity& probe, Fn&& fn)
    {
        gather(probe);
        if (_gridFilled) {
            std::sort(_scratch.begin(), _scratch.end(), std::greater<>());
        }
        for (const int index : _scratch) {
            if (!fn(index)) {
                return;
            }
        }
    }
    GameEntity* at(int index) const { return _members[static_cast<std::size_t>(index)]; }
    // The member left the list: it is no longer a candidate.
    void remove(int index);
    // The member's slot was emptied in place (the list kept its length): no longer a candidate.
    void vacate(int index);

private:
    // What the candidates test reads, stored in cell order so that a probe's walk reads
    // one run of memory per row of cells. `reach` is max(radius, 0), a hair wider (rounding).
    struct Member {
        float x, y, reach;
        int index;
    };
    static int cellOf(float x, float y);
    // The candidates into _scratch: highest first when tested directly, else in no order.
    void gather(const GameEntity& probe);
    void gatherFromCells(float x, float y, float reach);
    void fill();
    void fillGrid();
    void take(const Member& m, float x, float y, float reach);

    std::vector<GameEntity*> _members; // null entries are never candidates
    std::vector<unsigned char> _removed;
    std::size_t _live = 0;
    std::vector<Member> _kept;    // every member that can be a candidate, in list order
    std::size_t _directTests = 0; // members tested directly since the build
    bool _gridFilled = false;
    float _cellReach = 0.0f;     // the largest reach among the members kept in cells (a hair wider)
    std::vector<int> _cellStart; // kColumns * kRows + 1 offsets into _cellMembers
    std::vector<Member> _cellMembers;
    std::vector<Member> _wide;        // members wider than kWideReach, ascending
    std::vector<Member> _inListOrder; // the cells' members before their counting sort
    std::vector<int> _scratch;
};
