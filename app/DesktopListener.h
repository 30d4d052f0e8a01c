#pragma once

#include "app/PilotInput.h"
#include "backends/sdl/WindowListener.h"

#include <cstdint>
#include <functional>

namespace eng {
class ApplicationDelegate;
}

namespace app {

class HostOverlay;

// The window's events, with the host's overlay first in line.
class DesktopListener : public eng::sdl::WindowListener {
public:
    DesktopListener(eng::ApplicationDelegate& delegate, HostOverlay& overlay) : _delegate(delegate), _overlay(overlay)
    {
    }

    void onTouch(TouchPhase phase, int id, const eng::Vec2& point) override;
    void onKey(Key key) override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override { _quit = true; }

    bool quit() const { return _quit; }
    // Sees every touch the game gets, stamped with the game step it arrives before.
    void watch(std::function<void(const TouchInput&)> seen) { _seen = std::move(seen); }
    void setFrame(std::uint64_t frame) { _frame = frame; }

private:
    eng::ApplicationDelegate& _delegate;
    HostOverlay& _overlay;
    bool _quit = false;
    std::function<void(const TouchInput&)> _seen;
    std::uint64_t _frame = 0;
};

} // namespace app
