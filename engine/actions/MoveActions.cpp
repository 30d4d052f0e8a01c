/*
 * Moves a node by an offset or to a fixed position. The relative move re-reads the node's position
 * on each update and folds outside changes into its base, while the absolute one writes points
 * between its recorded start and its end, overriding other moves. Both take their start position
 * when started, not when created.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Node.h"

namespace eng {

Ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

Ptr<Action> MoveBy::clone() const { return create(_duration, _delta); }

Ptr<Action> MoveBy::reverse() const { return create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getPosition();
        // Equal to the start, so the first update sees no outside movement.
        _previous = _start;
    }
}

void MoveBy::update(float t)
{
    if (!_target) {
        return;
    }
    // Whatever moved the node since our last step (another move, game code) shifts our base.
    _start += _target->getPosition() - _previous;
    // From 0 with a delta of 10, if something else adds 3 between steps, t = 0.5 gives 8 rather
    // than 5.
    const Vec2 position = t == 1.0f ? _start + _delta : _start + _delta * t;
    _target->setPosition(position);
    _previous = position;
}

Ptr<MoveTo> MoveTo::create(float duration, const Vec2& position)
{
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return initWithDuration(duration);
}

Ptr<Action> MoveTo::clone() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getPosition();
    }
}

void MoveTo::update(float t)
{
    if (_target) {
        _target->setPosition(lerpExact(_start, _end, t));
    }
}

} // namespace eng
