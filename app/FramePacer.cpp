#include "app/FramePacer.h"

#include <cmath>
#include <thread>

namespace app {

namespace {

constexpr double kUnknownRefreshHz = 60.0;
// Below this a refresh rate is not believed (some drivers report 0 or 1).
constexpr double kLowestRefreshHz = 20.0;

} // namespace

FramePacer::FramePacer(bool vsynced, double refreshHz, Clock::time_point now)
    : _period(1.0 / (std::isfinite(refreshHz) && refreshHz >= kLowestRefreshHz ? refreshHz : kUnknownRefreshHz)),
      _vsynced(vsynced), _last(now)
{
}

double FramePacer::elapsed(Clock::time_point now)
{
    const double seconds = _first ? _period : std::chrono::duration<double>(now - _last).count();
    _first = false;
    _lastElapsed = seconds;
    _last = now;
    return seconds;
}

std::optional<FramePacer::Clock::time_point> FramePacer::wakeAt() const
{
    // A present that waited for the screen leaves frames about a refresh apart; frames far
    // closer than that mean it did not wait, whatever the driver said.
    if (_vsynced && _lastElapsed >= _period / 2.0) {
        return std::nullopt;
    }
    return _last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_period));
}

void FramePacer::wait() const
{
    if (const std::optional<Clock::time_point> at = wakeAt()) {
        std::this_thread::sleep_until(*at);
    }
}

} // namespace app
