#include "engine/events/EventDispatcher.h"

// Placeholder until the dispatcher lands: accepts every call and delivers nothing.
namespace eng {

struct EventDispatcher::Impl {};

EventDispatcher::EventDispatcher() : _impl(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::addEventListenerWithSceneGraphPriority(Ptr<EventListener>, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener>, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::dispatchTouchBegan(int, const Vec2&) {}
void EventDispatcher::dispatchTouchMoved(int, const Vec2&) {}
void EventDispatcher::dispatchTouchEnded(int, const Vec2&) {}
void EventDispatcher::dispatchTouchCancelled(int, const Vec2&) {}
void EventDispatcher::dispatchBackKey() {}

} // namespace eng
