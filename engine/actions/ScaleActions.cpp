/*
 * Scales a node over time on both axes, blending from the scale recorded at the start to an end
 * scale. The relative form inherits that update and only works out its end scale at the start,
 * when the node's scale is known, so running it again multiplies from the scale the node has then.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Node.h"

namespace eng {

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

Ptr<Action> ScaleTo::clone() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _startX = target->getScaleX();
        _startY = target->getScaleY();
    }
}

void ScaleTo::update(float t)
{
    if (_target) {
        _target->setScale(lerpExact(_startX, _endX, t), lerpExact(_startY, _endY, t));
    }
}

Ptr<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return createWithInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    // The end scale isn't set here; it is filled in when the action starts.
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

Ptr<Action> ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

Ptr<Action> ScaleBy::reverse() const
{
    // A factor of 4 reverses to 0.25, while 0 gives 1 and avoids dividing by zero.
    const auto inverse = [](float f) { return f != 0.0f ? 1.0f / f : 1.0f; };
    return create(_duration, inverse(_factorX), inverse(_factorY));
}

void ScaleBy::startWithTarget(Node* target)
{
    // Has to come first, as it records the start scale used below: a start of 2 with a factor of
    // 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

} // namespace eng
