/*
 * Forwards frame naming and animation building to AnimateHelper, so callers share its rules; loop
 * wraps the result of animate in an endless repeat, which the caller has to stop.
 */
#include "Entities/FrameAnimation.h"

#include "Systems/AnimateHelper.h"

#include "engine/actions/Repeat.h"

namespace FrameAnimation {

std::string formatName(const std::string& format, int value) { return AnimateHelper::formatName(format, value); }

eng::Ptr<eng::Animate> animate(const std::string& format, int first, int last, float delay)
{
    return AnimateHelper::getInstance()->getAnimate(format, first, last, delay);
}

eng::Ptr<eng::Action> loop(const std::string& format, int first, int last, float delay)
{
    return eng::RepeatForever::create(animate(format, first, last, delay));
}

} // namespace FrameAnimation
