/*
 * Creates and copies touch listeners; a clone takes the callbacks and the swallow setting, but not
 * the node.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

namespace eng {

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return Ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

Ptr<EventListener> EventListenerTouchOneByOne::clone() const
{
    return Ptr<EventListener>(new EventListenerTouchOneByOne(*this));
}

} // namespace eng
