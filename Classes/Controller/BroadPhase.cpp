#include "Controller/BroadPhase.h"

#include <algorithm>
#include <functional>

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
    _removed.assign(_members.size(), false);
    _live = _members.size();
    _spans.clear();
    _cellStart.assign(kCells + 1, 0);
    for (GameEntity* member : _members) {
        const Span s = member != nullptr ? cellsOf(*member) : Span{0, 0, -1, -1};
        _spans.push_back(s);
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

std::span<const int> BroadPhase::candidates(const GameEntity& probe)
{
    _scratch.clear();
    const Span s = cellsOf(probe);
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * kColumns + x);
            for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                const int index = _cellMembers[static_cast<std::size_t>(k)];
                if (!_removed[static_cast<std::size_t>(index)]) {
                    _scratch.push_back(index);
                }
            }
        }
    }
    std::sort(_scratch.begin(), _scratch.end(), std::greater<>());
    _scratch.erase(std::unique(_scratch.begin(), _scratch.end()), _scratch.end());
    return _scratch;
}

void BroadPhase::remove(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (i < _removed.size() && !_removed[i]) {
        _removed[i] = true;
        --_live;
    }
}
