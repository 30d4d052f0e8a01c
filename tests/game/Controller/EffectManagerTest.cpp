/*
 * Creates explosions through EffectManager and follows them from the layer back into their pools.
 * The fixture first registers the sprite frames, then puts a layer into a running scene, loads the
 * animations and hands the layer over with init. Tests call the create functions, let time run
 * with step or advance, and read the outcome from the layer and from the pools in
 * BattleState::current(). The battle state and the engine caches are shared by the whole process,
 * so setup starts from a reset state and teardown empties both again. The last test reaches the
 * same explosions through Battle::running().
 */
#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/EffectManager.h"
#include "Entities/SmallExplosion.h"

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Sheet {
    const char* format;
    int frames;
};

// Frame numbers start at 1, so the first entry yields bullet_blow_1.png to bullet_blow_14.png. The
// counts have to agree with the ones FiveAnimationsAreRegistered expects.
constexpr Sheet kSheets[] = {
    // clang-format off
    {"bullet_blow_%d.png", 14}, {"expolde_1_%d.png", 5}, {"expolde_2_%d.png", 5},
    {"expolde_3_%d.png", 9},    {"expolde_4_%d.png", 5},
    // clang-format on
};

class EffectManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        BattleState::resetToProcessStart();
        for (const Sheet& sheet : kSheets) {
            for (int i = 1; i <= sheet.frames; ++i) {
                // The longest name made here, bullet_blow_14.png, has 18 characters, so nothing is
                // cut off.
                char name[64];
                std::snprintf(name, sizeof(name), sheet.format, i);
                registerFrame(name);
            }
        }
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        step();
        EffectManager::loadEffectAnimations();
        EffectManager::init(layer);
    }

    void TearDown() override
    {
        // The battle state goes first and the base fixture last, so pooled explosions, nodes and
        // cached frames are let go while the engine fixture is still up.
        BattleState::resetToProcessStart();
        layer = nullptr;
        scene = nullptr;
        eng::AnimationCache::destroyInstance();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineFixture::TearDown();
    }

    static void registerFrame(const std::string& name)
    {
        // 4 by 4 pixels with 4 bytes each make 64 bytes of 255, a plain white opaque square. The
        // content is the same for each name; tests tell frames apart by object, not by picture.
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(4, 4, std::move(pixels), name);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 4.0f, 4.0f)), name);
    }

    // Looks the frame up in the cache by name and compares it with the one on display, so the name
    // must still be registered when this is called.
    static bool shows(const Explosion& explosion, const std::string& frame)
    {
        return explosion.isFrameDisplayed(eng::SpriteFrameCache::getInstance()->findSpriteFrame(frame).get());
    }

    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> layer;
};

TEST_F(EffectManagerTest, FiveAnimationsAreRegistered)
{
    struct Case {
        const char* name;
        std::size_t frames;
        // Total playing time, which is frames times the delay per frame: 14 at 0.05 s give 0.70, 5
        // at 0.08 s give 0.40, and 9 at 0.06 s give 0.54.
        float seconds;
    };
    // clang-format off
    const Case cases[] = {{"blow_1", 14, 0.70f},   {"expolde_1", 5, 0.25f}, {"expolde_2", 5, 0.40f},
                          {"expolde_3", 9, 0.54f}, {"expolde_4", 5, 0.40f}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Ptr<eng::Animation> animation = eng::AnimationCache::getInstance()->getAnimation(c.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getFrames().size(), c.frames);
        EXPECT_NEAR(animation->getDuration(), c.seconds, 1e-5f);
    }
}

TEST_F(EffectManagerTest, ExplosionsPlayOnTheLayerAndReturnToTheirPools)
{
    using Create = Explosion* (*)(const eng::Vec2&);
    struct Case {
        const char* what;
        Create create;
        // Points into the current battle state, so the state must not be reset while the cases
        // run.
        std::vector<eng::Ptr<Explosion>>* pool;
        const char* firstFrame;
        float seconds;
    };
    // A small explosion may play expolde_2 (0.40 s) or expolde_3 (0.54 s). The wait uses the
    // longer one, while the frame shown at creation is expolde_2_1.png in both cases.
    const Case cases[] = {
        {"small", &EffectManager::createExplosion, &BattleState::current().explosion._smallExplosionPool, "expolde_2_1.png", 0.54f},
        {"big", &EffectManager::createBigExplosion, &BattleState::current().explosion._bigExplosionPool, "bullet_blow_1.png", 0.70f},
        {"bullet", &EffectManager::createBulletExplosion, &BattleState::current().explosion._bulletExplosionPool, "expolde_1_1.png",
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Explosion* first = c.create({120, 340});
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getParent(), layer.get());
        EXPECT_EQ(first->getLocalZOrder(), 11);
        EXPECT_EQ(first->getPosition(), eng::Vec2(120, 340));
        EXPECT_TRUE(shows(*first, c.firstFrame));
        // The first explosion is still playing and not in the pool, so a second object is needed.
        Explosion* second = c.create({10, 10});
        EXPECT_NE(second, first);

        // The extra 0.05 s carries the clock safely past the end of the animation, for example to
        // 0.75 s for a big explosion.
        advance(c.seconds + 0.05f);
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_EQ(second->getParent(), nullptr);
        ASSERT_EQ(c.pool->size(), 2u);

        // Last in, first out.
        Explosion* reused = c.create({300, 200});
        EXPECT_EQ(reused, second);
        EXPECT_EQ(reused->getParent(), layer.get());
        EXPECT_EQ(reused->getPosition(), eng::Vec2(300, 200));
        EXPECT_EQ(c.pool->size(), 1u);
        advance(c.seconds + 0.05f);
        EXPECT_EQ(c.pool->size(), 2u);
    }
    EXPECT_TRUE(layer->getChildren().empty());
}

// Down where the tank drives, explosions are see-through so the tank stays in sight; up in
// the sky they are drawn solid, also when a pooled one comes back at another height.
TEST_F(EffectManagerTest, ExplosionsNearTheGroundAreSeeThrough)
{
    // The band's upper edge is already solid: one unit below kGroundBand is see-through,
    // kGroundBand itself is 255. The last case comes after a solid one, so a reused explosion also
    // has to turn see-through again.
    struct Case {
        float y;
        std::uint8_t opacity;
    };
    // clang-format off
    const Case cases[] = {{60.0f, Explosion::kGroundOpacity}, {Explosion::kGroundBand - 1.0f, Explosion::kGroundOpacity},
                          {Explosion::kGroundBand, 255}, {400.0f, 255}, {30.0f, Explosion::kGroundOpacity}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        for (auto create : {&EffectManager::createExplosion, &EffectManager::createBigExplosion,
                            &EffectManager::createBulletExplosion}) {
            Explosion* explosion = create({400.0f, c.y});
            ASSERT_NE(explosion, nullptr);
            EXPECT_EQ(explosion->getOpacity(), c.opacity);
        }
        // One second outlasts the longest animation (0.70 s), so the next height is served from
        // the pools.
        advance(1.0f);
    }
}

TEST_F(EffectManagerTest, SmallExplosionsPickEitherAnimationEvenly)
{
    // With an even choice, 400 draws give about 200 of each with a standard deviation of 10. The
    // bound of 150 lies five deviations away, so chance alone hardly ever fails the test.
    std::map<std::string, int> played;
    for (int i = 0; i < 400; ++i) {
        ++played[EffectManager::createExplosion({400, 240})->getAnimationName()];
    }
    // Checked before the lookups below, because operator[] would add a missing name with a count
    // of 0.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_GT(played["expolde_2"], 150);
    EXPECT_GT(played["expolde_3"], 150);
}

TEST_F(EffectManagerTest, NothingIsShownWithoutALayerOrAFirstFrame)
{
    EffectManager::reset();
    EXPECT_EQ(EffectManager::createExplosion({}), nullptr);
    EXPECT_EQ(EffectManager::createBigExplosion({}), nullptr);
    EXPECT_EQ(EffectManager::createBulletExplosion({}), nullptr);

    EffectManager::init(layer);
    // The animation stays in its cache; it is the missing first frame that makes creation return
    // null. The failed attempt must leave nothing behind on the layer or in the pool.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("expolde_1_1.png");
    EXPECT_EQ(EffectManager::createBulletExplosion({}), nullptr);
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_TRUE(BattleState::current().explosion._bulletExplosionPool.empty());
}

TEST_F(EffectManagerTest, AnExplosionWithoutItsAnimationFinishesAtOnce)
{
    // The first frame is still cached, so the explosion is created. With no animation to wait for,
    // it must go to its pool within two steps instead of staying on the layer.
    eng::AnimationCache::getInstance()->removeAnimation("blow_1");
    Explosion* blast = EffectManager::createBigExplosion({50, 50});
    ASSERT_NE(blast, nullptr);
    step(2);
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_EQ(BattleState::current().explosion._bigExplosionPool.size(), 1u);
}

TEST_F(EffectManagerTest, WithoutABattleTheSeamShowsExplosionsAndABattleCanTakeThemOver)
{
    // With no battle set, running() still returns a usable object whose create calls end up on
    // EffectManager's layer.
    Battle& none = Battle::running();
    eng::Node* blast = none.createBigExplosion({200, 60});
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->getParent(), layer.get());
    EXPECT_NE(none.createExplosion({}), nullptr);
    EXPECT_NE(none.createBulletExplosion({}), nullptr);

    // Overrides a single hook and returns null, so the counter shows that the call reached this
    // battle and not the default one.
    struct Quiet : Battle {
        int hooked = 0;
        eng::Node* createExplosion(const eng::Vec2&) override
        {
            ++hooked;
            return nullptr;
        }
    } quiet;
    Battle::setRunning(&quiet);
    EXPECT_EQ(Battle::running().createExplosion({}), nullptr);
    EXPECT_EQ(quiet.hooked, 1);
    // quiet is a local object, so the global pointer must be cleared before it goes out of scope.
    Battle::setRunning(nullptr);
}

} // namespace
