/*
 * Starts all locations at one point, so the delta is zero until the first move.
 */
#include "engine/events/Touch.h"

namespace eng {

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location)
{
}

void Touch::moveTo(const Vec2& location)
{
    _previousLocation = _location;
    _location = location;
}

} // namespace eng
