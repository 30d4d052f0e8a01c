/*
 * Copies a listener's type and enabled flag, leaving the copy unregistered.
 */
#include "engine/events/EventListener.h"


namespace eng {

EventListener::EventListener(const EventListener& other) : Ref(), _type(other._type), _enabled(other._enabled) {}

} // namespace eng
