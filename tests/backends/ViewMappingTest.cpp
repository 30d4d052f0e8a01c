#include "backends/sdl/ViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct MappingCase {
    float windowWidth, windowHeight;
    float x, y;             // window pixels, origin top-left
    float designX, designY; // design points, origin bottom-left
    eng::sdl::ScaleMode mode = eng::sdl::ScaleMode::Stretch;
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.windowWidth << "x" << c.windowHeight << (c.mode == eng::sdl::ScaleMode::Fit ? " fit" : "") << " at ("
        << c.x << ", " << c.y << ")";
}

class ViewMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ViewMappingTest, MapsBothWaysAndFlipsY)
{
    const MappingCase& c = GetParam();
    const eng::sdl::ViewMapping view(c.windowWidth, c.windowHeight, c.mode);
    const eng::Vec2 design = view.windowToDesign(c.x, c.y);
    EXPECT_NEAR(design.x, c.designX, 1e-3);
    EXPECT_NEAR(design.y, c.designY, 1e-3);
    const eng::Vec2 back = view.designToWindow(design);
    EXPECT_NEAR(back.x, c.x, 1e-3);
    EXPECT_NEAR(back.y, c.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ViewMappingTest,
                         ::testing::Values(MappingCase{800, 480, 0, 0, 0, 480},     // top-left corner
                                           MappingCase{800, 480, 800, 480, 800, 0}, // bottom-right corner
                                           MappingCase{800, 480, 200, 120, 200, 360},
                                           MappingCase{1600, 960, 400, 240, 200, 360}, // same shape, twice as big
                                           MappingCase{1024, 768, 512, 384, 400, 240}, // 4:3 stretched, centre
                                           MappingCase{1024, 768, 256, 192, 200, 360},
                                           MappingCase{400, 600, 100, 150, 200, 360}, // taller than wide
                                           MappingCase{1920, 1080, 1920, 0, 800, 480}));

constexpr eng::sdl::ScaleMode kFit = eng::sdl::ScaleMode::Fit;

// Fit keeps the 5:3 shape: bars left and right on a wide output, above and below on a tall one.
INSTANTIATE_TEST_SUITE_P(FitSizes, ViewMappingTest,
                         ::testing::Values(MappingCase{800, 480, 200, 120, 200, 360, kFit}, // same shape: as stretch
                                           MappingCase{1000, 480, 100, 0, 0, 480, kFit},    // bar of 100 on the left
                                           MappingCase{1000, 480, 500, 240, 400, 240, kFit},
                                           MappingCase{1000, 480, 50, 240, -50, 240, kFit}, // in the bar: off the area
                                           MappingCase{800, 800, 0, 160, 0, 480, kFit},     // bar of 160 on top
                                           MappingCase{800, 800, 400, 400, 400, 240, kFit},
                                           MappingCase{1920, 1080, 60, 1080, 0, 0, kFit}, // scale 2.25, bars of 60
                                           MappingCase{1920, 1080, 960, 540, 400, 240, kFit},
                                           MappingCase{3840, 2160, 1920, 1080, 400, 240, kFit})); // high-DPI output

TEST(ViewMapping, ZeroSizedWindowDoesNotDivideByZero)
{
    const eng::Vec2 p = eng::sdl::ViewMapping(0, 0).windowToDesign(0, 0);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

} // namespace
