#pragma once

#include <functional>
#include <string>

namespace eng {

// Writes what is on screen to a PNG once the current frame has been drawn. The program
// installs the implementation; without one a capture fails at once.
class ScreenCapture {
public:
    using Callback = std::function<void(bool succeeded, const std::string& path)>;

    virtual ~ScreenCapture() = default;

    static ScreenCapture* getInstance();
    // The caller keeps ownership.
    static void setInstance(ScreenCapture* capture);

    // Missing folders on the way to `path` are created.
    virtual void captureScreen(Callback done, const std::string& path) = 0;

    // Convenience for callers: captures through the installed instance or reports failure.
    static void capture(Callback done, const std::string& path);
};

} // namespace eng
