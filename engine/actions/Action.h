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
    virtual void startWithTarget(Node* target) { _target = target; _originalTarget = target; }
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
