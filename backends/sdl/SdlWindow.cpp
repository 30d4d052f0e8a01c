#include "backends/sdl/SdlWindow.h"

#include "backends/sdl/RendererChoice.h"
#include "backends/sdl/ViewMapping.h"

#include <SDL.h>

namespace eng::sdl {

namespace {

// Buttons 1..5 are touches 0..4, so two held buttons are two fingers.
int touchId(std::uint8_t button)
{
    return button > 0 ? button - 1 : 0;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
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
    return w;
}

SdlWindow::~SdlWindow()
{
    _renderer.reset();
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

void SdlWindow::pollEvents(WindowListener& listener, int waitMs)
{
    SDL_Event event;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs) != 0) {
        handle(event, listener);
    }
    while (SDL_PollEvent(&event) != 0) {
        handle(event, listener);
    }
}

Vec2 SdlWindow::toDesign(int x, int y) const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return ViewMapping(static_cast<float>(w), static_cast<float>(h))
        .windowToDesign(static_cast<float>(x), static_cast<float>(y));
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
    case SDL_MOUSEBUTTONDOWN:
        listener.onTouch(Phase::Began, touchId(event.button.button), toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        listener.onTouch(Phase::Ended, touchId(event.button.button), toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        for (std::uint8_t button = 1; button <= 5; ++button) {
            if ((event.motion.state & SDL_BUTTON(button)) != 0) {
                listener.onTouch(Phase::Moved, touchId(button), toDesign(event.motion.x, event.motion.y));
            }
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat != 0) {
            break;
        }
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            listener.onKey(WindowListener::Key::Back);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_y:
            listener.onKey(WindowListener::Key::Confirm);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event, WindowListener& listener)
{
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
