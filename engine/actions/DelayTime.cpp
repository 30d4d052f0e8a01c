/*
 * Lets time pass: the inherited clock alone decides when it is done.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

Ptr<DelayTime> DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }

Ptr<Action> DelayTime::clone() const { return create(_duration); }

void DelayTime::update(float) {}

} // namespace eng
