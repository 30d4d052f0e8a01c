/*
 * Changes the pace of another interval action by bending its progress. The wrapper takes the inner
 * action's duration and runs the only clock: the inner action is started, updated and stopped
 * through it but never stepped. Each update passes t through the subclass's ease() and hands the
 * result to the inner update. Clones and reverses wrap a fresh inner action, so the two trees
 * share no running state.
 */
#include "engine/actions/EaseActions.h"
#include "engine/base/StableMath.h"

#include "engine/actions/ActionHelpers.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t)
{
    constexpr float kBounce = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return kBounce * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return kBounce * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return kBounce * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return kBounce * t * t + 0.984375f;
}

// A zero rate has no inverse; 1 stands in, which makes the power curve linear.
float safeInverse(float rate) { return rate != 0.0f ? 1.0f / rate : 1.0f; }

} // namespace

// ---------------------------------------------------------------- base

bool ActionEase::init(Ptr<ActionInterval> action)
{
    // The other methods use _inner without a null check, so init must refuse a missing one.
    if (!action) {
        return false;
    }
    _inner = std::move(action);
    return initWithDuration(_inner->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action is stopped only while this one has a target, so a repeated stop does not
    // reach it. The base call comes last because it clears that target.
    if (_target) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (_target) {
        // The ends are passed through untouched so that the inner action lands exactly.
        _inner->update(t == 0.0f || t == 1.0f ? t : ease(t));
    }
}

Ptr<ActionInterval> ActionEase::cloneInner() const { return cloneAs(*_inner); }

Ptr<ActionInterval> ActionEase::reverseInner() const { return reverseAs(*_inner); }

bool EaseRateAction::init(Ptr<ActionInterval> action, float rate)
{
    _rate = rate;
    return ActionEase::init(std::move(action));
}

// ---------------------------------------------------------------- power curves

Ptr<EaseIn> EaseIn::create(Ptr<ActionInterval> action, float rate)
{
    return createWithInit<EaseIn>(std::move(action), rate);
}
Ptr<Action> EaseIn::clone() const { return create(cloneInner(), _rate); }
// Keeps the class and inverts the rate: rate 2 becomes 0.5, so t = 0.25 maps to 0.5 instead of
// 0.0625.
Ptr<Action> EaseIn::reverse() const { return create(reverseInner(), safeInverse(_rate)); }
float EaseIn::ease(float t) const { return math::pow(t, _rate); }

Ptr<EaseOut> EaseOut::create(Ptr<ActionInterval> action, float rate)
{
    return createWithInit<EaseOut>(std::move(action), rate);
}
Ptr<Action> EaseOut::clone() const { return create(cloneInner(), _rate); }
Ptr<Action> EaseOut::reverse() const { return create(reverseInner(), safeInverse(_rate)); }
// The rate is inverted here, so rate 2 takes the square root: t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return math::pow(t, safeInverse(_rate)); }

Ptr<EaseInOut> EaseInOut::create(Ptr<ActionInterval> action, float rate)
{
    return createWithInit<EaseInOut>(std::move(action), rate);
}
Ptr<Action> EaseInOut::clone() const { return create(cloneInner(), _rate); }
// The curve is symmetric about its midpoint, so the same rate serves both directions.
Ptr<Action> EaseInOut::reverse() const { return create(reverseInner(), _rate); }
float EaseInOut::ease(float t) const
{
    // Doubling t gives each half its own 0 to 1 range, and both meet at 0.5. With rate 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * math::pow(t, _rate);
    }
    return 1.0f - 0.5f * math::pow(2.0f - t, _rate);
}

// ---------------------------------------------------------------- back

Ptr<EaseBackIn> EaseBackIn::create(Ptr<ActionInterval> action) { return createWithInit<EaseBackIn>(std::move(action)); }
Ptr<Action> EaseBackIn::clone() const { return create(cloneInner()); }
Ptr<Action> EaseBackIn::reverse() const { return EaseBackOut::create(reverseInner()); }
// Goes below 0 before rising: t = 0.5 gives about -0.088, so the inner update must cope with
// values outside 0 to 1.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

Ptr<EaseBackOut> EaseBackOut::create(Ptr<ActionInterval> action)
{
    return createWithInit<EaseBackOut>(std::move(action));
}
Ptr<Action> EaseBackOut::clone() const { return create(cloneInner()); }
Ptr<Action> EaseBackOut::reverse() const { return EaseBackIn::create(reverseInner()); }
float EaseBackOut::ease(float t) const
{
    t -= 1.0f;
    // EaseBackIn turned end for end, so it overshoots 1 instead: t = 0.5 gives about 1.088.
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

// ---------------------------------------------------------------- bounce

Ptr<EaseBounceIn> EaseBounceIn::create(Ptr<ActionInterval> action)
{
    return createWithInit<EaseBounceIn>(std::move(action));
}
Ptr<Action> EaseBounceIn::clone() const { return create(cloneInner()); }
Ptr<Action> EaseBounceIn::reverse() const { return EaseBounceOut::create(reverseInner()); }
// Runs bounceOut backwards and upside down, putting the small bounces first; this mirror is why
// the two classes reverse into each other.
float EaseBounceIn::ease(float t) const { return 1.0f - bounceOut(1.0f - t); }

Ptr<EaseBounceOut> EaseBounceOut::create(Ptr<ActionInterval> action)
{
    return createWithInit<EaseBounceOut>(std::move(action));
}
Ptr<Action> EaseBounceOut::clone() const { return create(cloneInner()); }
Ptr<Action> EaseBounceOut::reverse() const { return EaseBounceIn::create(reverseInner()); }
float EaseBounceOut::ease(float t) const { return bounceOut(t); }

// ---------------------------------------------------------------- sine

Ptr<EaseSineIn> EaseSineIn::create(Ptr<ActionInterval> action) { return createWithInit<EaseSineIn>(std::move(action)); }
Ptr<Action> EaseSineIn::clone() const { return create(cloneInner()); }
Ptr<Action> EaseSineIn::reverse() const { return EaseSineOut::create(reverseInner()); }
// A quarter cosine wave, slow at the start: t = 0.5 gives about 0.293.
float EaseSineIn::ease(float t) const { return 1.0f - math::cos(t * kPi * 0.5f); }

Ptr<EaseSineOut> EaseSineOut::create(Ptr<ActionInterval> action)
{
    return createWithInit<EaseSineOut>(std::move(action));
}
Ptr<Action> EaseSineOut::clone() const { return create(cloneInner()); }
Ptr<Action> EaseSineOut::reverse() const { return EaseSineIn::create(reverseInner()); }
float EaseSineOut::ease(float t) const { return math::sin(t * kPi * 0.5f); }

Ptr<EaseSineInOut> EaseSineInOut::create(Ptr<ActionInterval> action)
{
    return createWithInit<EaseSineInOut>(std::move(action));
}
Ptr<Action> EaseSineInOut::clone() const { return create(cloneInner()); }
Ptr<Action> EaseSineInOut::reverse() const { return create(reverseInner()); }
// Half a cosine wave scaled to 0 to 1, symmetric about 0.5, so reverse() can keep this class.
float EaseSineInOut::ease(float t) const { return 0.5f * (1.0f - math::cos(t * kPi)); }

} // namespace eng
