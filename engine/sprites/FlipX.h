#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Mirrors a sprite left to right (or back) at once.
class FlipX : public ActionInstant {
public:
    static Ptr<FlipX> create(bool flipped);

    Ptr<Action> clone() const override { return create(_flipped); }
    Ptr<Action> reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    bool _flipped = false;
};

} // namespace eng
