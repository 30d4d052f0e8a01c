#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

using Clock = app::FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacer, PeriodFollowsTheDisplayOr60Hz)
{
    const struct {
        double hz;
        double period;
        // clang-format off
    } cases[] = {{60.0, 1.0 / 60.0}, {144.0, 1.0 / 144.0}, {50.0, 1.0 / 50.0}, {0.0, 1.0 / 60.0},
                 {1.0, 1.0 / 60.0},  {-5.0, 1.0 / 60.0},   {std::numeric_limits<double>::quiet_NaN(), 1.0 / 60.0}};
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(app::FramePacer(false, c.hz).periodSeconds(), c.period) << c.hz;
    }
}

// Without vsync the next frame starts a refresh after the last one started, however long
// drawing took (a frame longer than that starts the next at once).
TEST(FramePacer, WithoutVsyncWakesARefreshAfterTheFrameStarted)
{
    const Clock::time_point t0{};
    app::FramePacer pacer(false, 50.0, t0);
    EXPECT_DOUBLE_EQ(pacer.elapsed(t0), 0.02); // the first frame counts as one refresh
    ASSERT_TRUE(pacer.wakeAt().has_value());
    EXPECT_EQ(*pacer.wakeAt(), t0 + microseconds(20000));
    const Clock::time_point t1 = t0 + microseconds(20500);
    EXPECT_NEAR(pacer.elapsed(t1), 0.0205, 1e-9);
    EXPECT_EQ(*pacer.wakeAt(), t1 + microseconds(20000));
}

// A present that waits leaves frames a refresh apart and needs no sleep; one that returns
// at once (a driver claiming vsync it does not do) is paced like no vsync.
TEST(FramePacer, TrustsVsyncOnlyWhileFramesComeARefreshApart)
{
    const Clock::time_point t0{};
    app::FramePacer pacer(true, 60.0, t0);
    pacer.elapsed(t0);
    EXPECT_FALSE(pacer.wakeAt().has_value());
    pacer.elapsed(t0 + microseconds(16700));
    EXPECT_FALSE(pacer.wakeAt().has_value());
    const Clock::time_point fast = t0 + microseconds(16700 + 2400);
    pacer.elapsed(fast);
    ASSERT_TRUE(pacer.wakeAt().has_value());
    EXPECT_EQ(*pacer.wakeAt(), fast + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0)));
}

} // namespace
