#pragma once

#include "engine/base/Vec2.h"

#include <cstddef>
#include <vector>

// Where Up and Down take the frame among buttons given by their centres (y up): the nearest
// one whose centre lies beyond the framed one's row that way, ties by the distance across;
// with none, round to the far end, nearest across again.
class FocusStep {
public:
    // Centres this close in height count as one row.
    static constexpr float kRowHeight = 24.0f;

    // The index to frame next; `from` when it is the only button.
    static std::size_t vertical(const std::vector<eng::Vec2>& centres, std::size_t from, bool up);
    // The nearest beyond the framed one's row that way without wrapping; size() for none.
    static std::size_t beyond(const std::vector<eng::Vec2>& centres, std::size_t from, bool up);
};
