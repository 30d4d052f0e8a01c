#pragma once

namespace app {

// While one lives, SIGHUP, SIGINT and SIGTERM ask the run to stop at the next frame boundary
// instead of killing it, so the game is saved and the report written. A second signal kills
// as usual.
class StopSignal {
public:
    // Without `interrupts` only SIGHUP: a window gets Ctrl+C and SIGTERM from SDL as a close.
    explicit StopSignal(bool interrupts);
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // The signal that asked to stop, or 0.
    static int received();
    // What the program exits with after stopping for `signal`: 128 + its number.
    static int exitCode(int signal) { return 128 + signal; }

private:
    bool _interrupts;
};

} // namespace app
