/*
 * Checks what sprites draw, and how they get their pictures from single files and from sprite
 * sheets. The fixture writes a small sheet with its plist and one picture, and each test loads
 * what it needs. Sprites are drawn into a recording renderer, and the corners of the quad are
 * compared in position and texture coordinates. Texture v runs downwards while y runs upwards, so
 * the bottom of a picture has the larger v. Missing files and names must give null and be noted in
 * MissingResources.
 */
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/FlipX.h"
#include "engine/sprites/FlipY.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ResourceFixture.h"

namespace {

using eng::MissingResources;
using eng::Sprite;
using eng::SpriteFrameCache;
using eng::Vec2;
using testing_support::RecordingRenderer;
using testing_support::solidPng;

// A 64 x 32 sheet: "plain" at (0,0) 16x8, "turned" stored rotated at (16,0) (8 wide, 16 high
// in the sheet), "trimmed" a 10x10 frame of a 20x20 original, offset right and up.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,8}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{16,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{16,8}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{32,0},{10,10}}</string><key>offset</key><string>{2,3}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string><key>size</key><string>{64,32}</string></dict>
</dict></plist>)";

class SpriteTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        // The plist names its texture as plain "sheet.png", so the two files are written side by
        // side in one folder.
        writeFile("atlas/sheet.png", solidPng(64, 32));
        writeFile("atlas/sheet.plist", kAtlas);
        writeFile("pic.png", solidPng(40, 20));
    }
    // The four corners of the only quad drawn, in the order BL, BR, TL, TR.
    std::array<eng::Vertex, 4> corners(Sprite& sprite)
    {
        // Draws afresh on each call, so a test can change the sprite and ask again. The guard
        // gives back zeroed corners instead of reading vertices that are not there; the caller's
        // comparisons then fail without a crash.
        drawTree(sprite, recorder);
        EXPECT_EQ(recorder.calls.size(), 1u);
        if (recorder.calls.size() != 1 || recorder.calls[0].vertices.size() != 6) {
            return {};
        }
        const auto& v = recorder.calls[0].vertices; // indices 0,1,2, 2,1,3
        // The six vertices follow the indices, so places 3 and 4 repeat corners 2 and 1, and the
        // fourth corner stands at place 5.
        return {v[0], v[1], v[2], v[5]};
    }
    RecordingRenderer recorder;
};

TEST_F(SpriteTest, PictureSpriteDrawsOneQuadWithDisplayedColour)
{
    auto sprite = Sprite::create("pic.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
    // The anchor is the middle, so a 40 x 20 picture at (100, 50) spans (80, 40) to (120, 60).
    sprite->setPosition(100, 50);
    sprite->setColor({255, 0, 128});
    sprite->setOpacity(100);
    const auto c = corners(*sprite);
    EXPECT_EQ(recorder.calls[0].texture, sprite->getTexture());
    EXPECT_EQ(c[0].position, Vec2(80, 40));
    EXPECT_EQ(c[3].position, Vec2(120, 60));
    EXPECT_EQ(c[0].texCoord, Vec2(0, 1));
    EXPECT_EQ(c[3].texCoord, Vec2(1, 0));
    for (const auto& v : c) {
        // The opacity arrives as the alpha of each vertex, beside an unchanged colour.
        EXPECT_EQ(v.color, eng::Color4B(255, 0, 128, 100));
    }
}

TEST_F(SpriteTest, AtlasFramesMapToTheirSheetRegions)
{
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas/sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);

    auto plain = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_TRUE(plain);
    auto c = corners(*plain);
    // The region is 16 x 8 in a sheet of 64 x 32, so both u and v span a quarter: 16 / 64 and 8 /
    // 32.
    EXPECT_EQ(c[0].texCoord, Vec2(0, 0.25f));
    EXPECT_EQ(c[3].texCoord, Vec2(0.25f, 0));

    // Stored turned clockwise: the picture's bottom-left is the region's top-left.
    auto turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->getContentSize(), eng::Size(16, 8));
    c = corners(*turned);
    // The region covers x 16 to 24 and y 0 to 16 of the sheet, so u runs from 0.25 to 0.375 and v
    // from 0 to 0.5. Going along the bottom of the picture moves v and not u, which is the quarter
    // turn.
    EXPECT_EQ(c[0].texCoord, Vec2(0.25f, 0));     // BL
    EXPECT_EQ(c[1].texCoord, Vec2(0.25f, 0.5f));  // BR
    EXPECT_EQ(c[2].texCoord, Vec2(0.375f, 0));    // TL
    EXPECT_EQ(c[3].texCoord, Vec2(0.375f, 0.5f)); // TR
    // Only the texture coordinates are turned; the quad on screen keeps the upright 16 x 8.
    EXPECT_EQ(c[3].position - c[0].position, Vec2(16, 8));

    // Trimmed: content is the original size; the quad sits at the offset from its centre.
    auto trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(trimmed);
    trimmed->setAnchorPoint({0, 0});
    EXPECT_EQ(trimmed->getContentSize(), eng::Size(20, 20));
    c = corners(*trimmed);
    // A 10 x 10 frame centred in 20 x 20 would start at (5, 5); the offset (2, 3) moves it to (7,
    // 8).
    EXPECT_EQ(c[0].position, Vec2(7, 8));
    EXPECT_EQ(c[3].position, Vec2(17, 18));
    trimmed->setFlippedX(true);
    c = corners(*trimmed);
    // Flipping mirrors the offset too: 5 - 2 = 3. The left corner now shows the right edge of the
    // region, at 32 + 10 = 42 of 64 pixels.
    EXPECT_EQ(c[0].position, Vec2(3, 8));
    EXPECT_EQ(c[0].texCoord.x, 42.0f / 64.0f);
}

TEST_F(SpriteTest, SameAtlasTwiceIsHarmlessAndLaterAtlasReplacesNames)
{
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas/sheet.plist"));
    auto first = cache->getSpriteFrameByName("plain.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas/sheet.plist"));
    // The same pointer as before: loading the sheet again did not swap the frame for a new one, so
    // sprites and callers holding it stay in step with the cache.
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png").get(), first.get());

    std::string other = kAtlas;
    // Replaces the 14 characters of the first match, which is the frame of "plain.png", and moves
    // it 16 pixels down the sheet.
    other.replace(other.find("{{0,0},{16,8}}"), 14, "{{0,16},{16,8}}");
    writeFile("other/sheet.plist", other);
    writeFile("other/sheet.png", solidPng(64, 32));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("other/sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png")->getRect().origin, Vec2(0, 16));

    // Both sheets use the same names, so removing the second takes the names away altogether; the
    // frames of the first do not come back.
    cache->removeSpriteFramesFromFile("other/sheet.plist");
    EXPECT_FALSE(cache->findSpriteFrame("plain.png"));
    EXPECT_TRUE(cache->findSpriteFrame("trimmed.png") == nullptr);
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteTest, MissingResourcesGiveNullAndAreRecorded)
{
    // The nine characters of "sheet.png" become a file that is never written, so the plist is
    // sound but its texture is missing.
    writeFile("broken/sheet.plist", std::string(kAtlas).replace(std::string(kAtlas).find("sheet.png"), 9,
                                                                "gone.png"));
    writeFile("junk.plist", "<plist><dict><key>frames</key>");
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("nothing.plist"));
    EXPECT_TRUE(MissingResources::contains("nothing.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("broken/sheet.plist"));
    // A sheet without its texture must leave no frames behind, not even those that parsed well.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("junk.plist"));
    EXPECT_TRUE(MissingResources::contains("junk.plist"));

    EXPECT_FALSE(Sprite::create("nope.png"));
    EXPECT_TRUE(MissingResources::contains("nope.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("ghost.png"));
    // A missing frame name is recorded just as a missing file is.
    EXPECT_TRUE(MissingResources::contains("ghost.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));

    // A missing frame name leaves the sprite as it was.
    auto sprite = Sprite::create("pic.png");
    sprite->setSpriteFrame("ghost2.png");
    EXPECT_TRUE(MissingResources::contains("ghost2.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
}

TEST_F(SpriteTest, EmptySpriteDrawsNothingUntilGivenATexture)
{
    auto sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    drawTree(*sprite, recorder);
    EXPECT_TRUE(recorder.calls.empty());
    // A sprite that had no texture takes the whole size of the first it is given.
    sprite->setTexture(eng::TextureCache::getInstance()->addImage("pic.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
    sprite->setTextureRect({10, 5, 20, 10});
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
    const auto c = corners(*sprite);
    // The rect spans x 10 to 30 of 40 and y 5 to 15 of 20, so both u and v run from 0.25 to 0.75.
    EXPECT_EQ(c[0].texCoord, Vec2(0.25f, 0.75f));
    EXPECT_EQ(c[3].texCoord, Vec2(0.75f, 0.25f));
}

TEST_F(SpriteTest, FlipActionsMirrorTextureCoordinates)
{
    auto scene = eng::Scene::create();
    director().runWithScene(scene);
    auto sprite = Sprite::create("pic.png");
    scene->addChild(sprite);
    // Flips are set by actions, so they take effect only once the scene has been stepped.
    sprite->runAction(eng::FlipX::create(true));
    sprite->runAction(eng::FlipY::create(true));
    step(2);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    const auto c = corners(*sprite);
    // Unflipped, the bottom-left corner is (0, 1); mirrored both ways it is (1, 0), the opposite
    // corner of the picture.
    EXPECT_EQ(c[0].texCoord, Vec2(1, 0));
    EXPECT_EQ(c[3].texCoord, Vec2(0, 1));
    // The reverse of flipping to true is flipping to false, so this undoes the flip above.
    sprite->runAction(eng::FlipX::create(true)->reverse());
    step(2);
    EXPECT_FALSE(sprite->isFlippedX());
}

} // namespace
