#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Ptr<Place> create(const Vec2& position);
    bool init(const Vec2& position);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    Vec2 _position;
};

} // namespace eng
