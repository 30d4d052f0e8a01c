#pragma once

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/WindowListener.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng::sdl {

struct WindowOptions {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    std::string title = "tankgame";
    // "auto", "software" or an SDL render driver's name (see RendererChoice).
    std::string renderer = "auto";
};

// A resizable window showing the design area stretched to fit, with its renderer.
// Mouse buttons become touches, Escape and Backspace the Back key; losing focus or
// being minimised is the background, getting both back the foreground.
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

    // Handles every pending event; with `waitMs` > 0 first waits that long for one.
    void pollEvents(WindowListener& listener, int waitMs = 0);
    bool isInBackground() const { return _minimised || !_focused; }

private:
    SdlWindow() = default;
    void handle(const SDL_Event& event, WindowListener& listener);
    void handleWindowEvent(const SDL_Event& event, WindowListener& listener);
    Vec2 toDesign(int x, int y) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::string _rendererName;
    bool _focused = true;
    bool _minimised = false;
};

} // namespace eng::sdl
