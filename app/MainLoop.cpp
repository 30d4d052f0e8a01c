#include "app/MainLoop.h"

#include "app/CommandLine.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Director.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace app {

namespace {

// Overlays go over the scene, then any capture reads the finished frame.
void hookUp(eng::sdl::SdlRenderer& renderer, HostOverlay& overlay, FrameCapture& capture)
{
    renderer.setEndFrameHook([&overlay, &capture](eng::sdl::SdlRenderer& r) {
        overlay.draw(r);
        if (capture.hasPending()) {
            capture.fulfil(r.readPixels());
        }
    });
}

void askForScreenshot(const Options& options, FrameCapture& capture)
{
    if (options.screenshot.empty()) {
        return;
    }
    capture.captureScreen(
        [](bool ok, const std::string& path) {
            if (!ok) {
                std::fprintf(stderr, "tankgame: cannot write the screenshot '%s'\n", path.c_str());
            }
        },
        options.screenshot);
}

// The window's events, with the host's overlay first in line.
class DesktopListener : public eng::sdl::WindowListener {
public:
    DesktopListener(eng::ApplicationDelegate& delegate, HostOverlay& overlay)
        : _delegate(delegate), _overlay(overlay)
    {
    }

    void onTouch(TouchPhase phase, int id, const eng::Vec2& point) override
    {
        if (!_overlay.handleTouch(phase, point)) {
            if (_seen) {
                _seen({_frame, toInputPhase(phase), id, point});
            }
            WindowListener::onTouch(phase, id, point);
        }
    }
    void onKey(Key key) override
    {
        if (!_overlay.handleKey(key)) {
            WindowListener::onKey(key);
        }
    }
    void onBackground() override
    {
        _delegate.didEnterBackground();
        eng::Director::getInstance()->stopAnimation();
    }
    void onForeground() override { _delegate.willEnterForeground(); }
    void onQuit() override { _quit = true; }

    bool quit() const { return _quit; }
    void watch(std::function<void(const TouchInput&)> seen) { _seen = std::move(seen); }
    void setFrame(std::uint64_t frame) { _frame = frame; }

private:
    eng::ApplicationDelegate& _delegate;
    HostOverlay& _overlay;
    bool _quit = false;
    std::function<void(const TouchInput&)> _seen;
    std::uint64_t _frame = 0;

    static app::TouchPhase toInputPhase(TouchPhase phase)
    {
        switch (phase) {
        case TouchPhase::Began:
            return app::TouchPhase::Began;
        case TouchPhase::Moved:
            return app::TouchPhase::Moved;
        case TouchPhase::Ended:
            break;
        }
        return app::TouchPhase::Ended;
    }
};

// The run's own touches for this frame, seen like any other.
void feedInput(const RunParts& parts, std::uint64_t frame)
{
    if (!parts.input) {
        return;
    }
    for (const TouchInput& touch : parts.input(frame)) {
        if (parts.seen) {
            parts.seen(touch);
        }
        dispatchTouch(touch);
    }
}

} // namespace

RunResult runHeadless(const RunParts& parts)
{
    const Options& options = parts.options;
    eng::Director* director = eng::Director::getInstance();
    eng::NullRenderer nothing;
    director->setRenderer(&nothing);
    if (!parts.delegate.didFinishLaunching()) {
        std::fprintf(stderr, "tankgame: start-up failed\n");
        return {1, 0};
    }
    // Made on the first capture; most headless runs never draw a pixel, and without a
    // capture waiting nothing is drawn at all (a third of a frame's cost).
    std::unique_ptr<eng::sdl::SoftwareCanvas> canvas;
    const auto drawTarget = [&]() -> eng::Renderer* {
        if (!parts.capture.hasPending()) {
            return nullptr;
        }
        if (!canvas) {
            canvas = eng::sdl::SoftwareCanvas::create(options.windowWidth, options.windowHeight);
            if (!canvas) {
                return &nothing;
            }
            hookUp(canvas->renderer(), parts.overlay, parts.capture);
        }
        return &canvas->renderer();
    };

    const std::uint64_t limit = options.frames.value_or(kDefaultHeadlessFrames);
    RunResult result;
    while (result.frames < limit && !director->isEnding()) {
        director->setRenderer(drawTarget());
        feedInput(parts, result.frames);
        director->mainLoop(kFrameSeconds);
        parts.overlay.update(kFrameSeconds);
        ++result.frames;
        if (parts.done && parts.done()) {
            break;
        }
    }
    askForScreenshot(options, parts.capture);
    if (parts.capture.hasPending()) {
        director->setRenderer(drawTarget());
        director->drawScene();
        if (parts.capture.hasPending()) {
            // No canvas could be made: report the failure rather than wait forever.
            parts.capture.fulfil({});
        }
    }
    director->setRenderer(nullptr);
    return result;
}

RunResult runDesktop(const RunParts& parts)
{
    const Options& options = parts.options;
    std::string error;
    eng::sdl::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.renderer = options.renderer;
    std::unique_ptr<eng::sdl::SdlWindow> window = eng::sdl::SdlWindow::create(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "tankgame: cannot open a window: %s (try --headless)\n", error.c_str());
        return {1, 0};
    }
    if (options.verbose) {
        std::fprintf(stderr, "tankgame: renderer %s\n", window->rendererName().c_str());
    }
    eng::Director* director = eng::Director::getInstance();
    hookUp(window->renderer(), parts.overlay, parts.capture);
    director->setRenderer(&window->renderer());
    if (!parts.delegate.didFinishLaunching()) {
        std::fprintf(stderr, "tankgame: start-up failed\n");
        director->setRenderer(nullptr);
        return {1, 0};
    }

    using Clock = std::chrono::steady_clock;
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    DesktopListener listener(parts.delegate, parts.overlay);
    listener.watch(parts.seen);
    RunResult result;
    result.renderer = window->rendererName();
    Clock::time_point next = Clock::now();
    while (!listener.quit() && !director->isEnding()) {
        // In the background nothing runs: wait for the window to come back.
        listener.setFrame(result.frames);
        window->pollEvents(listener, window->isInBackground() ? 100 : 0);
        if (listener.quit() || director->isEnding() || window->isInBackground()) {
            continue;
        }
        feedInput(parts, result.frames);
        director->mainLoop(kFrameSeconds);
        parts.overlay.update(kFrameSeconds);
        ++result.frames;
        if ((options.frames && result.frames >= *options.frames) || (parts.done && parts.done())) {
            break;
        }
        next += tick;
        const Clock::time_point now = Clock::now();
        if (next < now - tick * 6) {
            next = now; // fell far behind (a slow frame, a debugger): do not race to catch up
        }
        std::this_thread::sleep_until(next);
    }
    askForScreenshot(options, parts.capture);
    if (parts.capture.hasPending()) {
        director->drawScene();
    }
    director->setRenderer(nullptr);
    return result;
}

} // namespace app
