#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>

namespace eng {

class Event;

// Receives keys. Every eligible keyboard listener gets each key, front-most first,
// unless one of them stops the event. The Back key arrives as a release.
class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(KeyCode, Event*)>;

    static Ptr<EventListenerKeyboard> create();

    Ptr<EventListener> clone() const override;

    Callback onKeyPressed;
    Callback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    EventListenerKeyboard(const EventListenerKeyboard&) = default;
};

} // namespace eng
