#pragma once

#include "Screens/HowToPlayLayer.h"
#include "app/ControlBindings.h"

namespace app {

class DesktopListener;

// What a game key is bound to, for the How to play page: every key of the actions that send
// it and, when `withPad`, their pad buttons.
HowToPlayLayer::Bound boundTo(const ControlBindings& bindings, eng::KeyCode key, bool withPad);

// The page reads the window's bindings, and the pad's buttons while one is connected, for
// as long as the window's listener lives; `stopShowingBindings` when it goes.
void showBindingsOf(const DesktopListener& listener);
void stopShowingBindings();

} // namespace app
