#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A listener exists only while the widget is on stage and takes touches; it holds the
// widget, so it must go when the widget leaves.
void Widget::updateListener()
{
    EventDispatcher& dispatcher = *Director::getInstance()->getEventDispatcher();
    const bool wanted = isRunning() && _touchEnabled;
    if (_listener && (!wanted || _listener->isSwallowTouches() != _swallowTouches)) {
        dispatcher.removeEventListener(_listener.get());
        _listener = nullptr;
    }
    if (!wanted || _listener) {
        return;
    }
    Ptr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowTouches);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch->getLocation()); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch->getLocation()); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch->getLocation()); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch->getLocation()); };
    _listener = listener;
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
}

} // namespace eng::ui
