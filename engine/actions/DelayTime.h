/*
 * An interval action that leaves its target untouched and finishes once its duration has run out.
 */
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Waits.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    Ptr<Action> clone() const override;
    void update(float t) override;
};

} // namespace eng
