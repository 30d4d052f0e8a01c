#pragma once

#include "backends/sdl/RgbaImage.h"
#include "engine/app/ScreenCapture.h"

#include <string>
#include <utility>
#include <vector>

namespace app {

// Screen captures wait here until the main loop has a drawn frame to hand over.
class FrameCapture : public eng::ScreenCapture {
public:
    void captureScreen(Callback done, const std::string& path) override;

    bool hasPending() const { return !_pending.empty(); }
    // Writes every waiting capture from `frame` and tells each caller how it went.
    void fulfil(const eng::sdl::RgbaImage& frame);

private:
    std::vector<std::pair<std::string, Callback>> _pending;
};

} // namespace app
