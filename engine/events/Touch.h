#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace eng {

// One finger (or the mouse) on the screen, from touch began to ended or cancelled.
// Every location is in design points.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    // Where the touch was at the event before this one; the start location at first.
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace eng
