#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Moves a ProgressTimer's percentage from one value to another over a duration.
class ProgressFromTo : public ActionInterval {
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage);

    Ptr<Action> clone() const override { return create(_duration, _from, _to); }
    Ptr<Action> reverse() const override { return create(_duration, _to, _from); }
    void update(float t) override;

private:
    float _from = 0.0f;
    float _to = 0.0f;
};

} // namespace eng
