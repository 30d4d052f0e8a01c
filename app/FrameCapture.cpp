#include "app/FrameCapture.h"

namespace app {

void FrameCapture::captureScreen(Callback done, const std::string& path)
{
    _pending.emplace_back(path, std::move(done));
}

void FrameCapture::fulfil(const eng::sdl::RgbaImage& frame)
{
    // A callback may ask for another capture; that one waits for the next frame.
    std::vector<std::pair<std::string, Callback>> ready;
    ready.swap(_pending);
    for (auto& [path, done] : ready) {
        const bool ok = !path.empty() && eng::sdl::writePng(frame, path);
        if (done) {
            done(ok, path);
        }
    }
}

} // namespace app
