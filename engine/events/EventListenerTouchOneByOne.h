#pragma once

#include "engine/events/EventListener.h"

#include <functional>

namespace eng {

class Event;
class Touch;

// Receives touches one at a time. onTouchBegan returning true claims the touch: only
// claimers get its moved, ended and cancelled events. A swallowing claimer also hides
// the began from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static Ptr<EventListenerTouchOneByOne> create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    Ptr<EventListener> clone() const override;

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    EventListenerTouchOneByOne(const EventListenerTouchOneByOne&) = default;

    bool _swallowTouches = false;
};

} // namespace eng
