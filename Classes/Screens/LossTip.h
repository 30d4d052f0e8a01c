#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The tips after a lost boss fight: one line on the game-over dialog, each tip shown once,
// in the table's order, counted in the settings file.
class LossTip {
public:
    // The tip after `shown` were, or none once all have been.
    static std::optional<std::size_t> next(int shown);
    // The next tip's line in the language, counted as shown; empty when none is left.
    static std::string take(bool english);
};
