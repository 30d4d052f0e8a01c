#include "engine/actions/Sequence.h"

#include "engine/actions/ActionHelpers.h"

#include <algorithm>

namespace eng {

Ptr<Sequence> Sequence::create(const FiniteTimeActionList& actions) { return createWithInit<Sequence>(actions); }

bool Sequence::init(const FiniteTimeActionList& actions)
{
    _actions.clear();
    _ends.clear();
    double total = 0.0;
    for (const Ptr<FiniteTimeAction>& action : actions) {
        if (action) {
            _actions.push_back(action);
            total += action->getDuration();
            _ends.push_back(total);
        }
    }
    if (_actions.empty()) {
        return false;
    }
    return initWithDuration(static_cast<float>(total));
}

Ptr<Action> Sequence::clone() const
{
    FiniteTimeActionList copies;
    for (const Ptr<FiniteTimeAction>& action : _actions) {
        copies.push_back(cloneAs(*action));
    }
    return create(copies);
}

Ptr<Action> Sequence::reverse() const
{
    FiniteTimeActionList reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        reversed.push_back(reverseAs(**it));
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
    if (_target && _currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

bool Sequence::finishCurrent()
{
    FiniteTimeAction& action = *_actions[_current];
    action.update(1.0f);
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
    while (_current < _actions.size()) {
        if (!_currentStarted) {
            _currentStarted = true;
            _actions[_current]->startWithTarget(_target);
        }
        if (_current + 1 == _actions.size()) {
            updateLast(now, t);
            return;
        }
        const double begin = beginOf(_current);
        const double end = _ends[_current];
        if (t >= 1.0f || now + kTimeTolerance >= end) {
            if (!finishCurrent()) {
                return;
            }
            continue;
        }
        const double local = (now - begin) / (end - begin);
        _actions[_current]->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        return;
    }
}

void Sequence::updateLast(double now, float t)
{
    FiniteTimeAction& action = *_actions[_current];
    const double begin = beginOf(_current);
    const double length = _ends[_current] - begin;
    const bool reached = t >= 1.0f || now + kTimeTolerance >= _ends[_current];
    if (length <= 0.0) {
        // An instant at the end runs once, when the sequence reaches it.
        if (reached && !_lastFired) {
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
