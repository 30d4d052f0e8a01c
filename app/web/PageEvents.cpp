#include "app/web/PageEvents.h"

#include "app/web/LateMusic.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/scene/Director.h"

#include <emscripten.h>

namespace app::page {

namespace {

eng::ApplicationDelegate* s_delegate = nullptr;
LateMusic* s_music = nullptr;
bool s_hidden = false;
eng::sdl::SdlWindow* s_window = nullptr;
bool s_inputHeld = false;

// Hidden, the page may never come back (a closed tab, a phone that ends it): the game does
// what a desktop window's close and focus loss do, the battle pauses and the game saves
// (and the save's copy to the browser's storage starts). Shown again, it goes on.
void setHidden(bool hidden)
{
    if (s_delegate == nullptr || hidden == s_hidden) {
        return;
    }
    s_hidden = hidden;
    if (hidden) {
        s_delegate->didEnterBackground();
        eng::Director::getInstance()->stopAnimation();
        s_delegate->teardown();
    } else {
        s_delegate->willEnterForeground();
    }
}

} // namespace

void attach(eng::ApplicationDelegate& delegate, LateMusic& music, eng::sdl::SdlWindow& window)
{
    s_delegate = &delegate;
    s_music = &music;
    s_window = &window;
}

void dropInputWhileHeld()
{
    if (s_inputHeld && s_window != nullptr) {
        s_window->dropPendingInput();
    }
}

} // namespace app::page

extern "C" {

EMSCRIPTEN_KEEPALIVE void tankgame_page_hidden(int hidden) { app::page::setHidden(hidden != 0); }

EMSCRIPTEN_KEEPALIVE void tankgame_hold_input(int held) { app::page::s_inputHeld = held != 0; }

EMSCRIPTEN_KEEPALIVE void tankgame_music_arrived()
{
    if (app::page::s_music != nullptr) {
        app::page::s_music->arrived();
    }
}
}
