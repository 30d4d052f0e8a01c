#include "Input/FocusStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kSameRow = FocusStep::kRowHeight / 2.0f;

// The row beyond the framed one that way (or, `farthest`, the row farthest the other way,
// which has the smallest distance too), then the nearest across in it; size() for none.
std::size_t pick(const std::vector<eng::Vec2>& centres, std::size_t from, float sign, bool farthest)
{
    const eng::Vec2 at = centres[from];
    const auto along = [&](std::size_t i) { return (centres[i].y - at.y) * sign; };
    const auto wanted = [&](std::size_t i) { return i != from && (farthest ? along(i) < -kSameRow : along(i) > kSameRow); };
    float rowAlong = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (wanted(i)) {
            rowAlong = std::min(rowAlong, along(i));
        }
    }
    std::size_t best = centres.size();
    float bestAcross = 0.0f;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (!wanted(i) || std::abs(along(i) - rowAlong) > kSameRow) {
            continue;
        }
        const float across = std::abs(centres[i].x - at.x);
        if (best == centres.size() || across < bestAcross) {
            best = i;
            bestAcross = across;
        }
    }
    return best;
}

} // namespace

std::size_t FocusStep::beyond(const std::vector<eng::Vec2>& centres, std::size_t from, bool up)
{
    return from < centres.size() ? pick(centres, from, up ? 1.0f : -1.0f, false) : centres.size();
}

std::size_t FocusStep::vertical(const std::vector<eng::Vec2>& centres, std::size_t from, bool up)
{
    if (from >= centres.size()) {
        return from;
    }
    const float sign = up ? 1.0f : -1.0f;
    if (const std::size_t next = pick(centres, from, sign, false); next < centres.size()) {
        return next;
    }
    // Round to the far end: the row farthest the other way.
    if (const std::size_t round = pick(centres, from, sign, true); round < centres.size()) {
        return round;
    }
    return from;
}
