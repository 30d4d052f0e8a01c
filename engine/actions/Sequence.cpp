/*
 * Plays a list of actions as one interval by mapping the sequence's progress to a time in seconds
 * and handing the current action its own share. init turns durations into running end times, and
 * update walks forward from the current index, finishing each action whose end has passed. The
 * last action takes a separate path and stays current until stop is called. Since an action may
 * stop the whole sequence from inside its own update, progress is rechecked after each finish.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/ActionHelpers.h"

#include <algorithm>

namespace eng {

Ptr<Sequence> Sequence::create(const FiniteTimeActionList& actions) { return createWithInit<Sequence>(actions); }

bool Sequence::init(const FiniteTimeActionList& actions)
{
    _steps.clear();
    _steps.reserve(actions.size());
    double total = 0.0;
    for (const Ptr<FiniteTimeAction>& action : actions) {
        if (action) {
            // Ends are cumulative: durations 0.5, 0 and 1 give ends 0.5, 0.5 and 1.5, so an
            // instant begins and ends at the same time.
            total += action->getDuration();
            _steps.push_back({action, total});
        }
    }
    if (_steps.empty()) {
        return false;
    }
    return initWithDuration(static_cast<float>(total));
}

Ptr<Action> Sequence::clone() const
{
    FiniteTimeActionList copies;
    for (const Step& step : _steps) {
        copies.push_back(cloneAs(*step.action));
    }
    return create(copies);
}

Ptr<Action> Sequence::reverse() const
{
    FiniteTimeActionList reversed;
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        reversed.push_back(reverseAs(*it->action));
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _lastFired = false;
}

void Sequence::stop()
{
    if (_target && _currentStarted && _current < _steps.size()) {
        // Cleared before the call, so a nested stop can't stop the same action twice.
        _currentStarted = false;
        _steps[_current].action->stop();
    }
    ActionInterval::stop();
}

bool Sequence::finishCurrent()
{
    FiniteTimeAction& action = *_steps[_current].action;
    action.update(1.0f);
    // The update may have stopped this sequence, and stop() has then already dealt with the
    // current action, so the index must stay put.
    if (wasStopped(*this)) {
        return false;
    }
    action.stop();
    ++_current;
    _currentStarted = false;
    return true;
}

void Sequence::update(float t)
{
    if (!_target) {
        return;
    }
    const double now = static_cast<double>(t) * _duration;
    while (_current < _steps.size()) {
        if (!_currentStarted) {
            _currentStarted = true;
            _steps[_current].action->startWithTarget(_target);
        }
        if (_current + 1 == _steps.size()) {
            updateLast(now, t);
            return;
        }
        const double begin = beginOf(_current);
        const double end = _steps[_current].end;
        // The t test closes every action at the end even if rounding leaves now short of it.
        if (t >= 1.0f || now + kTimeTolerance >= end) {
            if (!finishCurrent()) {
                return;
            }
            continue;
        }
        const double local = (now - begin) / (end - begin);
        _steps[_current].action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        return;
    }
}

void Sequence::updateLast(double now, float t)
{
    FiniteTimeAction& action = *_steps[_current].action;
    const double begin = beginOf(_current);
    const double length = _steps[_current].end - begin;
    const bool reached = t >= 1.0f || now + kTimeTolerance >= _steps[_current].end;
    if (length <= 0.0) {
        // An instant at the end runs once, when the sequence reaches it.
        if (reached && !_lastFired) {
            // The index never moves past the last action, so this flag keeps later updates from
            // firing it again.
            _lastFired = true;
            action.update(1.0f);
        }
        return;
    }
    // Past 1 only under an overshooting ease; the last action follows it.
    const double local = t == 1.0f ? 1.0 : std::max(0.0, (now - begin) / length);
    action.update(static_cast<float>(local));
}

} // namespace eng
