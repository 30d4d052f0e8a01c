/*
 * Checks a cache of particle definitions that are read from plist files and stored by key. Each
 * test hands a plist path to the shared ParticleManager with addPlistData and looks at what
 * getPlistData returns, in two places going on to build an eng::ParticleSystem from it. The
 * instance outlives a single test, so the fixture destroys it before and after each one.
 */
#include "Systems/ParticleManager.h"

#include "engine/particles/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

std::string definition(int maxParticles)
{
    // The XML declaration has to be the very first bytes of the document, so the raw string starts
    // with it and not with a newline.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>)" +
           std::to_string(maxParticles) + R"(</integer><key>emissionRate</key><real>30</real></dict></plist>)";
}

class ParticleManagerTest : public testing_support::EngineFixture {
protected:
    // Other tests' battles leave their definitions in the cache.
    void SetUp() override
    {
        EngineFixture::SetUp();
        ParticleManager::destroyInstance();
    }
    void TearDown() override
    {
        ParticleManager::destroyInstance();
        EngineFixture::TearDown();
    }
};

TEST_F(ParticleManagerTest, KeepsTheFirstDefinitionUnderAKey)
{
    const std::string flare = writeTempFile("missile_flare.plist", definition(40)).string();
    const std::string other = writeTempFile("emission.plist", definition(7)).string();
    ParticleManager* particles = ParticleManager::getInstance();
    EXPECT_EQ(ParticleManager::getInstance(), particles);

    particles->addPlistData(flare, "missileFlare");
    // The two files differ in maxParticles, 40 against 7, so the value read back tells which
    // definition the key holds.
    particles->addPlistData(other, "missileFlare");
    const eng::ValueMap data = particles->getPlistData("missileFlare");
    ASSERT_EQ(data.count("maxParticles"), 1u);
    EXPECT_EQ(data.at("maxParticles").asInt(), 40);

    // A copy: what a caller does with it leaves the cache alone.
    eng::ValueMap copy = particles->getPlistData("missileFlare");
    copy.clear();
    EXPECT_FALSE(particles->getPlistData("missileFlare").empty());

    eng::Ptr<eng::ParticleSystem> trail = eng::ParticleSystem::createWithDictionary(data);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTotalParticles(), 40);
}

TEST_F(ParticleManagerTest, UnknownKeysAndMissingFilesGiveEmptyDefinitions)
{
    ParticleManager* particles = ParticleManager::getInstance();
    EXPECT_TRUE(particles->getPlistData("emission").empty());
    // Asked after the lookup above, so it also shows that getPlistData does not add the key it was
    // asked for.
    EXPECT_FALSE(particles->hasPlistData("emission"));
    EXPECT_EQ(eng::ParticleSystem::createWithDictionary(particles->getPlistData("emission")), nullptr);

    // A file that cannot be loaded still takes up its key: hasPlistData turns true while the
    // definition stays empty.
    particles->addPlistData("anims/particles/no_such_file.plist", "emissionPart");
    EXPECT_TRUE(particles->hasPlistData("emissionPart"));
    EXPECT_TRUE(particles->getPlistData("emissionPart").empty());
}

TEST_F(ParticleManagerTest, DestroyingTheInstanceEmptiesTheCache)
{
    const std::string flare = writeTempFile("flare.plist", definition(5)).string();
    ParticleManager::getInstance()->addPlistData(flare, "missileFlare");
    ParticleManager::destroyInstance();
    EXPECT_TRUE(ParticleManager::getInstance()->getPlistData("missileFlare").empty());
}

} // namespace
