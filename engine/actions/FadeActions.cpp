/*
 * Drives a node's opacity by interpolation: starting records the opacity the node has at that
 * moment, and each update blends from it to the stored end value. The in and out variants only fix
 * that end value and name each other as reverse, so a reversed fade still begins at whatever
 * opacity the node has then.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) { return createWithInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    _end = opacity;
    return initWithDuration(duration);
}

Ptr<Action> FadeTo::clone() const { return create(_duration, _end); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _start = target->getOpacity();
    }
}

void FadeTo::update(float t)
{
    if (!_target) {
        return;
    }
    // Eases may overshoot; keep the value inside a byte.
    const float value = std::clamp(lerpExact(_start, _end, t), 0.0f, 255.0f);
    // Rounds to the nearest step instead of cutting off, so 127.6 becomes 128.
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

Ptr<FadeIn> FadeIn::create(float duration) { return createWithInit<FadeIn>(duration); }
Ptr<Action> FadeIn::clone() const { return create(_duration); }
Ptr<Action> FadeIn::reverse() const { return FadeOut::create(_duration); }

Ptr<FadeOut> FadeOut::create(float duration) { return createWithInit<FadeOut>(duration); }
Ptr<Action> FadeOut::clone() const { return create(_duration); }
Ptr<Action> FadeOut::reverse() const { return FadeIn::create(_duration); }

} // namespace eng
