#include "app/StepAccumulator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct Pacing {
    const char* name;
    double frameSeconds;
    int frames;
    int expectedSteps; // over all the frames
};

// A second of frames at common refresh rates runs one second of game, 60 steps.
TEST(StepAccumulator, RunsSixtyStepsASecondAtAnyRefreshRate)
{
    const std::vector<Pacing> cases{
        // clang-format off
        {"50 Hz", 1.0 / 50.0, 50, 60},     {"60 Hz", 1.0 / 60.0, 60, 60},   {"75 Hz", 1.0 / 75.0, 75, 60},
        {"120 Hz", 1.0 / 120.0, 120, 60}, {"144 Hz", 1.0 / 144.0, 144, 60}, {"30 Hz", 1.0 / 30.0, 30, 60},
        // clang-format on
    };
    for (const Pacing& c : cases) {
        app::StepAccumulator accumulator;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            steps += accumulator.advance(c.frameSeconds);
        }
        // The last step may still wait in the remainder.
        EXPECT_NEAR(steps, c.expectedSteps, 1) << c.name;
    }
}

TEST(StepAccumulator, StepsPerFrameForGivenFrameTimes)
{
    struct Frame {
        double seconds;
        int steps;
    };
    // One accumulator through the sequence: leftovers carry from frame to frame.
    const std::vector<Frame> frames{
        // clang-format off
        {1.0 / 60.0, 1}, {0.0, 0},         {0.010, 0},  {0.010, 1}, // 20 ms: one step, 3.3 ms left
        {0.0300, 2},     {3.0 / 60.0, 3}, {-1.0, 0},   {0.0, 0},
        // clang-format on
    };
    app::StepAccumulator accumulator;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(accumulator.advance(frames[i].seconds), frames[i].steps) << "frame " << i;
    }
}

TEST(StepAccumulator, ALongStallRunsTheCapAndDropsTheRest)
{
    app::StepAccumulator accumulator(1.0 / 60.0, 4);
    EXPECT_EQ(accumulator.advance(2.0), 4);
    EXPECT_EQ(accumulator.pending(), 0.0);
    EXPECT_EQ(accumulator.advance(1.0 / 60.0), 1);
    // Exactly the cap is not a stall.
    EXPECT_EQ(accumulator.advance(4.0 / 60.0), 4);
    EXPECT_NEAR(accumulator.pending(), 0.0, 1e-9);
}

TEST(StepAccumulator, VsyncJitterRunsOneStepEveryFrame)
{
    app::StepAccumulator accumulator;
    for (int i = 0; i < 120; ++i) {
        const double jitter = (i % 2 == 0 ? 1 : -1) * 0.0003;
        EXPECT_EQ(accumulator.advance(1.0 / 60.0 + jitter), 1) << "frame " << i;
    }
}

TEST(StepAccumulator, NotANumberCountsAsNoTime)
{
    app::StepAccumulator accumulator;
    EXPECT_EQ(accumulator.advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(accumulator.advance(1.0 / 60.0), 1);
}

} // namespace
