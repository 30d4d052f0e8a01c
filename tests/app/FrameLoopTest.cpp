/*
 * Calls the frame loop by hand with chosen elapsed seconds, then counts the steps it ran and the
 * pictures the target received. Pacing decides whether the elapsed time or the call itself brings
 * a step. A window adds events, which can pause the loop, end the run or ask for a new picture.
 * The result of frame says whether the run goes on, not whether a step was run.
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
    // Steps run on the global Director, so each test starts it with an empty scene and destroys it
    // afterwards; otherwise its frame total would carry over into the next test.
    void SetUp() override { eng::Director::getInstance()->runWithScene(eng::Scene::create().get()); }
    void TearDown() override { eng::Director::destroyInstance(); }

    static std::unique_ptr<eng::sdl::SdlWindow> dummyWindow()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        // Null when the window cannot be made; the callers skip their test then.
        return eng::sdl::SdlWindow::create({}, error);
    }

    app::Options options;
    app_test::StubDelegate delegate;
    app::HostOverlay overlay;
    app::FrameCapture capture;
    // Built from the four members above, so it has to be declared after them.
    app::RunParts parts{options, delegate, overlay, capture};
    eng::NullRenderer target;
};

TEST_F(FrameLoopTest, RealTimeRunsTheStepsTheClockAsksForWithItsCap)
{
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::RealTime, nullptr, [this] { return &target; });
    EXPECT_TRUE(loop.frame(1.0 / 30.0));
    EXPECT_EQ(loop.frames(), 2u);
    // Each call is half a step of a sixtieth. The loop keeps the remainder between calls, so the
    // two together make the third step.
    EXPECT_TRUE(loop.frame(1.0 / 120.0));
    EXPECT_TRUE(loop.frame(1.0 / 120.0));
    EXPECT_EQ(loop.frames(), 3u);
    // Five seconds would be 300 steps, but the count goes from 3 to 7: one frame runs four at most
    // and drops the rest.
    EXPECT_TRUE(loop.frame(5.0)); // a stall
    EXPECT_EQ(loop.frames(), 7u);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 7u);
}

TEST_F(FrameLoopTest, OneStepPerFrameIgnoresTheClockAndStopsAtTheLimit)
{
    std::vector<std::uint64_t> fed;
    parts.input = [&fed](std::uint64_t frame) {
        fed.push_back(frame);
        return std::vector<app::TouchInput>{};
    };
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::OneStepPerFrame, nullptr, [this] { return &target; });
    loop.setStepLimit(3);
    EXPECT_TRUE(loop.frame(5.0));
    EXPECT_TRUE(loop.frame(0.0));
    EXPECT_FALSE(loop.frame(1.0 / 60.0)) << "the third step is the last";
    // Past the limit a call runs no step and asks for no input, so both counts below stay at
    // three.
    EXPECT_FALSE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 3u);
    EXPECT_EQ(fed, (std::vector<std::uint64_t>{0, 1, 2})) << "input before every step";
}

TEST_F(FrameLoopTest, AWindowInTheBackgroundRunsNothingAndClosingEndsTheRun)
{
    std::unique_ptr<eng::sdl::SdlWindow> window = dummyWindow();
    if (!window) {
        GTEST_SKIP() << "no dummy video driver";
    }
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::RealTime, window.get(), [this] { return &target; });
    EXPECT_TRUE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 1u);
    eng::sdl::pushWindowChange(eng::sdl::WindowChange::FocusLost);
    // A whole second passes without a step, yet the result is true: a paused run has not ended.
    EXPECT_TRUE(loop.frame(1.0));
    EXPECT_TRUE(loop.idle());
    EXPECT_EQ(loop.frames(), 1u);
    // Back again, the time away is not caught up.
    eng::sdl::pushWindowChange(eng::sdl::WindowChange::FocusGained);
    eng::Director::getInstance()->startAnimation();
    EXPECT_TRUE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 2u);
    eng::sdl::pushQuit();
    // The quit is seen before any step, so the sixtieth that was due is not run.
    EXPECT_FALSE(loop.frame(1.0 / 60.0));
    EXPECT_EQ(loop.frames(), 2u);
}

TEST_F(FrameLoopTest, AWindowDrawsAFrameWithoutAStepOnlyWhenSomethingHappened)
{
    std::unique_ptr<eng::sdl::SdlWindow> window = dummyWindow();
    if (!window) {
        GTEST_SKIP() << "no dummy video driver";
    }
    app::FrameLoop loop(parts, app::FrameLoop::Pacing::RealTime, window.get(), [this] { return &target; });
    EXPECT_TRUE(loop.frame(1.0 / 60.0));
    const std::size_t drawn = target.frames();
    EXPECT_GT(drawn, 0u);
    // A screen faster than the game: the window still shows the step's picture.
    EXPECT_TRUE(loop.frame(1.0 / 240.0));
    // Two calls make half a step, so none is due and the target gets nothing new.
    EXPECT_TRUE(loop.frame(1.0 / 240.0));
    EXPECT_EQ(target.frames(), drawn);
    eng::sdl::pushMouseMotion(10, 10, false);
    // Three quarters of a step by now, still none due: the extra picture comes from the mouse
    // event alone.
    EXPECT_TRUE(loop.frame(1.0 / 240.0));
    EXPECT_EQ(target.frames(), drawn + 1) << "an event may have changed the picture";
    EXPECT_EQ(loop.frames(), 1u);
    // Without a window nothing keeps the picture: every frame draws.
    app::FrameLoop bare(parts, app::FrameLoop::Pacing::RealTime, nullptr, [this] { return &target; });
    // The same target counts on, so this one picture makes it two past the baseline.
    EXPECT_TRUE(bare.frame(1.0 / 240.0));
    EXPECT_EQ(target.frames(), drawn + 2);
}

} // namespace
