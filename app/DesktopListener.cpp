#include "app/DesktopListener.h"

#include "app/HostOverlay.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/scene/Director.h"

namespace app {

namespace {

app::TouchPhase toInputPhase(eng::sdl::WindowListener::TouchPhase phase)
{
    using Phase = eng::sdl::WindowListener::TouchPhase;
    switch (phase) {
    case Phase::Began:
        return app::TouchPhase::Began;
    case Phase::Moved:
        return app::TouchPhase::Moved;
    case Phase::Ended:
        break;
    }
    return app::TouchPhase::Ended;
}

} // namespace

void DesktopListener::onTouch(TouchPhase phase, int id, const eng::Vec2& point)
{
    if (_overlay.handleTouch(phase, point)) {
        return;
    }
    if (_seen) {
        _seen({_frame, toInputPhase(phase), id, point});
    }
    WindowListener::onTouch(phase, id, point);
}

void DesktopListener::onKey(Key key)
{
    if (!_overlay.handleKey(key)) {
        WindowListener::onKey(key);
    }
}

void DesktopListener::onBackground()
{
    _delegate.didEnterBackground();
    eng::Director::getInstance()->stopAnimation();
}

void DesktopListener::onForeground()
{
    _delegate.willEnterForeground();
}

} // namespace app
