/*
 * Watches a ten-segment rating bar light up and go out one segment after another. setStarRate
 * stores the count, limited to 0..10, and with animation the segments change over the following
 * frames, 0.04 seconds apart. The tests either step the scene frame by frame and note when each
 * segment changes, or wait half a second and look at the settled state.
 */
#include "Widgets/RateProgress.h"

#include "engine/platform/MissingResources.h"
#include "tests/game/Widgets/WidgetScene.h"

#include <array>
#include <cmath>

namespace {

using widgets_test::WidgetScene;

class RateProgressTest : public WidgetScene {
protected:
    void SetUp() override
    {
        WidgetScene::SetUp();
        picture("ui/equipUI/rate_progress.png", 8, 14);
        bar = RateProgress::create();
        ASSERT_TRUE(bar);
        scene().addChild(bar.get());
    }

    std::array<bool, RateProgress::kSegmentCount> shown() const
    {
        std::array<bool, RateProgress::kSegmentCount> out{};
        for (int i = 0; i < RateProgress::kSegmentCount; ++i) {
            out[static_cast<std::size_t>(i)] = bar->getSegment(i)->isVisible();
        }
        return out;
    }

    // The frame (from 1) at which each segment first reaches `visible`, stepping up to 40 frames.
    std::array<int, RateProgress::kSegmentCount> framesUntil(bool visible)
    {
        // Zero means that the segment has not reached the state yet, and testing for it keeps a
        // later frame from replacing the first. Forty frames are about 0.67 seconds, more than the
        // 0.4 of the longest run.
        std::array<int, RateProgress::kSegmentCount> when{};
        for (int frame = 1; frame <= 40; ++frame) {
            step();
            for (int i = 0; i < RateProgress::kSegmentCount; ++i) {
                auto& w = when[static_cast<std::size_t>(i)];
                if (w == 0 && bar->getSegment(i)->isVisible() == visible) {
                    w = frame;
                }
            }
        }
        return when;
    }

    // Rounds to whole frames at 60 a second, but never below 1: 0 seconds gives 1, 0.04 gives 2
    // (from 2.4) and 0.36 gives 22 (from 21.6).
    static int framesFor(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0f))); }

    eng::Ptr<RateProgress> bar;
};

TEST_F(RateProgressTest, TenHiddenSegmentsInARow)
{
    ASSERT_EQ(bar->getChildrenCount(), 10u);
    for (int i = 0; i < RateProgress::kSegmentCount; ++i) {
        const eng::Sprite* s = bar->getSegment(i);
        EXPECT_FALSE(s->isVisible()) << i;
        // The picture is 8 px wide, so steps of 9 leave a gap of 1 px.
        EXPECT_EQ(s->getPosition(), eng::Vec2(9.0f * static_cast<float>(i), 0.0f)) << i;
        EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
        EXPECT_EQ(s->getLocalZOrder(), 0);
        EXPECT_NE(s->getTexture(), nullptr);
    }
    EXPECT_EQ(bar->getTexture(), nullptr);
    // Valid indices run from 0 to 9, and the first one beyond gives null.
    EXPECT_EQ(bar->getSegment(10), nullptr);
}

TEST_F(RateProgressTest, FullRatingLightsFromTheLeft)
{
    bar->setStarRate(10, true);
    const auto when = framesUntil(true);
    EXPECT_EQ(when[0], 1);
    for (int i = 1; i < RateProgress::kSegmentCount; ++i) {
        // The times below may be off by a frame, so the order is checked strictly on its own.
        EXPECT_GT(when[static_cast<std::size_t>(i)], when[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_NEAR(when[static_cast<std::size_t>(i)], framesFor(0.04f * static_cast<float>(i)), 1) << i;
    }
    EXPECT_NEAR(when[9], framesFor(0.36f), 1);
}

TEST_F(RateProgressTest, ZeroRatingPutsOutFromTheRight)
{
    bar->setStarRate(10, true);
    // All ten must be lit before the count starts, as a segment still hidden would be noted as out
    // at frame 1.
    advance(0.5f);
    bar->setStarRate(0, true);
    const auto when = framesUntil(false);
    for (int i = 0; i < RateProgress::kSegmentCount; ++i) {
        // The rightmost segment goes out after 0.04 seconds and the leftmost after 0.4, about
        // frame 24. Unlike lighting, the first change has a delay too.
        EXPECT_NEAR(when[static_cast<std::size_t>(i)], framesFor(0.04f * static_cast<float>(10 - i)), 1) << i;
    }
    for (int i = 0; i + 1 < RateProgress::kSegmentCount; ++i) {
        EXPECT_GT(when[static_cast<std::size_t>(i)], when[static_cast<std::size_t>(i + 1)]) << i;
    }
}

TEST_F(RateProgressTest, RatingsSettleOnTheirCount)
{
    struct Case {
        int first;
        int second;
        int stored;
    };
    // A second rating given while the first is still running wins; counts out of range clamp.
    for (const Case c : {Case{10, 4, 4}, Case{2, 7, 7}, Case{10, 0, 0}, Case{3, 15, 10}, Case{6, -2, 0}}) {
        // The rows share one bar, so each starts from the count the row before left: the second
        // begins with 4 lit, is sent to 2 and then ends at 7.
        bar->setStarRate(c.first, true);
        step(3);
        bar->setStarRate(c.second, true);
        advance(0.5f);
        EXPECT_EQ(bar->getStarRate(), c.stored);
        for (int i = 0; i < RateProgress::kSegmentCount; ++i) {
            EXPECT_EQ(bar->getSegment(i)->isVisible(), i < c.stored) << c.first << "->" << c.second << " segment " << i;
        }
    }
}

TEST_F(RateProgressTest, WithoutAnimationOnlyTheCountChanges)
{
    bar->setStarRate(6, false);
    advance(0.5f);
    EXPECT_EQ(bar->getStarRate(), 6);
    // The empty initialiser gives ten false values: the count 6 is stored, yet no segment is lit.
    EXPECT_EQ(shown(), (std::array<bool, 10>{}));
}

TEST_F(RateProgressTest, MissingPictureStillMakesABar)
{
    languagePath = "zh/";
    // Created after the path switch, so it looks for its picture under zh/, where none was made.
    eng::Ptr<RateProgress> other = RateProgress::create();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getChildrenCount(), 10u);
    EXPECT_TRUE(eng::MissingResources::contains("zh/ui/equipUI/rate_progress.png"));
}

} // namespace
