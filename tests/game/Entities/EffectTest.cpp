/*
 * Checks the speed line effect alone and through EffectController, which spawns it, keeps it in
 * the battle's list and pools it once it has left the screen. The fixture puts a small picture
 * into the texture cache, since a line cannot be made without one.
 */
#include "engine/platform/FileUtils.h"
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/EffectController.h"
#include "Controller/GameController.h"
#include "Entities/SpeedLine.h"
#include "Systems/LanguagePath.h"

#include "engine/image/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using battle_test::BattleFixture;

constexpr const char* kLinePicture = "ui/mainUI/while_line.png";

class EffectTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // A white picture of 4 by 2 pixels at four bytes each, stored under the language path the
        // line looks it up by.
        std::vector<std::uint8_t> pixels(4 * 2 * 4, 255);
        eng::TextureCache::getInstance()->addTexture(
            languagePath + kLinePicture, eng::Texture2D::createWithRGBA(4, 2, std::move(pixels), kLinePicture));
    }

    void TearDown() override
    {
        // The texture cache outlives the test, so the picture must not stay behind.
        eng::TextureCache::getInstance()->removeTextureForKey(languagePath + kLinePicture);
        BattleFixture::TearDown();
    }
};

TEST_F(EffectTest, SpeedLineIsALongStreakAtEightHundredPixelsASecond)
{
    eng::Ptr<SpeedLine> line = SpeedLine::create();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->type, 2);
    ASSERT_NE(line->sprite, nullptr);
    EXPECT_EQ(line->sprite->getParent(), line.get());
    EXPECT_EQ(line->sprite->getScaleX(), 20.0f);
    EXPECT_EQ(line->getMoveVelocity(), 800.0f);
    EXPECT_EQ(line->getVector(), eng::Vec2());

    line->setPosition(700, 200);
    line->setVector({-1, 0});
    // One second at 800 pixels to the left takes x from 700 to -100.
    line->update(1.0f);
    EXPECT_EQ(line->getPosition(), eng::Vec2(-100, 200));

    // The speed is read when the direction is set.
    line->setMoveVelocity(400);
    EXPECT_EQ(line->getVector(), eng::Vec2(-800, 0));
    line->setVector({-1, 0});
    EXPECT_EQ(line->getVector(), eng::Vec2(-400, 0));

    line->reset();
    EXPECT_EQ(line->getVector(), eng::Vec2());
    EXPECT_EQ(line->getMoveVelocity(), 800.0f);
}

TEST_F(EffectTest, SpawnedLinesCrossTheScreenAndAreReused)
{
    Effect* line = EffectController::spawnEffect(2, {790, 240}, {-1, 0});
    ASSERT_NE(line, nullptr);
    EXPECT_NE(dynamic_cast<SpeedLine*>(line), nullptr);
    EXPECT_TRUE(isOnLayer(line));
    // From x 790 the line needs about 60 frames to reach the left edge; 90 leave room for its
    // length without risking an endless loop.
    for (int i = 0; i < 90 && !BattleState::current().effect.effects.empty(); ++i) {
        GameController::update(1.0f / 60.0f, nullptr);
    }
    EXPECT_TRUE(BattleState::current().effect.effects.empty());
    ASSERT_EQ(BattleState::current().effect._linePools.size(), 1u);
    // The same pointer shows that the pooled line is used again, and its vector shows that it
    // starts at full speed.
    EXPECT_EQ(EffectController::spawnEffect(2, {790, 100}, {-1, 0}), line);
    EXPECT_EQ(line->getVector(), eng::Vec2(-800, 0));
}

TEST_F(EffectTest, NoLineWithoutItsPicture)
{
    eng::TextureCache::getInstance()->removeTextureForKey(languagePath + kLinePicture);
    // Not in the generated tree either.
    eng::FileUtils::getInstance()->setResourceRoot((writableDir() / "nothing-here").string());
    // With the picture gone from the cache and the disk, creation fails as a whole and the
    // controller passes the null on.
    EXPECT_EQ(SpeedLine::create(), nullptr);
    EXPECT_EQ(EffectController::spawnEffect(2, {}, {-1, 0}), nullptr);
}

} // namespace
