/*
 * Checks that a frame animation shows the right picture at the right time, loops, restores,
 * reverses and repeats, and that animations can be cached by name. The fixture cuts one strip into
 * four frames and puts a sprite in a running scene. The tests run actions on it, move the clock by
 * frames or seconds and ask which frame is showing. Frame 0 is the resting picture and stays out
 * of the animations played on that sprite, so seeing it means that none has started or that it was
 * restored.
 */
#include "engine/actions/Repeat.h"
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ResourceFixture.h"

namespace {

using eng::Animate;
using eng::Animation;
using eng::Sprite;
using eng::SpriteFrame;

class AnimateTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        writeFile("strip.png", testing_support::solidPng(40, 10));
        auto texture = eng::TextureCache::getInstance()->addImage("strip.png");
        // The strip is 40 x 10, so the frames start at x = 0, 10, 20 and 30.
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(texture, {10.0f * static_cast<float>(i), 0, 10, 10}));
        }
        scene = eng::Scene::create();
        // The scene must be running before time is advanced, or the actions of the sprite in it
        // would not move on.
        director().runWithScene(scene);
        sprite = Sprite::createWithSpriteFrame(frames[0]);
        scene->addChild(sprite);
    }
    // Gives the index of the first frame the sprite says it displays, or -1 for none of them, so a
    // failed check prints a number that can be read.
    int shownFrame() const
    {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<eng::Ptr<SpriteFrame>> frames;
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<Sprite> sprite;
};

TEST_F(AnimateTest, PlaysEachFrameForItsDelayAndEndsOnTheLast)
{
    auto animation = Animation::create({frames[1], frames[2], frames[3]}, 0.1f);
    auto animate = Animate::create(animation);
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    // (frame count after which to look, frame expected)
    const std::vector<std::pair<int, int>> timeline{{1, 1}, {5, 1}, {7, 2}, {13, 3}, {30, 3}};
    // The timeline counts frames from the start, so only the difference is stepped. At six frames
    // to a delay of 0.1 s, the picture changes around frames 6 and 12 and the animation ends
    // around 18. The looks at 5, 7 and 13 stay clear of the exact change, and the one at 30 comes
    // well after the end.
    int done = 0;
    for (const auto& [frameCount, expected] : timeline) {
        step(frameCount - done);
        done = frameCount;
        EXPECT_EQ(shownFrame(), expected) << "after " << frameCount << " frames";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrameWhenAsked)
{
    auto animation = Animation::create({frames[1], frames[2]}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    auto animate = Animate::create(animation);
    // Two frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    // The second loop begins at 0.2 s, so 0.25 s falls in its first frame. The next advance
    // reaches 0.55 s, past the end at 0.4 s, and the resting frame is back.
    advance(0.25f);
    EXPECT_EQ(shownFrame(), 1); // second loop
    advance(0.3f);
    EXPECT_EQ(shownFrame(), 0);

    // The reversed action comes back as a more general type, hence the cast. Its first frame must
    // be the last of the original.
    auto reversed = eng::dynamicPtrCast<Animate>(Animate::create(Animation::create({frames[1], frames[2]}, 0.1f))->reverse());
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->getAnimation()->getFrames().front().get(), frames[2].get());
}

TEST_F(AnimateTest, RepeatedForeverItKeepsCycling)
{
    sprite->runAction(eng::RepeatForever::create(Animate::create(Animation::create({frames[1], frames[2]}, 0.1f))));
    std::vector<int> seen;
    // A pass takes 0.2 s, so eight samples 0.1 s apart cover four passes, far beyond where a
    // single run would have stopped.
    for (int i = 0; i < 8; ++i) {
        step(6); // 0.1 s
        seen.push_back(shownFrame());
    }
    // Sampled at frame boundaries the frames alternate.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], seen[i - 1]) << i;
        EXPECT_TRUE(seen[i] == 1 || seen[i] == 2);
    }
}

TEST_F(AnimateTest, CacheLooksUpByNameAndRecordsMissingNames)
{
    auto* cache = eng::AnimationCache::getInstance();
    auto animation = Animation::create({frames[0]}, 0.05f);
    cache->addAnimation(animation, "boom");
    // Compares pointers: the cache hands out the very animation it was given.
    EXPECT_EQ(cache->getAnimation("boom").get(), animation.get());
    EXPECT_FALSE(cache->getAnimation("fizz"));
    EXPECT_TRUE(eng::MissingResources::contains("fizz"));
    EXPECT_FALSE(Animate::create(nullptr));

    // An animation run on a plain node does nothing and still finishes.
    auto node = eng::Node::create();
    scene->addChild(node);
    // The animation lasts 0.05 s and the clock moves 0.2 s, so the action must have ended and been
    // removed.
    node->runAction(Animate::create(animation));
    advance(0.2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
