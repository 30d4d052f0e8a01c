#pragma once

#include "app/DesktopListener.h"
#include "app/StepAccumulator.h"
#include "engine/renderer/NullRenderer.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace eng {
namespace sdl {
class SdlWindow;
}
} // namespace eng

namespace app {

struct RunParts;

// One drawn frame of a run, the same for a desktop window, a headless run and a browser
// page. frame() never waits: pacing (vsync, sleeping, the browser's animation callback)
// is the caller's. Use it once the delegate has launched:
//
//   FrameLoop loop(parts, FrameLoop::Pacing::RealTime, &window, [&] { return &window.renderer(); });
//   while (loop.frame(secondsSinceTheLastCall)) { wait for the next frame }
//
// Each frame handles the window's pending events (when there is a window), then runs the
// fixed 1/60 s game steps the pacing asks for, feeding the run's own input before each,
// and draws once into what `drawTarget` returns for this frame. frame() returns false when
// the run is over: the window closed, Director::end(), the step limit, or the run's `done`
// test. While idle() (the window in the background) frames run no steps;
// a desktop caller should wait for window events instead of spinning.
class FrameLoop {
public:
    enum class Pacing {
        OneStepPerFrame, // headless, replays, the pilot: deterministic whatever the clock says
        RealTime,        // a window: as many steps as real time asks for, capped
    };

    FrameLoop(const RunParts& parts, Pacing pacing, eng::sdl::SdlWindow* window,
              std::function<eng::Renderer*()> drawTarget);

    // Ends the run after this many game steps (none by default).
    void setStepLimit(std::optional<std::uint64_t> limit) { _limit = limit; }

    bool frame(double elapsedSeconds);

    // Game steps run so far (the frame numbers of recordings and --frames).
    std::uint64_t frames() const { return _steps; }
    bool idle() const;
    DesktopListener& listener() { return _listener; }

private:
    bool over() const;
    void step(bool draw);
    void feedInput();

    const RunParts& _parts;
    Pacing _pacing;
    eng::sdl::SdlWindow* _window;
    std::function<eng::Renderer*()> _drawTarget;
    DesktopListener _listener;
    eng::NullRenderer _unseen;
    StepAccumulator _accumulator;
    std::optional<std::uint64_t> _limit;
    std::uint64_t _steps = 0;
    bool _finished = false;
    // The window shows the picture of the last step: a frame with no step and nothing
    // happening since need not draw it again.
    bool _pictureShown = false;
};

} // namespace app
