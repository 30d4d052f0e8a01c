/*
 * Drives the frame loop by hand, passing each frame's elapsed seconds directly so that no test
 * waits for a real clock. The counts show how real time is turned into fixed steps, how the step
 * limit ends a run, and how window events pause or finish it. A null renderer takes the drawing,
 * and the director's running scene is set up and destroyed around every test.
 */
#include "app/CommandLine.h"
#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "app/HostOverlay.h"
#include "app/MainLoop.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SyntheticEvents.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "tests/app/StubDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The frame function both loops share, and the web page's animation callback will call.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->runWithScene(eng::Scene::create().get()); }
    void TearDown() override { eng::Director::destroyInstance(); }

    app::Options options;
    app_test::StubDelegate delegate;
    app::HostOverlay overlay;
    app::FrameCapture capture;
    // Built from the four members above, so it has to be declared after them: members are
    // initialised in the order of declaration.
    app::RunParts parts{options, delegate, overlay, capture};
    eng::NullRenderer target;
};

TEST_F(FrameLoopTest, RealTimeRunsTheStepsTheClockAsksForWithItsCap)
{
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::RealTime, nullptr, [this] { return &target; });
    EXPECT_TRUE(loop.frame(1.0 / 30.0));
    // A thirtieth of a second holds two steps of a sixtieth.
    EXPECT_EQ(loop.frames(), 2u);
    EXPECT_TRUE(loop.frame(1.0 / 120.0));
    EXPECT_TRUE(loop.frame(1.0 / 120.0));
    // Half a step is carried over: the first 1/120 runs nothing new, the second completes the
    // step.
    EXPECT_EQ(loop.frames(), 3u);
    EXPECT_TRUE(loop.frame(5.0)); // a stall
    // Five seconds would be 300 steps, but one frame runs at most four, so the count goes from 3
    // to 7.
    EXPECT_EQ(loop.frames(), 7u);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 7u);
}

TEST_F(FrameLoopTest, OneStepPerFrameIgnoresTheClockAndStopsAtTheLimit)
{
    std::vector<std::uint64_t> fed;
    // Records the step number each time input is asked for; the empty list means no touches.
    parts.input = [&fed](std::uint64_t frame) {
        fed.push_back(frame);
        return std::vector<app::TouchInput>{};
    };
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::OneStepPerFrame, nullptr, [this] { return &target; });
    loop.setStepLimit(3);
    EXPECT_TRUE(loop.frame(5.0));
    EXPECT_TRUE(loop.frame(0.0));
    EXPECT_FALSE(loop.frame(1.0 / 60.0)) << "the third step is the last";
    // Once the limit is reached a further call runs no step and asks for no input.
    EXPECT_FALSE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 3u);
    EXPECT_EQ(fed, (std::vector<std::uint64_t>{0, 1, 2})) << "input before every step";
}

TEST_F(FrameLoopTest, AWindowInTheBackgroundRunsNothingAndClosingEndsTheRun)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<eng::sdl::SdlWindow> window = eng::sdl::SdlWindow::create({}, error);
    if (!window) {
        GTEST_SKIP() << "no dummy video driver: " << error;
    }
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::RealTime, window.get(), [this] { return &target; });
    EXPECT_TRUE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 1u);
    eng::sdl::pushWindowChange(eng::sdl::WindowChange::FocusLost);
    // A second without focus is worth 60 steps, yet none runs; true still means the run goes on.
    EXPECT_TRUE(loop.frame(1.0));
    EXPECT_TRUE(loop.idle());
    EXPECT_EQ(loop.frames(), 1u);
    // Back again, the time away is not caught up.
    eng::sdl::pushWindowChange(eng::sdl::WindowChange::FocusGained);
    eng::Director::getInstance()->startAnimation();
    EXPECT_TRUE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 2u);
    eng::sdl::pushQuit();
    // The quit event is handled before any step, so the count stays at 2.
    EXPECT_FALSE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 2u);
}

} // namespace
