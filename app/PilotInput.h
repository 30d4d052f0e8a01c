#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/KeyCode.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// A finger's phases, and a game key (after its bindings) going down or up: those carry
// the eng::KeyCode in `id` and no point, so a replay does not depend on the bindings.
enum class TouchPhase { Began,
                        Moved,
                        Ended,
                        KeyDown,
                        KeyUp };

// One input event of a run: what a finger or a key did, and before which frame.
struct TouchInput {
    std::uint64_t frame = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    eng::Vec2 point;

    bool operator==(const TouchInput&) const = default;
};

std::string_view phaseName(TouchPhase phase);
std::optional<TouchPhase> phaseFromName(std::string_view name);

// The key a recorded number stands for; null for none of them.
std::optional<eng::KeyCode> keyCodeFromNumber(int number);

// Hands the touch or key to the running director's event dispatcher.
void dispatchTouch(const TouchInput& input);

// The running battle's own play time, for the battle's kill clock: combos then follow the
// game's frames, not how fast a headless run gets through them.
double battleClock();

} // namespace app
