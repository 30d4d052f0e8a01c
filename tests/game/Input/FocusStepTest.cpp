#include "Input/FocusStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Up and Down on layouts seen on the screens: a close cross above a row, a column beside a
// picture, a row slightly out of line, a single row.
TEST(FocusStepTest, UpAndDownTakeTheNearestRowThatWayAndWrapOnlyWithoutOne)
{
    struct Case {
        const char* what;
        std::vector<eng::Vec2> centres;
        std::size_t from;
        bool up;
        std::size_t expected;
    };
    const std::vector<Case> cases{
        // A dialog: cross top right, two switches below it, one under the other.
        {"down from the cross", {{620, 400}, {400, 300}, {400, 200}}, 0, false, 1},
        {"down the column", {{620, 400}, {400, 300}, {400, 200}}, 1, false, 2},
        {"down from the bottom wraps to the top", {{620, 400}, {400, 300}, {400, 200}}, 2, false, 0},
        {"up from the top wraps to the bottom", {{620, 400}, {400, 300}, {400, 200}}, 0, true, 2},
        // A row whose buttons are a few points out of line is still one row: Down skips it.
        {"down past a ragged row", {{100, 300}, {300, 296}, {500, 304}, {300, 150}}, 0, false, 3},
        // Two buttons in the next row: the nearer across wins.
        {"ties by distance across", {{500, 400}, {100, 300}, {450, 305}}, 0, false, 2},
        {"the nearer row first", {{500, 400}, {480, 200}, {100, 330}}, 0, false, 2},
        // A single row: Down has nowhere to go and stays.
        {"a single row stays", {{100, 200}, {300, 205}, {500, 198}}, 1, false, 1},
        {"alone", {{100, 200}}, 0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusStep::vertical(c.centres, c.from, c.up), c.expected) << c.what;
    }
}

} // namespace
