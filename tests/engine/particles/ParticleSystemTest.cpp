/*
 * Checks particle emitters built from dictionaries or plist files: emission and lifetime, motion,
 * repeatability, what the particles follow, and where the texture comes from. Most tests start
 * from one base dictionary and override the entries they study. Systems placed in the running
 * scene are stepped by advancing time, while one test calls update itself to control the step
 * length. Results are read from the particle list or from recorded vertices.
 */
#include "engine/image/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ResourceFixture.h"

namespace {

using eng::ParticleSystem;
using eng::Value;
using eng::ValueMap;
using eng::Vec2;
using PositionType = ParticleSystem::PositionType;

// An endless emitter with a pool of 10 and a fixed life of 1 s, so births and deaths balance at 10
// a second. Only alpha has a finish value among the colours; red is expected to hold at 255 while
// alpha falls.
ValueMap definition()
{
    return ValueMap{
        {"maxParticles", Value(10)},
        {"duration", Value(-1.0)},
        {"emitterType", Value(0)},
        {"angle", Value(90.0)},
        {"angleVariance", Value(30.0)},
        {"speed", Value(50.0)},
        {"speedVariance", Value(10.0)},
        {"gravityx", Value(0.0)},
        {"gravityy", Value(0.0)},
        {"particleLifespan", Value(1.0)},
        {"startParticleSize", Value(8.0)},
        {"finishParticleSize", Value(-1.0)},
        {"startColorRed", Value(1.0)},
        {"startColorGreen", Value(0.5)},
        {"startColorBlue", Value(0.0)},
        {"startColorAlpha", Value(1.0)},
        {"finishColorAlpha", Value(0.0)},
        {"sourcePositionVariancex", Value(5.0)},
        {"blendFuncSource", Value(770)},
        {"blendFuncDestination", Value(1)},
    };
}

class ParticleSystemTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    eng::Ptr<eng::Scene> scene;
    testing_support::RecordingRenderer recorder;
};

TEST_F(ParticleSystemTest, EmitsAtTheDefaultRateUpToThePoolSize)
{
    auto system = ParticleSystem::createWithDictionary(definition());
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10.0f); // maxParticles / particleLifespan
    EXPECT_TRUE(system->isBlendAdditive());
    scene->addChild(system);
    advance(0.5f);
    // 10 a second for 0.5 s gives 5, with one either way for where the steps fall. After 3.5 s the
    // pool limit holds the count at 10, or 9 when a particle has died and its successor is not yet
    // born.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 5.0, 1.0);
    advance(3.0f);
    EXPECT_LE(system->getParticleCount(), 10u);
    EXPECT_GE(system->getParticleCount(), 9u);

    drawTree(*system, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.triangles(), system->getParticleCount() * 2);
    for (const auto& v : recorder.calls[0].vertices) {
        EXPECT_EQ(v.color.r, 255);
        EXPECT_LT(v.color.a, 255); // fading towards the finish alpha of 0
    }

    // Stopping ends emission but lets living particles finish. Waiting 1.1 s outlasts the 1 s life
    // of the youngest one, so the count must reach zero.
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    advance(1.1f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    advance(0.3f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsAndCanRemoveItself)
{
    ValueMap dict = definition();
    dict["duration"] = Value(0.5);
    auto system = ParticleSystem::createWithDictionary(dict);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // Emission ends at 0.5 s but particles born just before live until about 1.5 s. At 0.6 s the
    // system is therefore inactive yet still attached, and at 1.7 s, with its last particle dead,
    // it has left the scene. The local pointer keeps it usable for that final check.
    advance(0.6f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene.get());
    advance(1.1f);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles)
{
    auto run = [this](std::uint64_t seed) {
        // Seeding comes before creation so that nothing the system draws escapes the seed. Each
        // run also removes its system at the end, or the next run would have two emitters drawing
        // from the same generator.
        eng::Random::seed(seed);
        auto system = ParticleSystem::createWithDictionary(definition());
        scene->addChild(system);
        advance(0.5f);
        std::vector<float> xs;
        for (const auto& p : system->getParticles()) {
            xs.push_back(p.pos.x);
            xs.push_back(p.pos.y);
        }
        system->removeFromParent();
        return xs;
    };
    const auto first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// Headless runs never look at a particle's motion, so it is stepped only when looked at:
// the same particles either way, through a change of step length and of gravity.
TEST_F(ParticleSystemTest, ParticlesLookedAtLateAreThoseLookedAtEveryStep)
{
    ValueMap dict = definition();
    dict["gravityy"] = Value(-40.0);
    dict["radialAccelVariance"] = Value(20.0);
    dict["tangentialAcceleration"] = Value(5.0);
    dict["particleLifespan"] = Value(3.0);
    dict["particleLifespanVariance"] = Value(0.5);
    dict["finishParticleSize"] = Value(2.0);
    dict["rotationEndVariance"] = Value(90.0);
    // Both runs make the same 100 updates and differ only in whether the particles are read after
    // each one. Step 45 changes gravity and step 70 the step length, so motion still owed from
    // before a change must be worked out with the old values.
    auto run = [&](bool lookEveryStep) {
        eng::Random::seed(11);
        auto system = ParticleSystem::createWithDictionary(dict);
        for (int i = 0; i < 100; ++i) {
            if (i == 45) {
                system->setGravity({10.0f, -50.0f});
            }
            // 70 steps of 1/60 s and 30 of 1/30 s make about 2.17 s. That is less than the
            // shortest life of 2.5 s, so no particle dies during the run.
            system->update(i < 70 ? 1.0f / 60.0f : 1.0f / 30.0f);
            if (lookEveryStep) {
                system->getParticles();
            }
        }
        std::vector<float> seen;
        for (const auto& p : system->getParticles()) {
            seen.insert(seen.end(), {p.pos.x, p.pos.y, p.velocity.x, p.velocity.y, p.color.r, p.color.a, p.size,
                                     p.rotation, p.timeToLive});
        }
        return seen;
    };
    const std::vector<float> late = run(false);
    // Nine numbers are stored per particle, so this asks for more than five particles. The
    // comparison after it is exact, leaving no room for rounding differences between late and
    // regular stepping.
    EXPECT_GT(late.size(), 9u * 5u);
    EXPECT_EQ(late, run(true));
}

TEST_F(ParticleSystemTest, GravityAcceleratesParticles)
{
    ValueMap dict = definition();
    dict["speed"] = Value(0.0);
    dict["speedVariance"] = Value(0.0);
    dict["sourcePositionVariancex"] = Value(0.0);
    dict["gravityy"] = Value(-100.0);
    dict["particleLifespan"] = Value(10.0);
    // A pool of one with a high rate gives a single particle almost at once, and its 10 s life
    // keeps it there. With no speed or spread, gravity is the only thing that moves it.
    dict["maxParticles"] = Value(1);
    dict["emissionRate"] = Value(100.0);
    auto system = ParticleSystem::createWithDictionary(dict);
    scene->addChild(system);
    advance(1.0f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Born on the first step, so about 1 s old: 0.5 g t^2.
    const auto& p = system->getParticles()[0];
    EXPECT_NEAR(p.pos.x, 0.0f, 1e-4f);
    // 0.5 * 100 * 1 * 1 = 50 downwards; the margin of 5 covers the birth delay and the error of
    // stepping.
    EXPECT_LT(p.pos.y, -45.0f);
    EXPECT_GT(p.pos.y, -55.0f);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow)
{
    // Speed, spread and gravity are all zero, so any movement seen below comes from moving the
    // emitter or its parent.
    ValueMap dict = definition();
    dict["speed"] = Value(0.0);
    dict["speedVariance"] = Value(0.0);
    dict["sourcePositionVariancex"] = Value(0.0);
    dict["maxParticles"] = Value(1);
    dict["particleLifespan"] = Value(10.0);
    dict["emissionRate"] = Value(100.0);
    // (type, world x after the emitter moves by 100, world x after the parent moves by 50 more)
    const std::vector<std::tuple<PositionType, float, float>> cases{
        {PositionType::Free, 100, 100},
        {PositionType::Relative, 100, 150},
        {PositionType::Grouped, 200, 250},
    };
    for (const auto& [type, afterEmitterMove, afterParentMove] : cases) {
        auto parent = eng::Node::create();
        parent->setPosition(0, 0);
        scene->addChild(parent);
        auto system = ParticleSystem::createWithDictionary(dict);
        system->setPositionType(type);
        system->setPosition(100, 100);
        parent->addChild(system);
        advance(0.5f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Vertices 0 and 5 are opposite corners of the particle's quad, so their mean is its
        // centre. Drawing from the scene root gives world coordinates.
        auto centreX = [&] {
            drawTree(*scene, recorder);
            const auto& v = recorder.calls.at(0).vertices;
            return (v[0].position.x + v[5].position.x) * 0.5f;
        };
        EXPECT_NEAR(centreX(), 100, 1e-3f);
        // No time passes from here on, so the same particle is redrawn. Born at x 100, it stays
        // there when free. A relative one ignores the emitter but adds the parent's 50, giving
        // 150. A grouped one follows both: 200, then 250.
        system->setPosition(200, 100);
        EXPECT_NEAR(centreX(), afterEmitterMove, 1e-3f) << static_cast<int>(type);
        parent->setPosition(50, 0);
        EXPECT_NEAR(centreX(), afterParentMove, 1e-3f) << static_cast<int>(type);
        // The next case reads the first draw call, so this system must be out of the scene by
        // then.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TextureComesFromAFrameNameOrAPictureBesideThePlist)
{
    writeFile("fx/spark.png", testing_support::solidPng(8, 8));
    auto frameTexture = eng::TextureCache::getInstance()->addImage("fx/spark.png");
    // No file called smoke.png exists, so a system that gets a texture from this name must have
    // found the frame, whose 4 x 4 rectangle lies on the spark picture.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(frameTexture, {0, 0, 4, 4}), "smoke.png");

    ValueMap dict = definition();
    dict["textureFileName"] = Value("smoke.png");
    auto byFrame = ParticleSystem::createWithDictionary(dict);
    EXPECT_EQ(byFrame->getTexture(), frameTexture.get());
    auto renamed = ParticleSystem::createWithDictionary(definition());
    renamed->setSpriteFrame("smoke.png");
    EXPECT_EQ(renamed->getTexture(), frameTexture.get());
    renamed->setSpriteFrame("no_such_frame.png");
    EXPECT_TRUE(eng::MissingResources::contains("no_such_frame.png"));
    // An unknown frame name is recorded but leaves the current texture in place.
    EXPECT_EQ(renamed->getTexture(), frameTexture.get());

    const std::string plist = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>1</real>
        <key>textureFileName</key><string>spark.png</string></dict></plist>)";
    // The plist names just spark.png, which has to be looked for in the plist's own folder.
    // Getting the same texture object shows that the cache served it, and the absent duration key
    // means endless emission.
    writeFile("fx/fire.plist", plist);
    auto byFile = ParticleSystem::create("fx/fire.plist");
    ASSERT_TRUE(byFile);
    EXPECT_EQ(byFile->getTexture(), frameTexture.get());
    EXPECT_EQ(byFile->getDuration(), ParticleSystem::kDurationInfinity);

    // Neither a frame nor a picture in the given folder has this name. The loss is recorded, but
    // the system is still created, without a texture.
    dict["textureFileName"] = Value("lost.png");
    auto untextured = ParticleSystem::createWithDictionary(dict, writableDir().string() + "/fx/");
    ASSERT_TRUE(untextured);
    EXPECT_EQ(untextured->getTexture(), nullptr);
    EXPECT_TRUE(eng::MissingResources::contains("lost.png"));
}

TEST_F(ParticleSystemTest, MissingOrEmptyDefinitionsGiveNull)
{
    // This one is well-formed XML with no entries, while the next breaks off inside a key. Both
    // must end like the absent file: null, with the plist's name recorded.
    writeFile("fx/empty.plist", "<plist version=\"1.0\"><dict></dict></plist>");
    writeFile("fx/broken.plist", "<plist><dict><key>maxParticles");
    for (const std::string name : {"fx/none.plist", "fx/empty.plist", "fx/broken.plist"}) {
        EXPECT_FALSE(ParticleSystem::create(name)) << name;
        EXPECT_TRUE(eng::MissingResources::contains(name)) << name;
    }
    EXPECT_FALSE(ParticleSystem::createWithDictionary({}));
    // A pool of zero is refused just like a dictionary without the entry.
    EXPECT_FALSE(ParticleSystem::createWithDictionary({{"maxParticles", Value(0)}}));
}

} // namespace
