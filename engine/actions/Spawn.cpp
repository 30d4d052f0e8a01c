/*
 * Runs a list of actions at the same time by feeding each one its own progress. init keeps the
 * usable actions and takes the longest duration as the total. update turns the shared progress
 * into elapsed seconds and rescales those for each shorter action. _finished runs parallel to
 * _actions and records which ones have been stopped, so update and stop() never stop one twice in
 * a run.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/actions/DelayTime.h"

#include <algorithm>

namespace eng {

Ptr<Spawn> Spawn::create(const FiniteTimeActionList& actions) { return createWithInit<Spawn>(actions); }

bool Spawn::init(const FiniteTimeActionList& actions)
{
    _actions.clear();
    float longest = 0.0f;
    for (const Ptr<FiniteTimeAction>& action : actions) {
        if (action) {
            _actions.push_back(action);
            longest = std::max(longest, action->getDuration());
        }
    }
    _finished.assign(_actions.size(), false);
    return !_actions.empty() && initWithDuration(longest);
}

Ptr<Action> Spawn::clone() const
{
    FiniteTimeActionList copies;
    for (const Ptr<FiniteTimeAction>& action : _actions) {
        copies.push_back(cloneAs(*action));
    }
    return create(copies);
}

// With children of 1 s and 3 s, the short one comes back as a 2 s delay followed by its reverse,
// so both end at 3 s.
Ptr<Action> Spawn::reverse() const
{
    FiniteTimeActionList reversed;
    for (const Ptr<FiniteTimeAction>& action : _actions) {
        Ptr<FiniteTimeAction> back = reverseAs(*action);
        const float wait = _duration - action->getDuration();
        if (wait > 0.0f) {
            back = Ptr<FiniteTimeAction>(Sequence::create(DelayTime::create(wait), back));
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (const Ptr<FiniteTimeAction>& action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    // Without a target the children were not started, or were already stopped, so only the base is
    // told.
    if (_target) {
        for (std::size_t i = 0; i < _actions.size(); ++i) {
            if (!_finished[i]) {
                // Marked before the call, so a nested stop() coming from the child skips it.
                _finished[i] = true;
                _actions[i]->stop();
            }
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!_target) {
        return;
    }
    // Elapsed seconds: in a 4 s spawn, t = 0.125 gives 0.5 s, which is halfway through a 1 s
    // child.
    const double now = static_cast<double>(t) * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction& action = *_actions[i];
        const float length = action.getDuration();
        if (length >= _duration && length > 0.0f) {
            // The longest one follows t as it is, overshoot included; it stops with the spawn.
            action.update(t);
        } else if (t >= 1.0f || now + kTimeTolerance >= length) {
            action.update(1.0f);
            // A child's update can stop this spawn, and stop() has then already dealt with every
            // child.
            if (wasStopped(*this)) {
                return;
            }
            _finished[i] = true;
            action.stop();
        } else {
            action.update(static_cast<float>(std::max(0.0, now / length)));
        }
        if (wasStopped(*this)) {
            return;
        }
    }
}

} // namespace eng
