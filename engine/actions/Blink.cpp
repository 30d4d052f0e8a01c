/*
 * Switches a node's visibility from the action's progress; the visibility read at the start is put
 * back by the last update and by stop.
 */
#include "engine/actions/Blink.h"

#include "engine/base/Node.h"

#include <cmath>

namespace eng {

Ptr<Blink> Blink::create(float duration, int times) { return createWithInit<Blink>(duration, times); }

bool Blink::init(float duration, int times)
{
    // No blinks is a bad count; it would divide by zero.
    _times = times > 0 ? times : 0;
    return initWithDuration(duration);
}

Ptr<Action> Blink::clone() const { return create(_duration, _times); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _originalVisible = target->isVisible();
    }
}

void Blink::stop()
{
    // Must precede the base stop, which clears _target; a second stop then changes nothing.
    if (_target) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!_target || _times == 0) {
        return;
    }
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.0f / static_cast<float>(_times);
    // With _times = 2 a slice is 0.5: t = 0.6 leaves 0.1, hidden; t = 0.8 leaves 0.3, shown.
    _target->setVisible(std::fmod(t, slice) > slice * 0.5f);
}

} // namespace eng
