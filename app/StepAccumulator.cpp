#include "app/StepAccumulator.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// A vsynced 60 Hz frame measures 16.5 or 16.8 ms; taken as it is, the remainder
// wobbles around a step and some frames run two steps, some none. Times this close to a
// whole number of steps count as exactly that.
constexpr double kSnapSeconds = 0.0005;

} // namespace

StepAccumulator::StepAccumulator(double stepSeconds, int maxSteps)
    : _step(stepSeconds > 0.0 ? stepSeconds : kDefaultStep), _maxSteps(maxSteps > 0 ? maxSteps : 1)
{
}

int StepAccumulator::advance(double elapsedSeconds)
{
    if (!(elapsedSeconds > 0.0)) {
        elapsedSeconds = 0.0;
    }
    const double whole = std::round(elapsedSeconds / _step);
    if (whole >= 1.0 && std::abs(elapsedSeconds - whole * _step) < kSnapSeconds) {
        elapsedSeconds = whole * _step;
    }
    _pending += elapsedSeconds;
    // The small margin keeps 3 x (1/60) from counting as 2.999... steps.
    const double steps = std::floor(_pending / _step + 1e-9);
    if (steps > _maxSteps) {
        _pending = 0.0;
        return _maxSteps;
    }
    _pending = std::max(0.0, _pending - steps * _step);
    return static_cast<int>(steps);
}

} // namespace app
