#pragma once

#include "app/PilotInput.h"

#include <array>

namespace eng {
class Label;
}

namespace app {

// The playback keys of a replay watched in a window. The window's input never reaches the
// battle, which plays only what was recorded: Pause (or Enter) pauses and goes on, the
// skill keys 1-3 play at x1, x2 and x4, left and right step the speed, and Back leaves.
// A "REPLAY" badge with the speed stays on every screen.
class WatchControls {
public:
    static constexpr std::array<int, 3> kSpeeds = {1, 2, 4};

    // Acts on a key; true for every input, which the battle must not get.
    bool take(const TouchInput& input);
    // The steps to run for those real time asks; the badge is kept up to date here, once
    // a frame.
    int pace(int steps);

    int speed() const { return kSpeeds[_speed]; }
    bool paused() const { return _paused; }

private:
    void showBadge();

    std::size_t _speed = 0;
    bool _paused = false;
};

} // namespace app
