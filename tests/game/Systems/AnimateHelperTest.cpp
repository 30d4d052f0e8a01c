/*
 * Checks how AnimateHelper turns a name pattern and a set of numbers into animations, by looking
 * up sprite frames in the shared SpriteFrameCache. Each test first registers small generated
 * frames under numbered names and then compares the animation's frame pointers, length or frame
 * count with them. Frames must be registered before an animation is asked for, since a name that
 * is not found is left out.
 */
#include "Systems/AnimateHelper.h"

#include "engine/platform/MissingResources.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AnimateHelperTest : public testing_support::EngineFixture {
protected:
    // The cache outlives a single test, so frames left in it could hide a missing frame in the
    // next one.
    void TearDown() override
    {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        AnimateHelper::destroyInstance();
        EngineFixture::TearDown();
    }

    static eng::SpriteFrame* registerFrame(const std::string& name)
    {
        // 4 by 4 pixels of 4 bytes each, 64 bytes in all, every one 255: opaque white.
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(4, 4, std::move(pixels), name);
        eng::Ptr<eng::SpriteFrame> frame =
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 4.0f, 4.0f));
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        // The cache holds a reference, so the raw pointer stays valid until TearDown empties the
        // cache.
        return frame.get();
    }

    // The frames of `format` numbered `first`..`last`, as registered.
    static std::vector<eng::SpriteFrame*> registerFrames(const std::string& format, int first, int last)
    {
        std::vector<eng::SpriteFrame*> frames;
        for (int i = first; i <= last; ++i) {
            frames.push_back(registerFrame(AnimateHelper::formatName(format, i)));
        }
        return frames;
    }

    // Raw pointers in playing order, so a comparison checks both the identity of the frames and
    // their sequence.
    static std::vector<eng::SpriteFrame*> framesOf(const eng::Animation& animation)
    {
        std::vector<eng::SpriteFrame*> frames;
        for (const auto& frame : animation.getFrames()) {
            frames.push_back(frame.get());
        }
        return frames;
    }
};

TEST_F(AnimateHelperTest, BuildsFramesByRangeOrByCount)
{
    const std::vector<eng::SpriteFrame*> rain = registerFrames("firerain_%d.png", 0, 7);
    AnimateHelper* helper = AnimateHelper::getInstance();

    eng::Ptr<eng::Animation> range = helper->getAnimation("firerain_%d.png", 1, 6, 0.1f);
    ASSERT_NE(range, nullptr);
    // Both ends of a range are included: 1 to 6 gives six frames, and begin() + 7 is the position
    // just after frame 6.
    EXPECT_EQ(framesOf(*range), std::vector<eng::SpriteFrame*>(rain.begin() + 1, rain.begin() + 7));
    EXPECT_FLOAT_EQ(range->getDelayPerUnit(), 0.1f);

    eng::Ptr<eng::Animation> counted = helper->getAnimation("firerain_%d.png", 3, 0.1f);
    // A count starts at number 0, so 3 means frames 0, 1 and 2.
    EXPECT_EQ(framesOf(*counted), std::vector<eng::SpriteFrame*>(rain.begin(), rain.begin() + 3));

    eng::Ptr<eng::Animate> once = helper->getAnimate("firerain_%d.png", 1, 3, 0.15f);
    ASSERT_NE(once, nullptr);
    // Three frames of 0.15 s each last 0.45 s.
    EXPECT_NEAR(once->getDuration(), 0.45f, 1e-6f);
    EXPECT_EQ(once->getAnimation()->getLoops(), 1u);
    EXPECT_NEAR(helper->getAnimate("firerain_%d.png", 4, 0.1f)->getDuration(), 0.4f, 1e-6f);

    // A new animation on every call.
    EXPECT_NE(helper->getAnimation("firerain_%d.png", 3, 0.1f), counted);
}

TEST_F(AnimateHelperTest, MissingFramesAreLeftOutAndRecorded)
{
    // Frames 1 to 3 exist and 1 to 5 are requested, so 4 and 5 are skipped and three remain.
    registerFrames("rush_time_%d.png", 1, 3);
    eng::Ptr<eng::Animation> animation = AnimateHelper::getInstance()->getAnimation("rush_time_%d.png", 1, 5, 0.15f);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    EXPECT_TRUE(eng::MissingResources::contains("rush_time_4.png"));

    // Nothing to play: an empty range still gives an animation of no length.
    eng::Ptr<eng::Animation> empty = AnimateHelper::getInstance()->getAnimation("rush_time_%d.png", 0, 0.1f);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getFrames().empty());
}

TEST_F(AnimateHelperTest, FormatsTheNumberIntoTheName)
{
    EXPECT_EQ(AnimateHelper::formatName("expolde_%d", 3), "expolde_3");
    // "%%d" comes out as "%d", so the result can serve as a pattern for a second number.
    EXPECT_EQ(AnimateHelper::formatName("player_bullet_%d_3_%%d.png", 2), "player_bullet_2_3_%d.png");
    // A name without a placeholder comes back unchanged and the number is ignored.
    EXPECT_EQ(AnimateHelper::formatName("plain.png", 7), "plain.png");
}

} // namespace
