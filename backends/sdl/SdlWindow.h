#pragma once

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/WindowListener.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace eng::sdl {

struct WindowOptions {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    ScaleMode scale = ScaleMode::Stretch;
    std::string title = "tankgame";
    // A controller mapping file to add to SDL's own and SDL_GAMECONTROLLERCONFIG; may be absent.
    std::string padMappings;
    // "auto", "software" or an SDL render driver's name (see RendererChoice).
    std::string renderer = "auto";
};

// A resizable window showing the design area as the scale mode says, with its renderer.
// Mouse buttons become touches (mapped through the same scale), keys and game pads go to
// the listener by name; losing focus or being minimised is the background, getting both
// back the foreground. Pads come and go at any time; of several, the first one used is
// heard until it is unplugged.
class SdlWindow {
public:
    // Starts SDL's video subsystem; null (and `error` set) when there is no display.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& renderer() { return *_renderer; }
    // The renderer in use, as SDL names it.
    const std::string& rendererName() const { return _rendererName; }

    // Handles every pending event (returns how many); with `waitMs` > 0 first waits that long
    // for one.
    int pollEvents(WindowListener& listener, int waitMs = 0);
    // Drops the player's input waiting in the queue (keys, mouse, fingers, pad presses);
    // window and device events stay. For a page that holds input back for a while.
    void dropPendingInput() const;
    bool isInBackground() const { return _minimised || !_focused; }
    // Sleeps until an event is pending (left for pollEvents) or `ms` have passed.
    void waitForEvent(int ms) const;
    // Whether presenting a frame waits for the screen's refresh.
    bool isVsynced() const;
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    double refreshRate() const;

    // Full screen at the desktop's own mode, or back to the window.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Stretch or fit from the next frame on, for the picture and the mouse alike.
    void setScale(ScaleMode scale);
    // The picture at the corner of the window and in task switchers.
    void setIcon(const RgbaImage& icon);
    void setTitle(const std::string& title);
    // Shows or hides the mouse pointer over the window.
    void showCursor(bool shown);
    // The window's size in points, as mouse positions count them.
    void size(int& width, int& height) const;
    int connectedPads() const { return static_cast<int>(_pads.size()); }
    // Rumbles the pad heard (or else the first one) for `ms`; false when none can.
    bool rumble(float strength, int ms) const;

private:
    SdlWindow() = default;
    void handle(const SDL_Event& event, WindowListener& listener);
    void handleWindowEvent(const SDL_Event& event, WindowListener& listener);
    void handleMouseEvent(const SDL_Event& event, WindowListener& listener);
    void handlePadEvent(const SDL_Event& event, WindowListener& listener);
    // Whether input from this pad counts; the first pad to speak becomes the one heard.
    bool hearPad(int instance, bool speaks);
    Vec2 toDesign(int x, int y) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    ScaleMode _scale = ScaleMode::Stretch;
    std::string _rendererName;
    bool _focused = true;
    bool _minimised = false;
    // Where the window was before it went fullscreen, and whether it made itself so (no
    // window manager to ask).
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::optional<Place> _windowed;
    bool _ownFullscreen = false;
    std::map<int, _SDL_GameController*> _pads; // by joystick instance
    int _activePad = -1;
};

} // namespace eng::sdl
