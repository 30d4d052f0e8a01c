#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Wraps an interval action and bends its time: the inner action gets ease(t) instead of
// t. Every curve here starts at 0 and ends at 1 exactly; back-out overshoots 1 between.
class ActionEase : public ActionInterval {
public:
    bool init(Ptr<ActionInterval> action);

    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The curve alone, for tests and for callers that ease their own values.
    virtual float ease(float t) const = 0;

protected:
    Ptr<ActionInterval> cloneInner() const;
    Ptr<ActionInterval> reverseInner() const;

    Ptr<ActionInterval> _inner;
};

// An ease with a rate (the exponent of the power curves).
class EaseRateAction : public ActionEase {
public:
    bool init(Ptr<ActionInterval> action, float rate);
    float getRate() const { return _rate; }

protected:
    float _rate = 2.0f;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static Ptr<EaseIn> create(Ptr<ActionInterval> action, float rate);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static Ptr<EaseOut> create(Ptr<ActionInterval> action, float rate);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// The power curve in the first half, its mirror in the second.
class EaseInOut : public EaseRateAction {
public:
    static Ptr<EaseInOut> create(Ptr<ActionInterval> action, float rate);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// Pulls back a little before it goes; the reverse of EaseBackOut.
class EaseBackIn : public ActionEase {
public:
    static Ptr<EaseBackIn> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
public:
    static Ptr<EaseBackOut> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// Bounces at the start; the reverse of EaseBounceOut.
class EaseBounceIn : public ActionEase {
public:
    static Ptr<EaseBounceIn> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// Hits the end and bounces back three times, smaller each time.
class EaseBounceOut : public ActionEase {
public:
    static Ptr<EaseBounceOut> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

// Quarter sine waves: slow start, slow end, or both.
class EaseSineIn : public ActionEase {
public:
    static Ptr<EaseSineIn> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static Ptr<EaseSineOut> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static Ptr<EaseSineInOut> create(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float ease(float t) const override;
};

} // namespace eng
