/*
 * Opens an SDL window with its renderer and turns SDL's events into WindowListener calls. create()
 * builds everything in order, video, pads, window, SDL renderer, SdlRenderer, and the destructor
 * takes it down from the other end. Each loop, pollEvents() drains SDL's queue through handle(),
 * which passes pad, mouse and window events to their own handlers, while touches and clicks reach
 * the listener in design coordinates by way of toDesign(). The scale mode is kept both here and in
 * the renderer, so that input lands where the picture was drawn. One pad at a time is listened to,
 * and fullscreen has two forms, SDL's own and a borderless cover, which _ownFullscreen tells
 * apart.
 */
#include "backends/sdl/SdlWindow.h"

#include "backends/sdl/RendererChoice.h"
#include "backends/sdl/ViewMapping.h"
#include "backends/sdl/WindowManagerCheck.h"
#include "engine/platform/SafeFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace eng::sdl {

namespace {

// Buttons 1..5 are touches 0..4, so two held buttons are two fingers.
int touchId(std::uint8_t button)
{
    // SDL counts buttons from 1, so the left button is touch 0 and the right one, button 3, is
    // touch 2. The test keeps a 0 from becoming -1.
    return button > 0 ? button - 1 : 0;
}

// Fingers after the mouse buttons' ids, so a mouse and a touch screen never share one.
constexpr int kFirstFingerId = 8;

int fingerId(SDL_FingerID finger)
{
    // The low 16 bits keep the sum well inside an int: ids run from 8 to 65543, above the mouse's
    // 0 to 4. Finger 3 becomes 11.
    return kFirstFingerId + static_cast<int>(finger & 0xffff);
}

// Without a display SDL may settle on a driver that shows nothing: a window nobody sees
// would run until killed. A driver asked for by name (tests, tools) is used as asked.
bool fellBackToNoDisplay(std::string& error)
{
    constexpr const char* kUnseenDrivers[] = {"dummy", "offscreen"};
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // An empty SDL_VIDEODRIVER counts as not set, so the driver is then still checked against the
    // unseen ones.
    if ((asked != nullptr && asked[0] != '\0') || driver == nullptr) {
        return false;
    }
    for (const char* unseen : kUnseenDrivers) {
        if (SDL_strcmp(driver, unseen) == 0) {
            error = std::string("no display (SDL found only its '") + driver + "' video driver; is DISPLAY set?)";
            return true;
        }
    }
    return false;
}

} // namespace

// Null means failure, with the reason in `error`. Trouble with pads or their mappings is not a
// failure: it is at most printed, and the window still opens.
std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (fellBackToNoDisplay(error)) {
        // No SdlWindow exists yet whose destructor would do this, so the video subsystem is given
        // back by hand. The failures further down just return, and `w` cleans up whatever was made
        // by then.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Pads are a bonus: a machine without them still gets its window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 && !options.padMappings.empty()) {
        // Read the safe way (a FIFO or an endless file there cannot stall the start), then
        // handed to SDL from memory. A pad mappings file from the community is under 1 MiB.
        constexpr std::size_t kMaxPadMappingBytes = 16 * 1024 * 1024;
        const SafeFile::Content file = SafeFile::read(options.padMappings, kMaxPadMappingBytes);
        if (file.ok()) {
            // SDL reads straight from `file`'s bytes without a copy, so `file` must outlive the
            // call below. The size limit also keeps the size well within the int this takes.
            SDL_RWops* bytes = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
            // The 1 has SDL close `bytes` itself, also on failure, so it must not be closed again
            // here.
            if (SDL_GameControllerAddMappingsFromRW(bytes, 1) < 0) {
                std::fprintf(stderr, "tankgame: cannot read the pad mappings '%s': %s\n",
                             options.padMappings.c_str(), SDL_GetError());
            }
        } else if (file.status != SafeFile::Status::Missing) {
            // A file that is simply missing is passed over in silence; any other failed read gets
            // this line.
            std::fprintf(stderr, "tankgame: %s; no pad mappings read\n", file.error.c_str());
        }
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->_scale = options.scale;
    // Fullscreen is asked for once the window is up, as F11 does, so it works the same
    // with or without a window manager.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // With high DPI allowed, the size asked for is in window points and the output may have more
    // pixels: 800 x 480 points can be 1600 x 960 pixels. Sizes and mouse positions in this class
    // are in points.
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (w->_window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    const RendererChoice::Result choice = RendererChoice::create(w->_window, options.renderer);
    if (choice.renderer == nullptr) {
        error = choice.error;
        return nullptr;
    }
    w->_sdlRenderer = choice.renderer;
    w->_rendererName = choice.name;
    w->_renderer = std::make_unique<SdlRenderer>(w->_sdlRenderer, true);
    w->_renderer->setScaleMode(options.scale);
    if (options.fullscreen) {
        // Comes last because setFullscreen() notes the live window's place and size to return to.
        w->setFullscreen(true);
    }
    return w;
}

SdlWindow::~SdlWindow()
{
    // The order matters: SdlRenderer's textures belong to the SDL renderer, so they must go before
    // it does, and the SDL renderer before its window.
    _renderer.reset();
    // Pads are closed while their subsystem is still up.
    for (const auto& [instance, pad] : _pads) {
        SDL_GameControllerClose(pad);
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out shuts SDL down, so its helpers (D-Bus and the like) go too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

// Waits up to `waitMs` for a first event, then takes all that are queued without waiting again,
// and returns how many it handled. With 0 or less it does not block.
int SdlWindow::pollEvents(WindowListener& listener, int waitMs)
{
    int handled = 0;
    SDL_Event event;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs) != 0) {
        // The wait has already taken this event off the queue, so the loop below would not see it.
        handle(event, listener);
        ++handled;
    }
    while (SDL_PollEvent(&event) != 0) {
        handle(event, listener);
        ++handled;
    }
    return handled;
}

void SdlWindow::dropPendingInput() const
{
    // Each pair is a first and last event type, both included, and leans on the order of SDL's
    // numbering. The joystick and controller ranges stop before the device added and removed
    // events, which must survive or `_pads` would go out of step. Quit and window events stay
    // queued too.
    constexpr std::pair<Uint32, Uint32> kInputEvents[] = {
        {SDL_KEYDOWN, SDL_TEXTINPUT},
        {SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
        {SDL_JOYAXISMOTION, SDL_JOYBUTTONUP},
        {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP},
        {SDL_FINGERDOWN, SDL_FINGERMOTION},
    };
    // Brings in what the system still holds, so that input already made but not yet queued is
    // dropped as well.
    SDL_PumpEvents();
    for (const auto& [first, last] : kInputEvents) {
        SDL_FlushEvents(first, last);
    }
}

void SdlWindow::waitForEvent(int ms) const
{
    // With a null event SDL leaves what it found in the queue, so the next pollEvents() still gets
    // it.
    SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlWindow::isVsynced() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// Hertz, or 0 when SDL cannot tell, so a caller must check before dividing by it.
double SdlWindow::refreshRate() const
{
    SDL_DisplayMode mode{};
    // SDL reports an unknown rate as 0 even when the call succeeds, hence the second question to
    // the display the window is on.
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) {
        const int display = SDL_GetWindowDisplayIndex(_window);
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
            return 0.0;
        }
    }
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

void SdlWindow::setFullscreen(bool on)
{
    if (on == isFullscreen()) {
        return;
    }
    if (on) {
        Place was;
        SDL_GetWindowPosition(_window, &was.x, &was.y);
        SDL_GetWindowSize(_window, &was.width, &was.height);
        // Saved before anything changes, since afterwards SDL would report the fullscreen size. An
        // 800 x 480 window at (100, 50) comes back to just that.
        _windowed = was;
        SDL_Rect display{};
        if (!hasWindowManager(_window) &&
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) == 0) {
            // Nobody to ask: the window covers the display itself, borderless.
            _ownFullscreen = true;
            SDL_SetWindowBordered(_window, SDL_FALSE);
            SDL_SetWindowPosition(_window, display.x, display.y);
            SDL_SetWindowSize(_window, display.w, display.h);
            return;
        }
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // The way in decides the way out: a borderless cover was never fullscreen to SDL, so it only
    // needs its size, place and border back.
    const bool own = _ownFullscreen;
    _ownFullscreen = false;
    if (!own) {
        SDL_SetWindowFullscreen(_window, 0);
    }
    // Back to the window's own size, which some drivers leave at the display's.
    if (_windowed) {
        SDL_SetWindowSize(_window, _windowed->width, _windowed->height);
        if (own) {
            SDL_SetWindowPosition(_window, _windowed->x, _windowed->y);
            SDL_SetWindowBordered(_window, SDL_TRUE);
        }
    }
}

// Both copies change together; otherwise a click would be mapped by one mode and the picture drawn
// by another.
void SdlWindow::setScale(ScaleMode scale)
{
    _scale = scale;
    _renderer->setScaleMode(scale);
}

bool SdlWindow::isFullscreen() const
{
    // The borderless cover sets no SDL fullscreen flag, so it needs its own test.
    return _ownFullscreen || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::size(int& width, int& height) const
{
    SDL_GetWindowSize(_window, &width, &height);
}

void SdlWindow::setIcon(const RgbaImage& icon)
{
    if (icon.empty()) {
        return;
    }
    // The surface borrows the icon's pixels, which is why the const is cast away, and SDL keeps
    // its own copy of the icon, so the surface can be freed at once. A row is 4 bytes a pixel: 128
    // for an icon 32 wide.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()),
                                                              icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlWindow::setTitle(const std::string& title)
{
    SDL_SetWindowTitle(_window, title.c_str());
}

void SdlWindow::showCursor(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// Mouse positions come in window points; the drawing's mapping in output pixels has the
// same shape, so the same scale mode over the window's size lands on the same spot.
Vec2 SdlWindow::toDesign(int x, int y) const
{
    int w = 0;
    int h = 0;
    size(w, h);
    return ViewMapping(static_cast<float>(w), static_cast<float>(h), _scale)
        .windowToDesign(static_cast<float>(x), static_cast<float>(y));
}

// Shakes the heard pad, or the first in `_pads` when none has been heard. True only when SDL
// accepts it, so a pad without motors gives false.
bool SdlWindow::rumble(float strength, int ms) const
{
    if (_pads.empty() || ms <= 0) {
        return false;
    }
    const auto heard = _pads.find(_activePad);
    SDL_GameController* pad = heard != _pads.end() ? heard->second : _pads.begin()->second;
    // Clamped first, because a value beyond 16 bits would not survive the cast. A strength of 0.5
    // gives 32767, for both motors alike.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    return SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(ms)) == 0;
}

// Decides whether a pad's event counts. While no pad is heard (`_activePad` below 0), the first
// that speaks takes the place and keeps it until it is unplugged. With pads 0 and 1, a press on 1
// makes it the one heard, and 0 is then ignored.
bool SdlWindow::hearPad(int instance, bool speaks)
{
    if (_activePad < 0 && speaks) {
        _activePad = instance;
    }
    return instance == _activePad;
}

void SdlWindow::handlePadEvent(const SDL_Event& event, WindowListener& listener)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, while the other pad events carry an instance
        // id. `_pads` is therefore keyed by the id asked of the opened pad, or later lookups would
        // miss.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            listener.onPadsChanged(connectedPads());
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = _pads.find(event.cdevice.which); it != _pads.end()) {
            SDL_GameControllerClose(it->second);
            _pads.erase(it);
            if (_activePad == event.cdevice.which) {
                _activePad = -1;
                // The heard pad left: whatever it held is let go.
                listener.onPadsChanged(0);
            }
            // The pads that remain are announced after the 0 above, so the listener first lets go
            // and then learns that pads are still there.
            if (!_pads.empty()) {
                listener.onPadsChanged(connectedPads());
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        // Only a press can claim the place; a release from a pad not yet heard is dropped.
        if (name != nullptr && hearPad(event.cbutton.which, down)) {
            listener.onPadButton(name, down);
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // The axis runs from -32768 to 32767, so full left would come out just below -1 without
        // the clamp.
        const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
        // A resting stick's noise does not make its pad the one heard.
        if (name != nullptr && hearPad(event.caxis.which, std::abs(value) > 0.5f)) {
            // Once a pad is heard, small values pass too, so the stick's return to the middle is
            // reported. A first push of 0.2 is dropped, one of 0.8 is not.
            listener.onPadAxis(name, value);
        }
        break;
    }
    default:
        break;
    }
}

void SdlWindow::handle(const SDL_Event& event, WindowListener& listener)
{
    using Phase = WindowListener::TouchPhase;
    switch (event.type) {
    case SDL_QUIT:
        listener.onQuit();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event, listener);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                            : event.type == SDL_FINGERUP ? Phase::Ended
                                                         : Phase::Moved;
        int w = 0;
        int h = 0;
        size(w, h);
        // SDL gives fingers as fractions of the window, so they are first scaled to points, as
        // toDesign() expects: 0.5 across an 800 wide window is 400.
        listener.onTouch(phase, fingerId(event.tfinger.fingerId),
                         toDesign(static_cast<int>(std::lround(event.tfinger.x * static_cast<float>(w))),
                                  static_cast<int>(std::lround(event.tfinger.y * static_cast<float>(h)))));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        // SDL's mouse copy of a finger (on a touch screen, in a browser) is already a touch.
        if ((event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) != SDL_TOUCH_MOUSEID) {
            handleMouseEvent(event, listener);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        handlePadEvent(event, listener);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The name follows the keyboard layout, not the key's position. A held key arrives as
        // further downs with the repeat flag set, and either Alt key counts.
        listener.onKeyEvent({SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0,
                             (event.key.keysym.mod & KMOD_ALT) != 0});
        break;
    default:
        break;
    }
}

void SdlWindow::handleMouseEvent(const SDL_Event& event, WindowListener& listener)
{
    using Phase = WindowListener::TouchPhase;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        listener.onPointerMoved();
        listener.onTouch(Phase::Began, touchId(event.button.button), toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        listener.onTouch(Phase::Ended, touchId(event.button.button), toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        listener.onPointerMoved();
        // One motion event can move several touches: with left and right held, touches 0 and 2
        // both move to the same point. With no button held, only onPointerMoved() is called.
        for (std::uint8_t button = 1; button <= 5; ++button) {
            if ((event.motion.state & SDL_BUTTON(button)) != 0) {
                listener.onTouch(Phase::Moved, touchId(button), toDesign(event.motion.x, event.motion.y));
            }
        }
        break;
    default:
        break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event, WindowListener& listener)
{
    // Read before the flags change, so the listener is told only of a real switch. An event that
    // leaves isInBackground()'s answer as it was calls nothing.
    const bool wasBackground = isInBackground();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        _minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        _minimised = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // SDL also sends SDL_QUIT when the last window is closed, so a listener can hear onQuit()
        // twice for one click. The window itself stays open here.
        listener.onQuit();
        return;
    default:
        return;
    }
    if (!wasBackground && isInBackground()) {
        listener.onBackground();
    } else if (wasBackground && !isInBackground()) {
        listener.onForeground();
    }
}

} // namespace eng::sdl
