/*
 * Replays one inner action on the same target, a fixed number of times or until stopped. The
 * counted form maps its own progress to rounds and, at each boundary crossed, drives the inner
 * action to its end, stops it and starts it again. The endless form steps the inner action
 * directly and restarts it once it is done. Running the inner action may stop the outer one, so
 * both check for that before a restart.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionHelpers.h"

#include <algorithm>

namespace eng {

namespace {
// Rounds are counted from t, a float; forgive the rounding at a round's end.
constexpr double kRoundTolerance = 1e-5;
} // namespace

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times)
{
    return createWithInit<Repeat>(std::move(action), times);
}

bool Repeat::init(Ptr<FiniteTimeAction> action, unsigned times)
{
    if (!action) {
        return false;
    }
    _inner = std::move(action);
    _times = times;
    return initWithDuration(_inner->getDuration() * static_cast<float>(times));
}

Ptr<Action> Repeat::clone() const { return create(cloneAs(*_inner), _times); }

Ptr<Action> Repeat::reverse() const { return create(reverseAs(*_inner), _times); }

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _lastFired = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // With zero times the inner action was never started, so it isn't stopped either.
    if (_target && _times > 0) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target || _times == 0) {
        return;
    }
    const double rounds = static_cast<double>(t) * _times;
    // With 3 times and t = 0.7, rounds is 2.1: two rounds finish here and the third gets about
    // 0.1. The last round stays out of the loop, so it isn't restarted after its end.
    while (_completed + 1 < _times && (t >= 1.0f || rounds + kRoundTolerance >= _completed + 1)) {
        _inner->update(1.0f);
        if (wasStopped(*this)) {
            return;
        }
        _inner->stop();
        ++_completed;
        _inner->startWithTarget(_target);
    }
    const double local = rounds - _completed;
    if (_completed + 1 == _times) {
        updateLastRound(local, t);
    } else {
        _inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
    }
}

void Repeat::updateLastRound(double local, float t)
{
    if (_inner->getDuration() <= 0.0f) {
        // An instant runs once per round, never again on later updates.
        if (!_lastFired && (t >= 1.0f || local + kRoundTolerance >= 1.0)) {
            _lastFired = true;
            _inner->update(1.0f);
        }
        return;
    }
    // There is no upper clamp, so an ease that passes 1 carries its overshoot into the last round.
    _inner->update(t == 1.0f ? 1.0f : static_cast<float>(std::max(0.0, local)));
}

Ptr<RepeatForever> RepeatForever::create(Ptr<ActionInterval> action)
{
    return createWithInit<RepeatForever>(std::move(action));
}

bool RepeatForever::init(Ptr<ActionInterval> action)
{
    _inner = std::move(action);
    // A null action fails here, which lets the other methods use the inner action unchecked.
    return static_cast<bool>(_inner);
}

Ptr<Action> RepeatForever::clone() const { return create(cloneAs(*_inner)); }

Ptr<Action> RepeatForever::reverse() const { return create(reverseAs(*_inner)); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_target) {
        _inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!_target) {
        return;
    }
    _inner->step(dt);
    if (wasStopped(*this) || !_inner->isDone()) {
        return;
    }
    // Read before the restart, while the elapsed time still belongs to the finished round: 1.25 s
    // spent on a 1 s round hands on 0.25 s.
    const float leftover = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(_target);
    // The next round starts now and gets what was left of this step; a round of no
    // length waits for the next step so that it runs once per step, not forever.
    if (_inner->getDuration() > 0.0f) {
        _inner->step(std::max(0.0f, leftover));
    }
}

} // namespace eng
