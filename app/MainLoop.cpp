/*
 * Runs the game from launch to last frame, either without a display or in an SDL window. Both ways
 * give the Director a renderer, launch the delegate, let a FrameLoop run frames until it or a stop
 * signal ends the run, and only then ask for the screenshot, so that it shows the final state.
 * Captures are fulfilled from the renderer's end-frame hook, which means a frame must be drawn for
 * one to complete. The desktop run also lends its window and listener to global hooks, and takes
 * those back before its locals go.
 */
#include "app/MainLoop.h"

#include "app/AppPaths.h"
#include "app/BindingsShown.h"
#include "app/CommandLine.h"
#include "app/ControlsFile.h"
#include "app/ControlsRebinding.h"
#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "app/FramePacer.h"
#include "app/HostOverlay.h"
#include "app/StopSignal.h"
#include "Input/BattleKeys.h"
#include "Input/MenuFocus.h"
#include "Input/Rebinding.h"
#include "Systems/GameSettings.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/app/HostCalls.h"
#include "engine/image/ImageDecoder.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

#include <cstdio>
#include <filesystem>

namespace app {

namespace {

// Overlays go over the scene, then any capture reads the finished frame.
void hookUp(eng::sdl::SdlRenderer& renderer, HostOverlay& overlay, FrameCapture& capture)
{
    // The hook holds references, so the overlay and the capture must live as long as the renderer
    // may still end a frame. Pixels are read back only when a capture is waiting.
    renderer.setEndFrameHook([&overlay, &capture](eng::sdl::SdlRenderer& r) {
        overlay.draw(r);
        if (capture.hasPending()) {
            capture.fulfil(r.readPixels());
        }
    });
}

// `failed` must outlive the capture: both loops fulfil it before they return.
void askForScreenshot(const Options& options, FrameCapture& capture, bool& failed)
{
    if (options.screenshot.empty()) {
        return;
    }
    // This only queues the request; the callback runs when a later frame, or an explicit fulfil,
    // completes it.
    capture.captureScreen(
        [&failed](bool ok, const std::string& path) {
            if (!ok) {
                failed = true;
                std::fprintf(stderr, "tankgame: cannot write the screenshot '%s'\n", path.c_str());
            }
        },
        options.screenshot);
}

// Bounds the sleep of a background window, so the loop still looks at the stop signal about ten
// times a second.
constexpr int kBackgroundWaitMs = 100;
// The battle's rumble, felt on the pad the window hears while the window is open.
constexpr const char* kRumbleMethod = "rumble";
// JNI notation for a method that takes one int and returns nothing.
constexpr const char* kRumbleSignature = "(I)V";
constexpr float kRumbleStrength = 0.5f;

// The game's name in the player's language and its icon, both from the asset pack; the
// window keeps its plain title when they are missing.
void dressWindow(eng::sdl::SdlWindow& window)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (const std::optional<std::string> title = files->getStringFromFile(languagePath + "title.txt")) {
        std::string text = *title;
        // Trailing line ends and spaces in the file are not part of the name: "Name\r\n" gives
        // "Name", and a file of blanks alone leaves the title as it was.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
            text.pop_back();
        }
        if (!text.empty()) {
            window.setTitle(text);
        }
    }
    if (const std::optional<std::vector<std::uint8_t>> png = files->getDataFromFile(languagePath + "ui/logoUI/icon.png")) {
        if (const eng::Ptr<eng::Texture2D> picture = eng::ImageDecoder::decode(*png)) {
            window.setIcon({picture->getPixelsWide(), picture->getPixelsHigh(), picture->getPixels()});
        }
    }
}

// F11 and Alt+Enter are a choice of the window mode too, kept for the next start.
void keepFullscreen(bool on)
{
    // Starts from the current settings so that only the window mode changes. If they cannot be
    // kept, the failure is printed and the window stays as it is.
    Settings settings = GameSettings::current();
    settings.fullscreen = on;
    std::string error;
    if (!GameSettings::change(settings, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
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
    // Gives the frame's renderer, or null when no capture waits and drawing can be skipped. The
    // canvas is kept once made. If it cannot be made, the null renderer stands in; that one has no
    // end-frame hook, so the capture stays pending and the next call tries again.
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

    FrameLoop loop(parts, FrameLoop::Pacing::OneStepPerFrame, nullptr, drawTarget);
    // Without a frame count the run still ends: 600 steps of 1/60 s are ten seconds of game time.
    loop.setStepLimit(options.frames.value_or(kDefaultHeadlessFrames));
    while (StopSignal::received() == 0 && loop.frame(kFrameSeconds)) {
    }
    // Counted before the extra draw below, so the screenshot does not add a frame to the result.
    RunResult result{0, loop.frames()};
    bool screenshotFailed = false; // written by the capture's callback
    askForScreenshot(options, parts.capture, screenshotFailed);
    if (parts.capture.hasPending()) {
        // With a capture pending drawTarget() never gives null, so the Director has something to
        // draw to.
        director->setRenderer(drawTarget());
        director->drawScene();
        if (parts.capture.hasPending()) {
            // No canvas could be made: report the failure rather than wait forever.
            parts.capture.fulfil({});
        }
    }
    // The null renderer and the canvas are locals of this function, so the Director must let go of
    // them before it returns.
    director->setRenderer(nullptr);
    result.screenshotFailed = screenshotFailed;
    return result;
}

RunResult runDesktop(const RunParts& parts)
{
    const Options& options = parts.options;
    std::string error;
    eng::sdl::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // Options left unset mean a window rather than full screen, and a stretched picture.
    windowOptions.fullscreen = options.fullscreen.value_or(false);
    windowOptions.scale = options.fitScale.value_or(false) ? eng::sdl::ScaleMode::Fit : eng::sdl::ScaleMode::Stretch;
    const std::string configDir = configDirFor(options.configDir);
    windowOptions.padMappings = (std::filesystem::path(configDir) / ControlsFile::kPadMappingsName).string();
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
    // The hook and the renderer are in place before the launch, so the game has a renderer from
    // the start.
    hookUp(window->renderer(), parts.overlay, parts.capture);
    director->setRenderer(&window->renderer());
    if (!parts.delegate.didFinishLaunching()) {
        std::fprintf(stderr, "tankgame: start-up failed\n");
        director->setRenderer(nullptr);
        return {1, 0};
    }

    dressWindow(*window);
    FrameLoop loop(parts, FrameLoop::Pacing::RealTime, window.get(), [&window] { return &window->renderer(); });
    // Read once a window is open: a run that never gets one leaves no file behind.
    const ControlBindings bindings = ControlsFile::load(configDir, true);
    loop.listener().setBindings(bindings);
    // The toggle comes first and the window is then asked for its state, so what is kept is the
    // mode it reports, not the one assumed.
    loop.listener().setFullscreenToggle([&window] {
        window->toggleFullscreen();
        keepFullscreen(window->isFullscreen());
    });
    // The two objects call each other: the listener offers each input name to rebinding.take(),
    // and a changed set of bindings comes back through this callback. The listener's side is
    // cleared after the loop.
    ControlsRebinding rebinding(bindings, configDir,
                                [&loop](const ControlBindings& changed) { loop.listener().setBindings(changed); });
    loop.listener().setCapture([&rebinding](const std::string& name, bool pad) { return rebinding.take(name, pad); });
    Rebinding::set(&rebinding);
    // Lets a change made in the settings reach the open window at once.
    GameSettings::setWindowHook([&window](const Settings& s) {
        window->setFullscreen(s.fullscreen);
        window->setScale(s.fitScale ? eng::sdl::ScaleMode::Fit : eng::sdl::ScaleMode::Stretch);
    });
    eng::HostCalls& host = *eng::HostCalls::getInstance();
    host.registerMethod(JniUtility::kActivityClass, kRumbleMethod, kRumbleSignature,
                        [&window](const eng::HostCalls::Args& args) -> eng::HostCalls::Result {
                            // A call without arguments, or whose first one is not an int, is
                            // ignored rather than throwing.
                            const int* ms = args.empty() ? nullptr : std::get_if<int>(&args.front());
                            if (ms != nullptr) {
                                window->rumble(kRumbleStrength, *ms);
                            }
                            return {};
                        });
    DesktopListener& listener = loop.listener();
    BattleKeys::setHintSource([&listener](int skill) { return listener.skillHint(skill); });
    MenuFocus::setPadInUse([&listener] { return listener.lastDevice() == InputDevice::Pad; });
    showBindingsOf(listener);
    loop.setStepLimit(options.frames);
    // Made right before the loop. Its first elapsed() gives one refresh period, so the time spent
    // on start-up is not passed to the game.
    FramePacer pacer(window->isVsynced(), window->refreshRate());
    bool cursorShown = true;
    // Each elapsed() marks the start of a frame and pacer.wait() sleeps relative to that mark, so
    // the order matters. At 60 Hz without vsync, a frame that takes 5 ms is followed by a sleep of
    // about 11.7 ms, and the next elapsed() gives roughly 16.7 ms.
    for (double elapsed = pacer.elapsed(); StopSignal::received() == 0 && loop.frame(elapsed);
         elapsed = pacer.elapsed()) {
        // The window is told only when the wish changes, not on every frame.
        if (const bool wanted = loop.listener().wantsCursor(elapsed); wanted != cursorShown) {
            cursorShown = wanted;
            window->showCursor(wanted);
        }
        // In the background an event ends the wait early; pacing to the screen would only wake the
        // loop for nothing.
        if (loop.idle()) {
            window->waitForEvent(kBackgroundWaitMs);
        } else {
            pacer.wait();
        }
    }
    RunResult result{0, loop.frames()};
    result.renderer = window->rendererName();
    // These hooks live in globals and refer to the window, the listener and the rebinding, which
    // are locals here. They have to be cleared before the function returns, or a later call would
    // reach destroyed objects.
    BattleKeys::setHintSource(nullptr);
    MenuFocus::setPadInUse(nullptr);
    stopShowingBindings();
    GameSettings::setWindowHook(nullptr);
    Rebinding::set(nullptr);
    loop.listener().setCapture(nullptr);
    host.unregisterMethod(JniUtility::kActivityClass, kRumbleMethod, kRumbleSignature);
    bool screenshotFailed = false; // written by the capture's callback
    askForScreenshot(options, parts.capture, screenshotFailed);
    // The loop has ended, so one more frame is drawn by hand to run the end-frame hook.
    if (parts.capture.hasPending()) {
        director->drawScene();
    }
    // If that frame did not complete the capture, an empty picture finishes it now, while the flag
    // its callback writes to still exists.
    if (parts.capture.hasPending()) {
        parts.capture.fulfil({});
    }
    // The window owns this renderer and is destroyed on return, so the Director must not keep it.
    director->setRenderer(nullptr);
    result.screenshotFailed = screenshotFailed;
    return result;
}

} // namespace app
