#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class TouchPhase { Began, Moved, Ended };

// One input event of a run: what a finger did, and before which frame.
struct TouchInput {
    std::uint64_t frame = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    eng::Vec2 point;

    bool operator==(const TouchInput&) const = default;
};

std::string_view phaseName(TouchPhase phase);
std::optional<TouchPhase> phaseFromName(std::string_view name);

// Hands the touch to the running director's event dispatcher.
void dispatchTouch(const TouchInput& input);

// The running battle's own play time, for the battle's kill clock: combos then follow the
// game's frames, not how fast a headless run gets through them.
double battleClock();

} // namespace app
