#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns to an angle (degrees, clockwise) the short way round; ends exactly on the angle.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _end = 0.0f;
    float _start = 0.0f;
    float _delta = 0.0f;
};

// Turns by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

} // namespace eng
