#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of every action. An action is started on a target, stepped by the action
// manager until isDone(), then stopped and dropped.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override = default;

    virtual Ptr<Action> clone() const = 0;
    // The opposite motion; actions without one return a clone.
    virtual Ptr<Action> reverse() const { return clone(); }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target)
    {
        _target = target;
        _originalTarget = target;
    }
    virtual void stop() { _target = nullptr; }
    // dt in seconds since the previous step.
    virtual void step(float dt) { (void)dt; }
    // t runs from 0 to 1 over the action's life.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

} // namespace eng

namespace eng {

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    float _duration = 0.0f;
};

// Done in one step: update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        _done = false;
    }
    void step(float) override
    {
        _done = true;
        update(1.0f);
    }

private:
    bool _done = false;
};

// Runs over its duration; update(t) gets elapsed / duration, clamped to [0, 1], so the
// last step lands exactly on the end value. Game code derives its own from this.
// The clock adds up in double and forgives a few microseconds, so that sixty steps of
// 1/60 s finish a one-second action even though 1/60 is not exact in floating point.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeTolerance = 1e-5;

    bool initWithDuration(float duration)
    {
        // A zero length would divide by zero; it finishes on its first step instead.
        _duration = duration > 0.0f ? duration : 0.0f;
        resetClock();
        return true;
    }
    float getElapsed() const { return _elapsed; }
    bool isDone() const override { return !_firstTick && _clock + kTimeTolerance >= _duration; }
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        resetClock();
    }
    void step(float dt) override
    {
        if (_firstTick) {
            _firstTick = false;
            _clock = 0.0;
        }
        _clock += dt;
        _elapsed = static_cast<float>(_clock);
        update(progress());
    }

protected:
    float _elapsed = 0.0f;
    bool _firstTick = true;

private:
    void resetClock()
    {
        _elapsed = 0.0f;
        _clock = 0.0;
        _firstTick = true;
    }
    float progress() const
    {
        if (_duration <= 0.0f || _clock + kTimeTolerance >= _duration) {
            return 1.0f;
        }
        const double t = _clock / _duration;
        return t < 0.0 ? 0.0f : static_cast<float>(t);
    }

    double _clock = 0.0;
};

} // namespace eng
