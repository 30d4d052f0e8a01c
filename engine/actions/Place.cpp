/*
 * Sets the target's position in one update whatever time is passed in, and does nothing without a
 * target.
 */
#include "engine/actions/Place.h"

#include "engine/base/Node.h"

namespace eng {

Ptr<Place> Place::create(const Vec2& position) { return createWithInit<Place>(position); }

bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}

Ptr<Action> Place::clone() const { return create(_position); }

void Place::update(float)
{
    if (_target) {
        _target->setPosition(_position);
    }
}

} // namespace eng
