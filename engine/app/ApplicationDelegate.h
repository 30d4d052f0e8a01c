#pragma once

namespace eng {

// The game's application object: the program calls it at start-up, on the way to the
// background and back, and once before the engine is torn down.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The window or headless surface exists; set up and run the first scene.
    virtual bool didFinishLaunching() = 0;
    // The main loop is about to stop (focus lost, minimised).
    virtual void didEnterBackground() = 0;
    // The main loop is about to start again.
    virtual void willEnterForeground() = 0;
    // The run ends (window closed, exit confirmed, frames done): last chance to save.
    virtual void teardown() = 0;
};

} // namespace eng
