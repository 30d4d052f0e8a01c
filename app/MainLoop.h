#pragma once

#include "app/PilotInput.h"

#include <cstdint>
#include <string>
#include <functional>
#include <vector>

namespace eng {
class ApplicationDelegate;
}

namespace app {

class FrameCapture;
class HostOverlay;
struct Options;

// What a run needs besides the engine singletons.
struct RunParts {
    const Options& options;
    eng::ApplicationDelegate& delegate;
    HostOverlay& overlay;
    FrameCapture& capture;
    // Optional: touches to hand to the game before a frame runs (a pilot, a replay),
    // a watcher of every touch the game gets, and a test that ends the run after a frame.
    std::function<std::vector<TouchInput>(std::uint64_t frame)> input = {};
    std::function<void(const TouchInput&)> seen = {};
    std::function<bool()> done = {};
    // Optional, for a replay watched in a window: takes the window's input away from the
    // game (true when taken), and turns the steps real time asks for, once a frame, into
    // the steps to run.
    std::function<bool(const TouchInput&)> divert = {};
    std::function<int(int steps)> pace = {};
};

struct RunResult {
    int exitCode = 0;
    std::uint64_t frames = 0;
    bool screenshotFailed = false; // the run itself went well
    std::string renderer = "none"; // what drew the frames: an SDL renderer's name in a window
};

inline constexpr std::uint64_t kDefaultHeadlessFrames = 600;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Both launch the delegate, run the fixed 1/60 s step until the frame count, the window
// closing or Director::end(), and leave the last frame in the screenshot when one was asked
// for. Teardown is the caller's.
// Headless: no display, no audio device, as fast as it goes; draws only for captures.
RunResult runHeadless(const RunParts& parts);
// A window; the main loop stops while it is in the background.
RunResult runDesktop(const RunParts& parts);

} // namespace app
