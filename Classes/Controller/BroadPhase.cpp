#include "Controller/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN lands in the first cell: it touches nothing anyway.
int cellIndex(float value, float origin, int count)
{
    const float cell = (value - origin) / BroadPhase::kCellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
}

} // namespace

BroadPhase::Span BroadPhase::cellsOf(const GameEntity& entity)
{
    // Touching means distance < r1 + r2, so boxes of half-size max(r, 0) overlap.
    const eng::Vec2 p = entity.getPosition();
    const float r = std::max(entity.radius, 0.0f);
    return {cellIndex(p.x - r, kMinX, kColumns), cellIndex(p.y - r, kMinY, kRows), cellIndex(p.x + r, kMinX, kColumns),
            cellIndex(p.y + r, kMinY, kRows)};
}

void BroadPhase::fill()
{
    constexpr std::size_t kCells = static_cast<std::size_t>(kColumns) * kRows;
    _live = _members.size();
    _spans.clear();
    _packed.clear();
    _cellStart.assign(kCells + 1, 0);
    for (GameEntity* member : _members) {
        const Span s = member != nullptr ? cellsOf(*member) : Span{0, 0, -1, -1};
        _spans.push_back(s);
        const eng::Vec2 p = member != nullptr ? member->getPosition() : eng::Vec2();
        _packed.push_back({p.x, p.y, member != nullptr ? std::max(member->radius, 0.0f) : 0.0f,
                           static_cast<std::int16_t>(s.x0), static_cast<std::int16_t>(s.y0), false});
        for (int y = s.y0; y <= s.y1; ++y) {
            for (int x = s.x0; x <= s.x1; ++x) {
                ++_cellStart[static_cast<std::size_t>(y * kColumns + x) + 1];
            }
        }
    }
    for (std::size_t c = 0; c < kCells; ++c) {
        _cellStart[c + 1] += _cellStart[c];
    }
    _cellMembers.resize(static_cast<std::size_t>(_cellStart[kCells]));
    std::vector<int>& next = _scratch;
    next.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _spans.size(); ++i) {
        const Span& s = _spans[i];
        for (int y = s.y0; y <= s.y1; ++y) {
            for (int x = s.x0; x <= s.x1; ++x) {
                _cellMembers[static_cast<std::size_t>(next[static_cast<std::size_t>(y * kColumns + x)]++)] =
                    static_cast<int>(i);
            }
        }
    }
}

BroadPhase::Probe BroadPhase::startWalk(const GameEntity& probe)
{
    const Span s = cellsOf(probe);
    const eng::Vec2 p = probe.getPosition();
    _cursors.clear();
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * kColumns + x);
            if (_cellStart[cell] < _cellStart[cell + 1]) {
                _cursors.push_back({_cellStart[cell + 1] - 1, _cellStart[cell], x, y});
            }
        }
    }
    return {s, p.x, p.y, std::max(probe.radius, 0.0f)};
}

int BroadPhase::nextCandidate(const Probe& probe)
{
    for (;;) {
        // The highest member index left in any of the probe's cells comes next.
        Cursor* best = nullptr;
        int bestIndex = -1;
        for (Cursor& c : _cursors) {
            if (c.next >= c.first && _cellMembers[static_cast<std::size_t>(c.next)] > bestIndex) {
                bestIndex = _cellMembers[static_cast<std::size_t>(c.next)];
                best = &c;
            }
        }
        if (best == nullptr) {
            return -1;
        }
        --best->next;
        const Member& m = _packed[static_cast<std::size_t>(bestIndex)];
        // A member in several cells is taken once, in the first cell both spans share.
        if (m.removed || best->x != std::max<int>(m.x0, probe.cells.x0) ||
            best->y != std::max<int>(m.y0, probe.cells.y0)) {
            continue;
        }
        // Touching is distance < r1 + r2; the hair covers the rounding of the distance.
        const float reach = (m.reach + probe.reach) * (1.0f + 1e-5f);
        if (std::abs(m.x - probe.x) <= reach && std::abs(m.y - probe.y) <= reach) {
            return bestIndex;
        }
    }
}

void BroadPhase::remove(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (i < _packed.size() && !_packed[i].removed) {
        _packed[i].removed = true;
        --_live;
    }
}

void BroadPhase::vacate(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (i < _packed.size()) {
        _packed[i].removed = true;
    }
}
