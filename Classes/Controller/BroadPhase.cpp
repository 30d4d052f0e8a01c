#include "Controller/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN lands in the first cell: it touches nothing anyway.
int cellIndex(float value, float origin, int count)
{
    // For example x = 100 gives (100 + 200) / 24 = 12.5, so column 12.
    const float cell = (value - origin) / BroadPhase::kCellSize;
    // The negated test also catches NaN, for which any ordered comparison is false.
    if (!(cell >= 0.0f)) {
        return 0;
    }
    // The limit is checked as a float, before the cast, because converting a value too large for
    // int is undefined.
    return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
}

} // namespace

int BroadPhase::cellOf(float x, float y)
{
    return cellIndex(y, kMinY, kRows) * kColumns + cellIndex(x, kMinX, kColumns);
}

// A touch is distance < r1 + r2: reaching a hair further keeps every touching member for
// any rounding of the distance.
constexpr float kHair = 1.0f + 2e-5f;

void BroadPhase::fill()
{
    _live = _members.size();
    _removed.assign(_members.size(), 0);
    _kept.clear();
    _directTests = 0;
    _gridFilled = false;
    for (std::size_t i = 0; i < _members.size(); ++i) {
        if (const GameEntity* member = _members[i]) {
            const eng::Vec2 p = member->getPosition();
            _kept.push_back({p.x, p.y, std::max(member->radius, 0.0f) * kHair, static_cast<int>(i)});
        }
    }
}

void BroadPhase::fillGrid()
{
    constexpr std::size_t kCells = static_cast<std::size_t>(kColumns) * kRows;
    _gridFilled = true;
    _wide.clear();
    _cellMembers.clear();
    _cellStart.assign(kCells + 1, 0);
    _cellReach = 0.0f;
    for (const Member& m : _kept) {
        // Which members go apart changes only how many cells a probe reads, never what it finds.
        if (m.reach <= kWideReach) {
            _cellReach = std::max(_cellReach, m.reach);
            ++_cellStart[static_cast<std::size_t>(cellOf(m.x, m.y)) + 1];
            _cellMembers.push_back(m); // counted here, placed in cell order below
        } else {
            _wide.push_back(m); // a NaN radius too: it never touches
        }
    }
    for (std::size_t c = 0; c < kCells; ++c) {
        _cellStart[c + 1] += _cellStart[c];
    }
    std::vector<int>& next = _scratch;
    next.assign(_cellStart.begin(), _cellStart.end() - 1);
    _inListOrder.swap(_cellMembers);
    _cellMembers.resize(_inListOrder.size());
    for (const Member& m : _inListOrder) {
        _cellMembers[static_cast<std::size_t>(next[static_cast<std::size_t>(cellOf(m.x, m.y))]++)] = m;
    }
}

inline void BroadPhase::take(const Member& m, float x, float y, float reach)
{
    const float both = m.reach + reach;
    if (std::abs(m.x - x) <= both && std::abs(m.y - y) <= both && _removed[static_cast<std::size_t>(m.index)] == 0) {
        _scratch.push_back(m.index);
    }
}

void BroadPhase::gather(const GameEntity& probe)
{
    _scratch.clear();
    const eng::Vec2 p = probe.getPosition();
    const float reach = std::max(probe.radius, 0.0f) * kHair;
    if (!_gridFilled && _directTests + _kept.size() > kDirectTests) {
        fillGrid();
        _scratch.clear();
    }
    if (!_gridFilled) {
        _directTests += _kept.size();
        for (auto m = _kept.rbegin(); m != _kept.rend(); ++m) {
            take(*m, p.x, p.y, reach);
        }
        return;
    }
    gatherFromCells(p.x, p.y, reach);
    for (const Member& m : _wide) {
        take(m, p.x, p.y, reach);
    }
}

void BroadPhase::gatherFromCells(float x, float y, float reach)
{
    // Any member in a cell that the probe touches has its centre this close, with room to spare.
    const float around = (reach + _cellReach) * 1.001f + 1.0f;
    const int x0 = cellIndex(x - around, kMinX, kColumns);
    const int x1 = cellIndex(x + around, kMinX, kColumns);
    const int y0 = cellIndex(y - around, kMinY, kRows);
    const int y1 = cellIndex(y + around, kMinY, kRows);
    for (int row = y0; row <= y1; ++row) {
        const auto start = static_cast<std::size_t>(row * kColumns);
        const int first = _cellStart[start + static_cast<std::size_t>(x0)];
        const int last = _cellStart[start + static_cast<std::size_t>(x1) + 1];
        // The cells of a row are consecutive in _cellMembers.
        for (int k = first; k < last; ++k) {
            take(_cellMembers[static_cast<std::size_t>(k)], x, y, reach);
        }
    }
}

// Lowers _live to follow a list that became one shorter, and does so once per index however often
// it is called. A negative index turns into a huge unsigned value and is ignored. Indices already
// gathered by a running walk are still visited.
void BroadPhase::remove(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (i < _removed.size() && _removed[i] == 0) {
        _removed[i] = 1;
        --_live;
    }
}

// Leaves _live alone, because the list keeps its length and stale() must go on matching it.
void BroadPhase::vacate(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (i < _removed.size()) {
        _removed[i] = 1;
    }
}
