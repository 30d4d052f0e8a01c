/*
 * Supplies the default handling of input: touches and the Back key go to the engine's event
 * dispatcher. onKeyEvent reduces named keys to Back or Confirm and calls the virtual onKey, so an
 * override of onKey still gets them.
 */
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
    // Confirm has no default action; a program that wants it overrides onKey.
    if (key == Key::Back) {
        Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    }
}

void WindowListener::onKeyEvent(const KeyEvent& key)
{
    if (!key.down || key.repeat) {
        return;
    }
    if (key.name == "Escape" || key.name == "Backspace" || key.name == "AC Back") {
        onKey(Key::Back);
    } else if (key.name == "Return" || key.name == "Keypad Enter" || key.name == "Y") {
        onKey(Key::Confirm);
    }
}

} // namespace eng::sdl
