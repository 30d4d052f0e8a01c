/*
 * Routes capture requests to the installed implementation, held as a plain pointer.
 */
#include "engine/app/ScreenCapture.h"

namespace eng {

namespace {
ScreenCapture* s_current = nullptr;
} // namespace

ScreenCapture* ScreenCapture::getInstance()
{
    return s_current;
}

void ScreenCapture::setInstance(ScreenCapture* capture)
{
    s_current = capture;
}

void ScreenCapture::capture(Callback done, const std::string& path)
{
    if (s_current != nullptr) {
        s_current->captureScreen(std::move(done), path);
    } else if (done) {
        // Reports failure before returning, with the path unchanged; an empty callback is skipped.
        done(false, path);
    }
}

} // namespace eng
