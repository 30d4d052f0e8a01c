#pragma once

#include "engine/app/ApplicationDelegate.h"

namespace app_test {

// A delegate that launches nothing, for loop and input tests that need no game.
class StubDelegate : public eng::ApplicationDelegate {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
    void teardown() override {}
};

} // namespace app_test
