/*
 * Moves a node to a fresh random spot around its starting point on each update and puts it back at
 * the end. startWithTarget() records that point, update() offsets from it, and both the final
 * update() and stop() restore it. With a seen share other than 1, a draw offset goes along with
 * each move.
 */
#include "engine/actions/Shake.h"

#include "engine/base/Node.h"
#include "engine/platform/Random.h"

#include <cmath>

namespace eng {

Ptr<Shake> Shake::create(float duration, float strength) { return create(duration, strength, strength); }

Ptr<Shake> Shake::create(float duration, float strengthX, float strengthY)
{
    return createWithInit<Shake>(duration, strengthX, strengthY);
}

bool Shake::init(float duration, float strengthX, float strengthY)
{
    // A negative strength means the same range as a positive one.
    _strengthX = std::fabs(strengthX);
    _strengthY = std::fabs(strengthY);
    return initWithDuration(duration);
}

Ptr<Action> Shake::clone() const
{
    Ptr<Shake> copy = create(_duration, _strengthX, _strengthY);
    if (copy) {
        // create() takes no share, so the copy gets it here.
        copy->setSeenShare(_seenShare);
    }
    return copy;
}

void Shake::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getPosition();
    }
}

void Shake::stop()
{
    if (_target) {
        _target->setPosition(_start);
        if (_seenShare != 1.0f) {
            _target->setDrawOffset({});
        }
    }
    ActionInterval::stop();
}

void Shake::update(float t)
{
    if (!_target) {
        return;
    }
    if (t >= 1.0f) {
        _target->setPosition(_start);
        if (_seenShare != 1.0f) {
            _target->setDrawOffset({});
        }
        return;
    }
    const float dx = Random::rangeReal(-_strengthX, _strengthX);
    const float dy = Random::rangeReal(-_strengthY, _strengthY);
    _target->setPosition(_start + Vec2(dx, dy));
    if (_seenShare != 1.0f) {
        // With a share of 0.25 and dx = 8 the node stands 8 to the right, the offset is 8 * -0.75
        // = -6, and the picture moves by 2.
        _target->setDrawOffset(Vec2(dx, dy) * (_seenShare - 1.0f));
    }
}

} // namespace eng
