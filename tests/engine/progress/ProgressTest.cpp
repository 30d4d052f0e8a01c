/*
 * Checks the radial progress picture by the triangles it draws, and the action that moves its
 * percentage over time. The fixture makes a 40 x 40 timer, each drawing test sets a percentage and
 * draws it into a recording renderer, and the recorded vertices are measured. The action test
 * needs a running scene instead, since actions advance with the director's frames.
 */
#include "engine/platform/FileUtils.h"
#include "engine/progress/ProgressFromTo.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ResourceFixture.h"

#include <cmath>

namespace {

using eng::ProgressTimer;
using eng::Vec2;
using testing_support::RecordingRenderer;

// Adds up the triangles of all the recorded calls, three vertices at a time, each as half the
// cross product of two sides. The absolute value makes the winding irrelevant, so both sweep
// directions measure alike. Overlapping triangles would count twice.
float area(const RecordingRenderer& r)
{
    float sum = 0;
    for (const auto& call : r.calls) {
        for (std::size_t i = 0; i + 2 < call.vertices.size(); i += 3) {
            const Vec2 a = call.vertices[i].position;
            const Vec2 b = call.vertices[i + 1].position;
            const Vec2 c = call.vertices[i + 2].position;
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return sum;
}

class ProgressTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the search path must be known before the sprite is
        // created, as "mask.png" is looked up by its bare name.
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        writeFile("mask.png", testing_support::solidPng(40, 40));
        timer = ProgressTimer::create(eng::Sprite::create("mask.png"));
        ASSERT_TRUE(timer);
        // With the anchor at the bottom-left corner the vertices run from 0 to 40 and the centre
        // is (20, 20).
        timer->setAnchorPoint({0, 0});
    }
    eng::Ptr<ProgressTimer> timer;
    RecordingRenderer recorder;
};

// The sweep is by angle: 12.5 % reaches the top-right corner; at 80 % the uncovered
// wedge reaches the left edge at y = 20 + 20 tan 18 degrees.
TEST_F(ProgressTest, RadialSweepCoversItsAngleOfThePicture)
{
    EXPECT_EQ(timer->getContentSize(), eng::Size(40, 40));
    // clang-format off
    const std::vector<std::pair<float, float>> cases{{0, 0}, {12.5f, 200}, {25, 400}, {50, 800},
                                                     {80, 1265}, {100, 1600}, {150, 1600}};
    // clang-format on
    for (const auto& [percentage, expected] : cases) {
        // At 12.5 % the sweep is one triangle of 20 x 20 / 2 = 200. At 80 % the uncovered part is
        // 200 for the half of the top edge plus 20 x (40 - 26.5) / 2 = 135 on the left edge, so
        // 1600 - 335 = 1265 is covered. A value of 150 draws as 100.
        timer->setPercentage(percentage);
        drawTree(*timer, recorder);
        EXPECT_NEAR(area(recorder), expected, 0.5f) << percentage;
        for (const auto& call : recorder.calls) {
            for (const auto& v : call.vertices) {
                EXPECT_GE(v.texCoord.x, 0.0f);
                EXPECT_LE(v.texCoord.x, 1.0f);
                EXPECT_GE(v.texCoord.y, 0.0f);
                EXPECT_LE(v.texCoord.y, 1.0f);
            }
        }
    }
}

TEST_F(ProgressTest, SweepStartsAtTwelveAndTurnsClockwise)
{
    timer->setPercentage(25);
    drawTree(*timer, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& v = recorder.calls[0].vertices;
    // Two triangles fan out from the centre, so the last vertex is where the sweep ends. Reversed,
    // a quarter ends at the left middle instead.
    ASSERT_EQ(v.size(), 6u); // centre, top middle, top-right corner, right middle
    EXPECT_EQ(v[0].position, Vec2(20, 20));
    EXPECT_EQ(v[1].position, Vec2(20, 40));
    EXPECT_EQ(v[5].position, Vec2(40, 20));
    EXPECT_EQ(v[1].texCoord, Vec2(0.5f, 0)); // top of the picture

    timer->setReverseDirection(true);
    drawTree(*timer, recorder);
    EXPECT_EQ(recorder.calls[0].vertices[5].position, Vec2(0, 20));
}

TEST_F(ProgressTest, ProgressFromToCountsOverItsDuration)
{
    auto scene = eng::Scene::create();
    director().runWithScene(scene);
    scene->addChild(timer);
    // Falls by 20 a second, so the tolerance of 0.5 allows for 0.025 s of frame timing.
    timer->runAction(eng::ProgressFromTo::create(5.0f, 100, 0));
    step(1);
    EXPECT_NEAR(timer->getPercentage(), 100, 0.5f);
    advance(2.5f);
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5f);
    advance(3.0f);
    // By now 5.5 s have passed. The value must be exactly the end value, with no overshoot below 0
    // and no tolerance.
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(ProgressTimer::create(nullptr));
}

} // namespace
