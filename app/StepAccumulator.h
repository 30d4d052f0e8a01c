#pragma once

namespace app {

// Turns the real time between drawn frames into a whole number of fixed game steps.
// The part of a step left over waits for the next frame; a long stall (a debugger, a
// dragged window) runs at most `maxSteps` and drops the rest, so the game slows down
// for a moment instead of racing to catch up.
class StepAccumulator {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;
    static constexpr int kDefaultMaxSteps = 4;

    explicit StepAccumulator(double stepSeconds = kDefaultStep, int maxSteps = kDefaultMaxSteps);

    // Adds `elapsedSeconds` of real time and returns how many steps to run now.
    // Negative or not-a-number times count as none.
    int advance(double elapsedSeconds);
    // Forgets the time not yet run (after a pause in the background).
    void reset() { _pending = 0.0; }
    double pending() const { return _pending; }

private:
    double _step;
    int _maxSteps;
    double _pending = 0.0;
};

} // namespace app
