#pragma once

#include "Entities/GameEntity.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Which members of a list a circle could touch, from a uniform grid over the play area
// filled once per collision pass. A candidate is any member whose box overlaps the
// probe's box (a hair wider, for rounding), so every touching member is among them; they
// come in descending list order, the order the all-pairs walk visits them in.
class BroadPhase {
public:
    // About a large aircraft's radius: a shot covers a cell or four, an aircraft a few more.
    static constexpr float kCellSize = 32.0f;
    static constexpr float kMinX = -200.0f;
    static constexpr float kMinY = -200.0f;
    static constexpr int kColumns = 38; // to x = 1016
    static constexpr int kRows = 28;    // to y = 696; members outside go to the edge cells

    template <typename T>
    void build(const std::vector<eng::Ptr<T>>& list)
    {
        _members.clear();
        for (const eng::Ptr<T>& member : list) {
            _members.push_back(member.get());
        }
        fill();
    }

    // True when `list` no longer matches what was built, less what was removed.
    template <typename T>
    bool stale(const std::vector<eng::Ptr<T>>& list) const
    {
        return list.size() != _live;
    }

    // Calls `fn(index)` with each candidate's index into the list as built, highest first,
    // without removed members, until `fn` returns false. Lazily, so a probe that stops at
    // its first hit does not pay for the rest of a crowd.
    template <typename Fn>
    void forEachCandidate(const GameEntity& probe, Fn&& fn)
    {
        const Probe p = startWalk(probe);
        for (int index = nextCandidate(p); index >= 0; index = nextCandidate(p)) {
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
    struct Span {
        int x0, y0, x1, y1;
    };
    // What the candidates test reads, packed so a probe's walk stays in a few cache lines.
    struct Member {
        float x, y, reach; // centre and max(radius, 0) as built
        std::int16_t x0, y0; // first cell of the member's span
        bool removed;
    };
    struct Probe {
        Span cells;
        float x, y, reach;
    };
    // Where a cell's members (kept in ascending order) have been walked down to.
    struct Cursor {
        int next;  // the member to look at next; below `first` when the cell is done
        int first;
        int x, y;
    };
    static Span cellsOf(const GameEntity& entity);
    void fill();
    Probe startWalk(const GameEntity& probe);
    // The next candidate in descending order, or -1 when there is none.
    int nextCandidate(const Probe& probe);

    std::vector<GameEntity*> _members; // null entries are never candidates
    std::vector<Member> _packed;
    std::size_t _live = 0;
    std::vector<int> _cellStart;       // kColumns * kRows + 1 offsets into _cellMembers
    std::vector<int> _cellMembers;
    std::vector<Span> _spans;
    std::vector<int> _scratch;
    std::vector<Cursor> _cursors;
};
