#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Mirrors a sprite top to bottom (or back) at once.
class FlipY : public ActionInstant {
public:
    static Ptr<FlipY> create(bool flipped);

    Ptr<Action> clone() const override { return create(_flipped); }
    Ptr<Action> reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    bool _flipped = false;
};

} // namespace eng
