#include "backends/sdl/WindowListener.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng::sdl {

void WindowListener::onTouch(TouchPhase phase, int id, const Vec2& point)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        dispatcher->dispatchTouchBegan(id, point);
        break;
    case TouchPhase::Moved:
        dispatcher->dispatchTouchMoved(id, point);
        break;
    case TouchPhase::Ended:
        dispatcher->dispatchTouchEnded(id, point);
        break;
    }
}

void WindowListener::onKey(Key key)
{
    if (key == Key::Back) {
        Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    }
}

} // namespace eng::sdl
