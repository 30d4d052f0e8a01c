#include "app/FrameLoop.h"

#include "app/CommandLine.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/MainLoop.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace app {

namespace {

// The command line's scripted presses due before this frame: a tap lands on its frame and
// lifts on the next, on a finger of its own.
void feedPresses(const Options& options, std::uint64_t frame)
{
    constexpr int kScriptFinger = 9;
    for (const ScriptedPress& press : options.presses) {
        if (press.backKey) {
            if (press.frame == frame) {
                eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
            }
        } else if (press.frame == frame || press.frame + 1 == frame) {
            const TouchPhase phase = press.frame == frame ? TouchPhase::Began : TouchPhase::Ended;
            dispatchTouch({frame, phase, kScriptFinger, {press.x, press.y}});
        }
    }
}

} // namespace

FrameLoop::FrameLoop(const RunParts& parts, Pacing pacing, eng::sdl::SdlWindow* window,
                     std::function<eng::Renderer*()> drawTarget)
    : _parts(parts), _pacing(pacing), _window(window), _drawTarget(std::move(drawTarget)),
      _listener(parts.delegate, parts.overlay)
{
    _listener.watch(parts.seen);
    _listener.divert(parts.divert);
}

bool FrameLoop::idle() const
{
    return _window != nullptr && _window->isInBackground();
}

bool FrameLoop::over() const
{
    return _finished || _listener.quit() || eng::Director::getInstance()->isEnding();
}

bool FrameLoop::frame(double elapsedSeconds)
{
    if (over()) {
        return false;
    }
    bool happened = false;
    if (_window != nullptr) {
        _listener.setFrame(_steps);
        happened = _window->pollEvents(_listener) > 0;
    }
    if (over()) {
        return false;
    }
    if (idle()) {
        // Back from the background the game goes on where it stopped, not later.
        _accumulator.reset();
        _pictureShown = false;
        return true;
    }
    const int asked = _pacing == Pacing::OneStepPerFrame ? 1 : _accumulator.advance(elapsedSeconds);
    const int steps = _parts.pace ? _parts.pace(asked) : asked;
    for (int i = 0; i < steps && !_finished; ++i) {
        step(i + 1 == steps);
    }
    eng::Director* director = eng::Director::getInstance();
    if (steps > 0) {
        _pictureShown = _window != nullptr;
    } else if (director->isAnimating() && !(_pictureShown && !happened && !_parts.capture.hasPending())) {
        // A screen faster than the game step shows the same picture again; a window still
        // shows it unless something happened since it was drawn (an event, a capture).
        director->setRenderer(_drawTarget());
        director->drawScene();
        _pictureShown = _window != nullptr;
    }
    return !over();
}

void FrameLoop::step(bool draw)
{
    eng::Director* director = eng::Director::getInstance();
    // Only the frame's last step is drawn; the others would be overdrawn unseen.
    director->setRenderer(draw ? _drawTarget() : &_unseen);
    feedInput();
    director->mainLoop(kFrameSeconds);
    _parts.overlay.update(kFrameSeconds);
    ++_steps;
    if ((_limit && _steps >= *_limit) || (_parts.done && _parts.done())) {
        _finished = true;
    }
}

// The run's own touches for this step, seen like any other.
void FrameLoop::feedInput()
{
    feedPresses(_parts.options, _steps);
    if (!_parts.input) {
        return;
    }
    for (const TouchInput& touch : _parts.input(_steps)) {
        if (_parts.seen) {
            _parts.seen(touch);
        }
        dispatchTouch(touch);
    }
}

} // namespace app
