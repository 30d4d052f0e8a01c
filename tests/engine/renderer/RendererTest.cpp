/*
 * Checks the clip stack and the batch counting through NullRenderer, which draws nothing but keeps
 * a record for each frame. The tests push clips, change state and draw, then compare the clip in
 * force, the clip noted for each draw or the number of batches. The records stay readable after
 * the end of a frame and are emptied when the next one begins.
 */
#include "engine/renderer/NullRenderer.h"
#include "engine/renderer/Texture2D.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using eng::Rect;

// One default quad serves for all draws, as clips and batches are compared here and vertices are
// not.
const eng::Quad kQuad{};

TEST(RendererClipTest, PushesIntersectWithTheClipInForce)
{
    // The pushes run from the outermost clip to the innermost, and expected is the clip in force
    // after the last.
    struct Case {
        const char* what;
        std::vector<Rect> pushes;
        Rect expected;
    };
    // An intersection takes the larger origin and the smaller far edge, and its size stops at 0.
    // For the three deep, the first two leave x 100 to 400 and y 0 to 300; the third, x 0 to 200
    // and y 50 to 450, cuts that to x 100 to 200 and y 50 to 300, which is {100, 50, 100, 250}.
    const Case cases[] = {
        {"one clip", {{10, 20, 100, 50}}, {10, 20, 100, 50}},
        {"nested inside", {{0, 0, 800, 480}, {100, 100, 50, 50}}, {100, 100, 50, 50}},
        {"overlapping", {{0, 0, 100, 100}, {50, 60, 100, 100}}, {50, 60, 50, 40}},
        {"inner larger than outer", {{100, 100, 50, 50}, {0, 0, 800, 480}}, {100, 100, 50, 50}},
        {"disjoint is empty", {{0, 0, 100, 100}, {200, 200, 10, 10}}, {200, 200, 0, 0}},
        {"negative size is empty", {{10, 10, -5, 20}}, {10, 10, 0, 20}},
        {"three deep", {{0, 0, 400, 400}, {100, 0, 400, 300}, {0, 50, 200, 400}}, {100, 50, 100, 250}},
    };
    for (const Case& c : cases) {
        // A new renderer for each case starts without clips, so the pushes need no matching pops.
        eng::NullRenderer renderer;
        for (const Rect& r : c.pushes) {
            renderer.pushClip(r);
        }
        EXPECT_EQ(renderer.currentClip(), c.expected) << c.what;
        const auto clip = renderer.currentClip();
        // The clip is optional, so its presence must be certain before its size is read.
        ASSERT_TRUE(clip) << c.what;
        EXPECT_GE(clip->size.width, 0.0f) << c.what;
        EXPECT_GE(clip->size.height, 0.0f) << c.what;
    }
}

TEST(RendererClipTest, NullRendererRecordsTheClipOfEachDrawAndPopsRestore)
{
    eng::NullRenderer renderer;
    renderer.popClip(); // unmatched: ignored
    renderer.beginFrame({});
    renderer.drawQuad(nullptr, kQuad);
    renderer.pushClip({0, 0, 400, 480});
    renderer.drawQuad(nullptr, kQuad);
    // Reaches x = 500, but the outer clip ends at 400, so 100 of its width of 200 remains.
    renderer.pushClip({300, 100, 200, 100});
    renderer.drawQuad(nullptr, kQuad);
    renderer.popClip();
    renderer.drawQuad(nullptr, kQuad);
    renderer.popClip();
    renderer.drawQuad(nullptr, kQuad);
    renderer.endFrame();

    // One entry for each of the five draws, in order; nullopt stands for a draw with no clip. The
    // last two show that each pop brings back the clip before it.
    const std::vector<std::optional<Rect>> expected{
        std::nullopt, Rect{0, 0, 400, 480}, Rect{300, 100, 100, 100}, Rect{0, 0, 400, 480}, std::nullopt};
    EXPECT_EQ(renderer.drawClipsThisFrame(), expected);
    EXPECT_EQ(renderer.currentClip(), std::nullopt);

    renderer.beginFrame({});
    EXPECT_TRUE(renderer.drawClipsThisFrame().empty());
}

TEST(RendererBatchTest, NullRendererEndsABatchOnAChangeOfTextureBlendOrClip)
{
    std::vector<std::uint8_t> texel{255, 255, 255, 255};
    const eng::Ptr<eng::Texture2D> a = eng::Texture2D::createWithRGBA(1, 1, texel, "a.png");
    const eng::Ptr<eng::Texture2D> b = eng::Texture2D::createWithRGBA(1, 1, texel, "b.png");
    enum Step { DrawA,
                DrawB,
                DrawPlain,
                Additive,
                Alpha,
                Push,
                Pop,
                Empty };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t batches;
    };
    // Only draws open batches. A change of state counts when the next draw differs from the one
    // before it, so pushing and popping a clip with no draw between costs nothing, and neither
    // does setting Alpha, which is already in force.
    const Case cases[] = {
        {"one texture", {DrawA, DrawA, DrawA}, 1},
        {"texture changes and back", {DrawA, DrawB, DrawA}, 3},
        {"untextured between", {DrawPlain, DrawPlain, DrawA, DrawPlain}, 3},
        {"blend change", {DrawA, Additive, DrawA, DrawA, Alpha, DrawA}, 3},
        {"blend set to what it was", {DrawA, Alpha, DrawA}, 1},
        {"clip push and pop", {DrawA, Push, DrawA, Pop, DrawA}, 3},
        {"clip change with nothing drawn", {Push, Pop, DrawA, DrawA}, 1},
        {"empty draws join nothing", {DrawA, Empty, DrawA}, 1},
    };
    // Two triangles sharing the edge from corner 1 to corner 2.
    const std::array<int, 6> quadIndices{0, 1, 2, 2, 1, 3};
    for (const Case& c : cases) {
        eng::NullRenderer renderer;
        renderer.beginFrame({});
        for (const Step step : c.steps) {
            switch (step) {
            case DrawA: renderer.drawQuad(a.get(), kQuad); break;
            case DrawB: renderer.drawQuad(b.get(), kQuad); break;
            case DrawPlain: renderer.drawQuad(nullptr, kQuad); break;
            case Additive: renderer.setBlendMode(eng::BlendMode::Additive); break;
            case Alpha: renderer.setBlendMode(eng::BlendMode::Alpha); break;
            case Push: renderer.pushClip({0, 0, 10, 10}); break;
            case Pop: renderer.popClip(); break;
            // Passes texture b but no indices. If this counted as a draw, it would split the two
            // draws of a and give 3 batches instead of 1.
            case Empty: renderer.drawGeometry(b.get(), kQuad, std::span<const int>(quadIndices).first(0)); break;
            }
        }
        EXPECT_EQ(renderer.batchesThisFrame(), c.batches) << c.what;
        renderer.beginFrame({});
        EXPECT_EQ(renderer.batchesThisFrame(), 0u) << c.what;
    }
}

} // namespace
