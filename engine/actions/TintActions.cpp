/*
 * Fades a node's colour, either to a fixed colour or by signed amounts. Both actions read the
 * starting colour in startWithTarget and compute every step from it through mix, so rounding
 * errors do not build up from step to step.
 */
#include "engine/actions/TintActions.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

std::uint8_t channel(float from, float to, float t)
{
    // The blended value is clamped, not the target. From 200 with +100, t = 0.5 gives 250, and
    // from t = 0.55 on the channel stays at 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(lerpExact(from, to, t), 0.0f, 255.0f)));
}

Color3B mix(const Color3B& from, float toR, float toG, float toB, float t)
{
    return {channel(from.r, toR, t), channel(from.g, toG, t), channel(from.b, toB, t)};
}

} // namespace

Ptr<TintTo> TintTo::create(float duration, const Color3B& color) { return createWithInit<TintTo>(duration, color); }

Ptr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return create(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color)
{
    _end = color;
    return initWithDuration(duration);
}

Ptr<Action> TintTo::clone() const { return create(_duration, _end); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        // Read here rather than in init, so each run begins from the colour the node has at that
        // moment.
        _start = target->getColor();
    }
}

void TintTo::update(float t)
{
    if (_target) {
        _target->setColor(mix(_start, _end.r, _end.g, _end.b, t));
    }
}

Ptr<TintBy> TintBy::create(float duration, short dr, short dg, short db)
{
    return createWithInit<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, short dr, short dg, short db)
{
    _dr = dr;
    _dg = dg;
    _db = db;
    return initWithDuration(duration);
}

Ptr<Action> TintBy::clone() const { return create(_duration, _dr, _dg, _db); }

Ptr<Action> TintBy::reverse() const
{
    return create(_duration, static_cast<short>(-_dr), static_cast<short>(-_dg), static_cast<short>(-_db));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getColor();
    }
}

void TintBy::update(float t)
{
    if (_target) {
        // The sums are made as int and passed as float, so a target such as 300 or -20 reaches
        // channel() without wrapping.
        _target->setColor(mix(_start, static_cast<float>(_start.r + _dr), static_cast<float>(_start.g + _dg),
                              static_cast<float>(_start.b + _db), t));
    }
}

} // namespace eng
