/*
 * Checks which OpenGL renderer strings count as software drawing, one table row per string.
 */
#include "backends/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using eng::sdl::RendererChoice;

TEST(RendererChoice, TellsSoftwareOpenGlFromAGpu)
{
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The row with navi23 contains LLVM just as the llvmpipe row does, yet expects false, so that
    // word alone cannot decide.
    constexpr Case kCases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(RendererChoice::isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
    }
}

} // namespace
