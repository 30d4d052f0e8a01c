#pragma once

#include <chrono>
#include <optional>

namespace app {

// A desktop window's clock between drawn frames. Where presenting waits for the screen
// (vsync) the loop needs no more; where it does not (SDL's software renderer, the dummy
// video driver, a driver that reports vsync but returns at once) the loop sleeps to the
// next refresh instead of drawing as fast as it can. The game's own time stays with the
// step accumulator: this only decides when the next frame starts.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `refreshHz` is the display's, 0 or less when unknown (taken as 60 Hz).
    FramePacer(bool vsynced, double refreshHz, Clock::time_point now = Clock::now());

    // Seconds since the last call's frame started; one refresh on the first call.
    double elapsed(Clock::time_point now = Clock::now());
    // When the frame that started at the last elapsed() call should be followed by the
    // next, or nothing when presenting waited for the screen already.
    std::optional<Clock::time_point> wakeAt() const;
    // Sleeps until wakeAt(), if any.
    void wait() const;

    double periodSeconds() const { return _period; }

private:
    double _period;
    bool _vsynced;
    bool _first = true;
    double _lastElapsed = 0.0;
    Clock::time_point _last;
};

} // namespace app
