// The browser's side of app/MainLoop.h: the page's canvas is the window, and the browser's
// animation callback drives FrameLoop one drawn frame at a time (the blocking desktop loop
// cannot run in a page). The run never returns to its caller: emscripten keeps the caller's
// stack as it is, so everything the program set up before the loop stays alive.
#include "app/MainLoop.h"

#include "app/AppPaths.h"
#include "app/BindingsShown.h"
#include "app/CommandLine.h"
#include "app/ControlsFile.h"
#include "app/ControlsRebinding.h"
#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "app/GameReport.h"
#include "app/HostOverlay.h"
#include "app/RunReport.h"
#include "app/web/LateMusic.h"
#include "app/web/PageEvents.h"
#include "Input/BattleKeys.h"
#include "Input/MenuFocus.h"
#include "Input/Rebinding.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/audio/AudioEngine.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

namespace app {

namespace {

// Steps per animation callback when the page plays itself (autoplay or a frame count): a
// fixed count, so a run is the same however fast the machine is.
constexpr int kFastSteps = 12;

// Hands the finished report to the page, which shows and tests it.
// JavaScript: the formatter would split its === and !==.
// clang-format off
EM_JS(void, publishReport, (const char* json), {
    const report = JSON.parse(UTF8ToString(json));
    Module.tankgameReport = report;
    if (typeof window !== 'undefined') {
        window.dispatchEvent(new CustomEvent('tankgame-report', {detail : report}));
    }
});
// clang-format on

// The page's timing figures (docs/PERFORMANCE.md): when the first frame was drawn, and
// the time spent in the callbacks. After the first frame the page fetches the rest.
// JavaScript: the formatter would split its === and !==.
// clang-format off
EM_JS(void, publishTiming, (double callbackMs, double steps), {
    const t = Module.tankgameTiming || (Module.tankgameTiming = {callbacks : 0, steps : 0, busyMs : 0, maxMs : 0});
    if (t.callbacks === 0) {
        t.firstFrameMs = performance.now();
        Module.tankgameRunning = true;
        if (Module.onTankgameFirstFrame) {
            Module.onTankgameFirstFrame();
        }
    }
    t.callbacks += 1;
    t.steps = steps;
    t.busyMs += callbackMs;
    t.maxMs = Math.max(t.maxMs, callbackMs);
});
// clang-format on

struct BrowserRun {
    const RunParts* parts = nullptr;
    std::unique_ptr<eng::sdl::SdlWindow> window;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<ControlsRebinding> rebinding;
    bool fast = false;
    bool drawNow = true;
    bool cursorShown = true;
    double lastMs = 0.0;
    std::string reportText;
};

// Lives as long as the page.
std::unique_ptr<BrowserRun> s_run;

// What the page's tests look at besides the desktop's report: the skill stocks, the scope,
// and whether a battle is paused.
nlohmann::ordered_json pageState()
{
    const SaveRecord& d = Global::data;
    nlohmann::ordered_json scope = nullptr;
    if (const GameScene* battle = GameScene::getInstance(); battle != nullptr && battle->getScope() != nullptr) {
        scope = {{"x", battle->getScope()->getPositionX()}, {"y", battle->getScope()->getPositionY()}};
    }
    return {{"stocks", {d.bulletsNum, d.fireRainNum, d.thunderNum}}, {"scope", scope}, {"paused", Global::isGamePause}};
}

std::string reportNow()
{
    RunSummary summary;
    summary.frames = s_run != nullptr && s_run->loop ? s_run->loop->frames() : 0;
    summary.seed = eng::Random::getSeed();
    summary.scene = screenName(eng::Director::getInstance()->getRunningScene());
    summary.missingResources = eng::MissingResources::names();
    const GameReport game;
    nlohmann::ordered_json report = buildReport(summary, &game);
    report["page"] = pageState();
    return report.dump();
}

void finish(BrowserRun& run)
{
    emscripten_cancel_main_loop();
    BattleKeys::setHintSource(nullptr);
    MenuFocus::setPadInUse(nullptr);
    stopShowingBindings();
    Rebinding::set(nullptr);
    // The last step may have run undrawn: show where the run ended.
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&run.window->renderer());
    director->drawScene();
    // As a desktop run ends: the game saves (and the page copies the save to its storage).
    run.parts->delegate.teardown();
    run.reportText = reportNow();
    publishReport(run.reportText.c_str());
}

void animationFrame(void* arg)
{
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    const double nowMs = emscripten_get_now();
    const double elapsed = run.lastMs == 0.0 ? kFrameSeconds : (nowMs - run.lastMs) / 1000.0;
    run.lastMs = nowMs;
    page::dropInputWhileHeld();
    bool going = true;
    if (run.fast) {
        for (int i = 0; i < kFastSteps && going; ++i) {
            run.drawNow = i + 1 == kFastSteps;
            going = run.loop->frame(kFrameSeconds);
        }
        run.drawNow = true;
    } else {
        going = run.loop->frame(elapsed);
    }
    if (const bool wanted = run.loop->listener().wantsCursor(elapsed); wanted != run.cursorShown) {
        run.cursorShown = wanted;
        run.window->showCursor(wanted);
    }
    publishTiming(emscripten_get_now() - nowMs, static_cast<double>(run.loop->frames()));
    if (!going) {
        finish(run);
    }
}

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

} // namespace

RunResult runHeadless(const RunParts&)
{
    std::fprintf(stderr, "tankgame: a page always has its canvas; there is no headless run here\n");
    return {1, 0};
}

RunResult runDesktop(const RunParts& parts)
{
    const Options& options = parts.options;
    eng::sdl::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.scale = options.fitScale.value_or(false) ? eng::sdl::ScaleMode::Fit : eng::sdl::ScaleMode::Stretch;
    std::string error;
    s_run = std::make_unique<BrowserRun>();
    BrowserRun* run = s_run.get();
    run->parts = &parts;
    run->window = eng::sdl::SdlWindow::create(windowOptions, error);
    if (!run->window) {
        std::fprintf(stderr, "tankgame: cannot draw on the page: %s\n", error.c_str());
        s_run.reset();
        return {1, 0};
    }
    eng::Director* director = eng::Director::getInstance();
    hookUp(run->window->renderer(), parts.overlay, parts.capture);
    director->setRenderer(&run->window->renderer());
    static LateMusic music(*eng::AudioEngine::getInstance());
    eng::AudioEngine::setInstance(&music);
    page::attach(parts.delegate, music, *run->window);
    if (!parts.delegate.didFinishLaunching()) {
        std::fprintf(stderr, "tankgame: start-up failed\n");
        director->setRenderer(nullptr);
        s_run.reset();
        return {1, 0};
    }
    run->fast = options.autoplay || options.frames.has_value();
    const FrameLoop::Pacing pacing = run->fast ? FrameLoop::Pacing::OneStepPerFrame : FrameLoop::Pacing::RealTime;
    static eng::NullRenderer unseen;
    run->loop = std::make_unique<FrameLoop>(parts, pacing, run->window.get(), [run]() -> eng::Renderer* {
        if (run->drawNow) {
            return &run->window->renderer();
        }
        return &unseen;
    });
    const std::string configDir = configDirFor(options.configDir);
    const ControlBindings bindings = ControlsFile::load(configDir, false);
    run->loop->listener().setBindings(bindings);
    run->loop->listener().setFullscreenToggle([run] { run->window->toggleFullscreen(); });
    DesktopListener& listener = run->loop->listener();
    run->rebinding = std::make_unique<ControlsRebinding>(
        bindings, configDir, [&listener](const ControlBindings& changed) { listener.setBindings(changed); });
    listener.setCapture([run](const std::string& name, bool pad) { return run->rebinding->take(name, pad); });
    Rebinding::set(run->rebinding.get());
    BattleKeys::setHintSource([&listener](int skill) { return listener.skillHint(skill); });
    MenuFocus::setPadInUse([&listener] { return listener.lastDevice() == InputDevice::Pad; });
    showBindingsOf(listener);
    run->loop->setStepLimit(options.frames);
    // Never returns: the browser calls animationFrame from now on.
    emscripten_set_main_loop_arg(animationFrame, run, 0, 1);
    return {0, 0};
}

} // namespace app

// The report as it stands now, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tankgame_report()
{
    static std::string text;
    text = app::reportNow();
    return text.c_str();
}
