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

int BroadPhase::cellOf(float x, float y)
{
    return cellIndex(y, kMinY, kRows) * kColumns + cellIndex(x, kMinX, kColumns);
}

void BroadPhase::fill()
{
    constexpr std::size_t kCells = static_cast<std::size_t>(kColumns) * kRows;
    _live = _members.size();
    _packed.clear();
    _cells.clear();
    _wide.clear();
    _cellStart.assign(kCells + 1, 0);
    _cellReach = 0.0f;
    for (std::size_t i = 0; i < _members.size(); ++i) {
        const GameEntity* member = _members[i];
        const eng::Vec2 p = member != nullptr ? member->getPosition() : eng::Vec2();
        const float reach = member != nullptr ? std::max(member->radius, 0.0f) : 0.0f;
        _packed.push_back({p.x, p.y, reach, false});
        int cell = -1;
        if (member != nullptr && reach <= kWideReach) {
            cell = cellOf(p.x, p.y);
            _cellReach = std::max(_cellReach, reach);
            ++_cellStart[static_cast<std::size_t>(cell) + 1];
        } else if (member != nullptr) {
            _wide.push_back(static_cast<int>(i)); // a NaN radius too: it never touches
        }
        _cells.push_back(cell);
    }
    for (std::size_t c = 0; c < kCells; ++c) {
        _cellStart[c + 1] += _cellStart[c];
    }
    _cellMembers.resize(static_cast<std::size_t>(_cellStart[kCells]));
    std::vector<int>& next = _scratch;
    next.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i] >= 0) {
            _cellMembers[static_cast<std::size_t>(next[static_cast<std::size_t>(_cells[i])]++)] = static_cast<int>(i);
        }
    }
}

bool BroadPhase::near(const Member& m, float x, float y, float reach) const
{
    // Touching is distance < r1 + r2; the hair covers the rounding of the distance.
    const float both = (m.reach + reach) * (1.0f + 1e-5f);
    return !m.removed && std::abs(m.x - x) <= both && std::abs(m.y - y) <= both;
}

void BroadPhase::gather(const GameEntity& probe)
{
    _scratch.clear();
    const eng::Vec2 p = probe.getPosition();
    const float reach = std::max(probe.radius, 0.0f);
    // Any member in a cell that the probe touches has its centre this close, with room to spare.
    const float around = (reach + _cellReach) * 1.001f + 1.0f;
    const int x0 = cellIndex(p.x - around, kMinX, kColumns);
    const int x1 = cellIndex(p.x + around, kMinX, kColumns);
    const int y0 = cellIndex(p.y - around, kMinY, kRows);
    const int y1 = cellIndex(p.y + around, kMinY, kRows);
    for (int y = y0; y <= y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * kColumns);
        const int first = _cellStart[row + static_cast<std::size_t>(x0)];
        const int last = _cellStart[row + static_cast<std::size_t>(x1) + 1];
        // The cells of a row are consecutive in _cellMembers.
        for (int k = first; k < last; ++k) {
            const int index = _cellMembers[static_cast<std::size_t>(k)];
            if (near(_packed[static_cast<std::size_t>(index)], p.x, p.y, reach)) {
                _scratch.push_back(index);
            }
        }
    }
    for (const int index : _wide) {
        if (near(_packed[static_cast<std::size_t>(index)], p.x, p.y, reach)) {
            _scratch.push_back(index);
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
