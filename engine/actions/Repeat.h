#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs an action a fixed number of times back to back; each round restarts it from
// where the node is then. Leftover time of a round goes to the next.
class Repeat : public ActionInterval {
public:
    // Null for a null action.
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    bool init(Ptr<FiniteTimeAction> action, unsigned times);

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    void updateLastRound(double local, float t);

    Ptr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _lastFired = false;
};

// Runs an interval action again and again until stopped.
class RepeatForever : public Action {
public:
    // Null for a null action.
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action);
    bool init(Ptr<ActionInterval> action);

    ActionInterval* getInnerAction() const { return _inner.get(); }

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    Ptr<ActionInterval> _inner;
};

} // namespace eng
