/*
 * Creates and copies keyboard listeners on the heap; the constructors are private, so callers come
 * through here.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace eng {

Ptr<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return Ptr<EventListenerKeyboard>(new EventListenerKeyboard());
}

Ptr<EventListener> EventListenerKeyboard::clone() const
{
    return Ptr<EventListener>(new EventListenerKeyboard(*this));
}

} // namespace eng
