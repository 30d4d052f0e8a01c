/*
 * Turns a node over time, to an angle or by one. Both read the node's rotation when they start and
 * compute each update from that value, so the absolute form settles its direction once and outside
 * changes to the rotation are overwritten.
 */
#include "engine/actions/RotateActions.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Node.h"

#include <cmath>

namespace eng {

Ptr<RotateTo> RotateTo::create(float duration, float degrees) { return createWithInit<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    _end = degrees;
    return initWithDuration(duration);
}

Ptr<Action> RotateTo::clone() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getRotation();
        // The remainder keeps the turn within half a circle either way.
        _delta = std::remainder(_end - _start, 360.0f);
    }
}

void RotateTo::update(float t)
{
    if (_target) {
        // From 350 to 10 the delta is 20, so the node passes through 360; the last update writes
        // 10 itself, not 370.
        _target->setRotation(t == 1.0f ? _end : _start + _delta * t);
    }
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees) { return createWithInit<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    _delta = degrees;
    return initWithDuration(duration);
}

Ptr<Action> RotateBy::clone() const { return create(_duration, _delta); }

Ptr<Action> RotateBy::reverse() const { return create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getRotation();
    }
}

void RotateBy::update(float t)
{
    if (_target) {
        // The delta isn't reduced to half a circle, so 720 makes two full turns.
        _target->setRotation(t == 1.0f ? _start + _delta : _start + _delta * t);
    }
}

} // namespace eng
