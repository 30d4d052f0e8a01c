/*
 * Answers the How to play page's question of which keys and pad buttons stand for a game key.
 */
#include "app/BindingsShown.h"

#include "app/DesktopListener.h"

namespace app {

// Several actions may send the same key, so the loop goes on after a match and joins their lists
// in action order.
HowToPlayLayer::Bound boundTo(const ControlBindings& bindings, eng::KeyCode key, bool withPad)
{
    HowToPlayLayer::Bound bound;
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        if (keyCodeFor(action) != key) {
            continue;
        }
        const std::vector<std::string>& keys = bindings.keys(action);
        bound.keys.insert(bound.keys.end(), keys.begin(), keys.end());
        if (withPad) {
            const std::vector<std::string>& pad = bindings.padButtons(action);
            bound.pad.insert(bound.pad.end(), pad.begin(), pad.end());
        }
    }
    return bound;
}

void showBindingsOf(const DesktopListener& listener)
{
    // Bindings and pads are read anew at each call, through a reference that must not outlive the
    // listener.
    HowToPlayLayer::setBindingsSource([&listener](eng::KeyCode key) {
        return boundTo(listener.bindings(), key, listener.padsConnected() > 0);
    });
}

void stopShowingBindings() { HowToPlayLayer::setBindingsSource(nullptr); }

} // namespace app
