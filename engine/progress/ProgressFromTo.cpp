/*
 * Drives a ProgressTimer's percentage linearly between two stored ends as the action advances.
 */
#include "engine/progress/ProgressFromTo.h"

#include "engine/progress/ProgressTimer.h"

namespace eng {

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    Ptr<ProgressFromTo> a(new ProgressFromTo());
    a->initWithDuration(duration);
    a->_from = fromPercentage;
    a->_to = toPercentage;
    return a;
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        // From 20 to 80, t = 0.5 sets 50. Targets of another type are left alone.
        timer->setPercentage(_from + (_to - _from) * t);
    }
}

} // namespace eng
