/*
 * Draws small scenes and bare quads through the software canvas and compares the pixels read back
 * with colours worked out by hand, or with a second rendering by another route. Scene tests go
 * through the director, while tests of clips, batches and fast paths drive the renderer themselves
 * between beginFrame and endFrame. The design area is 800 x 480 with y pointing up, and image rows
 * count down from the top, so expected positions are converted between the two. Fast-path tests
 * also read the renderer's counters, to prove that the route under test was really taken.
 */
#include "backends/sdl/SoftwareCanvas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using eng::Color4B;
using eng::sdl::RgbaImage;
using eng::sdl::SoftwareCanvas;

// Channels as ints, so that differences can go negative. Alpha is left out of the comparisons.
struct Rgb {
    int r, g, b;
};

// A pixel is packed with red in the top byte and alpha in the lowest: 0xC80000FF reads as {200, 0,
// 0}.
Rgb rgbAt(const RgbaImage& image, int x, int y)
{
    const std::uint32_t p = image.at(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// Within a step or two of rounding, as blending in 8 bits gives.
void expectNear(const Rgb& got, const Rgb& want, const char* where)
{
    constexpr int kTolerance = 3;
    EXPECT_LE(std::abs(got.r - want.r), kTolerance) << where << " red " << got.r;
    EXPECT_LE(std::abs(got.g - want.g), kTolerance) << where << " green " << got.g;
    EXPECT_LE(std::abs(got.b - want.b), kTolerance) << where << " blue " << got.b;
}

// Here x and y give the bottom-left corner: a layer is placed by that corner unless it is told to
// heed its anchor point, as the rotation test does.
eng::Ptr<eng::LayerColor> rect(const Color4B& c, float x, float y, float w, float h)
{
    eng::Ptr<eng::LayerColor> layer = eng::LayerColor::create(c, w, h);
    layer->setPosition(x, y);
    return layer;
}

// Fixture for drawing a whole scene in one call. The default canvas has one pixel per design
// point, so a design x is also a pixel column and only y needs converting through row().
class SoftwareRenderTest : public testing_support::EngineFixture {
protected:
    // Draws the scene once into a fresh canvas of that size and returns the pixels.
    RgbaImage render(eng::Scene* scene, int width = 800, int height = 480)
    {
        // Kept in the member rather than a local: the director is handed a pointer to its
        // renderer, and a test may read that renderer's counters after the call.
        _canvas = SoftwareCanvas::create(width, height);
        EXPECT_NE(_canvas, nullptr);
        director().setRenderer(&_canvas->renderer());
        director().runWithScene(scene);
        director().drawScene();
        return _canvas->readPixels();
    }

    // Pixel row of a design y on a canvas `height` pixels high.
    static int row(float designY, int height = 480) { return static_cast<int>((480.0f - designY) * height / 480.0f); }

    // The canvas of the latest render() call; the next call replaces it.
    std::unique_ptr<SoftwareCanvas> _canvas;
};

// The square spans design y 50 to 150, which is rows 330 to 430, and row(100) is 380. Pixel (150,
// 100) would be blue if y were taken as counting down from the top, so the second check catches a
// missing flip.
TEST_F(SoftwareRenderTest, PlacesLayersWithTheOriginBottomLeft)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({200, 0, 0, 255}));
    scene->addChild(rect({0, 0, 200, 255}, 100, 50, 100, 100));
    const RgbaImage image = render(scene);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    expectNear(rgbAt(image, 150, row(100)), {0, 0, 200}, "inside the square");
    expectNear(rgbAt(image, 150, 100), {200, 0, 0}, "same x near the top");
    expectNear(rgbAt(image, 250, row(100)), {200, 0, 0}, "right of the square");
}

TEST_F(SoftwareRenderTest, RotationTurnsClockwise)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}));
    // A bar pointing right from its left end, turned 90 degrees clockwise, points down.
    eng::Ptr<eng::LayerColor> bar = rect({255, 255, 255, 255}, 400, 240, 200, 20);
    // A layer would otherwise be placed by its corner; now (400, 240) is where the anchor, the
    // middle of the left end, comes to rest, and the turn pivots there. The bar covers x 400 to
    // 600 before the turn, and y 40 to 240 after it.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.0f, 0.5f});
    bar->setRotation(90.0f);
    scene->addChild(bar);
    const RgbaImage image = render(scene);
    expectNear(rgbAt(image, 400, row(120)), {255, 255, 255}, "below the pivot");
    expectNear(rgbAt(image, 400, row(360)), {0, 0, 0}, "above the pivot");
    expectNear(rgbAt(image, 500, row(240)), {0, 0, 0}, "where the unturned bar was");
}

TEST_F(SoftwareRenderTest, OpacityBlendsAndColourTints)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    // Alpha 128 of 255 leaves 127/255 of the blue: red 255 * 128 / 255 = 128, blue 127. The same
    // sum holds for the green strip, whose 128 comes wholly from its parent.
    scene->addChild(rect({255, 0, 0, 128}, 0, 0, 400, 480));
    // A parent's opacity cascades into its child.
    eng::Ptr<eng::Node> faded = eng::Node::create();
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(128);
    faded->addChild(rect({0, 255, 0, 255}, 500, 0, 100, 480));
    scene->addChild(faded);
    const RgbaImage image = render(scene);
    expectNear(rgbAt(image, 200, 240), {128, 0, 127}, "half red over blue");
    expectNear(rgbAt(image, 550, 240), {0, 128, 127}, "half green through the parent");
    expectNear(rgbAt(image, 700, 240), {0, 0, 255}, "plain background");
}

TEST_F(SoftwareRenderTest, ZOrderDecidesWhatIsOnTop)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    // Added first but with the highest z, so a renderer that went by order of adding alone would
    // bury it.
    scene->addChild(rect({255, 0, 0, 255}, 100, 100, 200, 200), 2);
    scene->addChild(rect({0, 255, 0, 255}, 200, 200, 200, 200), 1);
    scene->addChild(rect({0, 0, 255, 255}, 250, 150, 100, 100), 1); // same z: later is on top
    const RgbaImage image = render(scene);
    // Point (250, 250) lies in both red and green. Point (330, 220) is past red's right edge at
    // 300 and lies in green and blue, which share a z. Point (380, 380) lies in green alone.
    expectNear(rgbAt(image, 250, row(250)), {255, 0, 0}, "higher z over lower");
    expectNear(rgbAt(image, 330, row(220)), {0, 0, 255}, "later sibling over earlier");
    expectNear(rgbAt(image, 380, row(380)), {0, 255, 0}, "lower z where nothing covers it");
}

TEST_F(SoftwareRenderTest, StretchesTheDesignAreaOverAnyCanvas)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}));
    scene->addChild(rect({255, 255, 255, 255}, 400, 0, 400, 240)); // the bottom-right quarter
    // Half the design width and 1.25 times its height, so the axes scale differently: the white
    // quarter lands on columns 200 to 400 and rows 300 to 600.
    const RgbaImage image = render(scene, 400, 600);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 600);
    expectNear(rgbAt(image, 300, 450), {255, 255, 255}, "bottom right");
    expectNear(rgbAt(image, 100, 450), {0, 0, 0}, "bottom left");
    expectNear(rgbAt(image, 300, 150), {0, 0, 0}, "top right");
}

TEST_F(SoftwareRenderTest, TexturesAreTintedByTheVertexColourAndSurviveTheirRenderer)
{
    // 2 x 2: red, green on the top row; blue, white below.
    std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(2, 2, pixels, "test.png");
    ASSERT_NE(texture, nullptr);
    // Halves the blue and leaves red and green alone, so the blue texel reads 128 and white turns
    // to {255, 255, 128}.
    const Color4B tint{255, 255, 128, 255};
    // Texture coordinates past the edges are clamped, not wrapped.
    // clang-format off
    const eng::Quad quad{{{{0, 0}, {0, 1.5f}, tint}, {{800, 0}, {1, 1}, tint}, {{0, 480}, {-0.5f, 0}, tint},
                          {{800, 480}, {1, 0}, tint}}};
    // clang-format on
    for (int round = 0; round < 2; ++round) {
        // The canvas dies at the end of each round while the texture lives on. The second round
        // therefore draws with a texture that a destroyed renderer has already used, and must give
        // the same pixels.
        std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::create(80, 48);
        ASSERT_NE(canvas, nullptr);
        canvas->renderer().beginFrame({0, 0, 0, 255});
        canvas->renderer().drawQuad(texture, quad);
        canvas->renderer().endFrame();
        const RgbaImage image = canvas->readPixels();
        // The corners show the clamping. Near the top left u is below 0, and wrapping would fetch
        // the green texel from the right; near the bottom left v is above 1, and wrapping would
        // fetch the red one from the top row.
        expectNear(rgbAt(image, 10, 5), {255, 0, 0}, "top left texel");
        expectNear(rgbAt(image, 70, 5), {0, 255, 0}, "top right texel");
        expectNear(rgbAt(image, 10, 43), {0, 0, 128}, "bottom left texel, tinted");
        expectNear(rgbAt(image, 70, 43), {255, 255, 128}, "bottom right texel, tinted");
        EXPECT_EQ(canvas->renderer().drawCallsThisFrame(), 1u);
    }
}

// 4 x 2 picture: left half red, right half green.
eng::Ptr<eng::Texture2D> halves()
{
    // Rows are stored top first, four bytes to a texel. The two halves differ left to right, so a
    // flip or a quarter turn shows in the colours.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            pixels.insert(pixels.end(), {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
        }
    }
    return eng::Texture2D::createWithRGBA(4, 2, pixels, "halves.png");
}

TEST_F(SoftwareRenderTest, SpritesCarryFlipRotationScaleAndTint)
{
    eng::Ptr<eng::Texture2D> texture = halves();
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}));
    // Scaled to 200 x 100 around its centre.
    eng::Ptr<eng::Sprite> plain = eng::Sprite::createWithTexture(texture);
    // 4 x 2 texels times 50 gives 200 x 100, centred on the position: x 100 to 300, with the
    // colours meeting at x 200.
    plain->setScale(50.0f);
    plain->setPosition(200, 360);
    scene->addChild(plain);
    eng::Ptr<eng::Sprite> flipped = eng::Sprite::createWithTexture(texture);
    flipped->setScale(50.0f);
    flipped->setPosition(600, 360);
    flipped->setFlippedX(true);
    flipped->setColor({255, 255, 0}); // tint keeps red and green
    flipped->setOpacity(255);
    scene->addChild(flipped);
    // Turned 90 degrees clockwise: the left (red) half ends up on top.
    eng::Ptr<eng::Sprite> turned = eng::Sprite::createWithTexture(texture);
    turned->setScale(50.0f);
    turned->setPosition(400, 150);
    turned->setRotation(90.0f);
    turned->setColor({128, 128, 128});
    scene->addChild(turned);
    const RgbaImage image = render(scene);
    expectNear(rgbAt(image, 150, row(360)), {255, 0, 0}, "plain left");
    expectNear(rgbAt(image, 250, row(360)), {0, 255, 0}, "plain right");
    expectNear(rgbAt(image, 550, row(360)), {0, 255, 0}, "flipped left");
    expectNear(rgbAt(image, 650, row(360)), {255, 0, 0}, "flipped right");
    // After the turn the sprite is 100 wide and 200 high, covering x 350 to 450 and y 50 to 250.
    // The grey tint halves 255 to 128. The last check, at x 300, would hit the sprite if it had
    // not been turned.
    expectNear(rgbAt(image, 400, row(200)), {128, 0, 0}, "turned top, tinted grey");
    expectNear(rgbAt(image, 400, row(100)), {0, 128, 0}, "turned bottom, tinted grey");
    expectNear(rgbAt(image, 300, row(150)), {0, 0, 0}, "beside the turned sprite");
}

// A quad of one colour over the whole design area.
eng::Quad fullScreen(const Color4B& c)
{
    // Corners go bottom left, bottom right, top left, top right. Texture v is 0 at the top edge
    // and 1 at the bottom, against the upward y of the positions.
    return {{{{0, 0}, {0, 1}, c}, {{800, 0}, {1, 1}, c}, {{0, 480}, {0, 0}, c}, {{800, 480}, {1, 0}, c}}};
}

TEST_F(SoftwareRenderTest, ClipsInDesignPointsThroughTheSameMapping)
{
    // 400 x 600 stretches x by 0.5 and y by 1.25, so a wrong axis or an unflipped y shows.
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::create(400, 600);
    ASSERT_NE(canvas, nullptr);
    // Driven without a scene, so the order of clip calls is exactly the one written here. Each
    // pushClip has its popClip, since one left on the stack would narrow everything drawn later.
    eng::sdl::SdlRenderer& r = canvas->renderer();
    r.pushClip({0, 0, 800, 480}); // left over from an earlier frame: the clear still covers everything
    r.beginFrame({0, 0, 0, 255});
    r.popClip();
    // Columns are 200 * 0.5 = 100 to 600 * 0.5 = 300. Design y 80 to 240 is rows 600 - 240 * 1.25
    // = 300 to 600 - 80 * 1.25 = 500.
    r.pushClip({200, 80, 400, 160}); // pixels x 100..300, rows 300..500
    r.pushClip({0, 160, 800, 400});  // intersected: design y 160..240, rows 300..400
    r.drawQuad(nullptr, fullScreen({255, 0, 0, 255}));
    r.popClip();
    // The blue quad must vanish altogether: an empty intersection that was taken for "no clip"
    // would paint the whole canvas blue.
    r.pushClip({700, 0, 100, 480}); // disjoint from the outer clip: empty, draws nothing
    r.drawQuad(nullptr, fullScreen({0, 0, 255, 255}));
    r.popClip();
    r.popClip();
    r.pushClip({0, 400, 800, 80}); // the top 100 rows, after the pops
    r.drawQuad(nullptr, fullScreen({0, 255, 0, 255}));
    r.popClip();
    r.endFrame();
    const RgbaImage image = canvas->readPixels();
    expectNear(rgbAt(image, 200, 350), {255, 0, 0}, "inside both clips");
    expectNear(rgbAt(image, 200, 450), {0, 0, 0}, "inside the outer clip only");
    expectNear(rgbAt(image, 50, 350), {0, 0, 0}, "left of the clips");
    expectNear(rgbAt(image, 350, 350), {0, 0, 0}, "right of the clips, where the empty clip was");
    expectNear(rgbAt(image, 200, 250), {0, 0, 0}, "above the clips");
    // These three pin the clip's edges to the pixel: column 100 and row 300 are inside, column 99
    // and row 299 outside.
    expectNear(rgbAt(image, 100, 300), {255, 0, 0}, "first pixel of the clip");
    expectNear(rgbAt(image, 99, 300), {0, 0, 0}, "last pixel before the clip");
    expectNear(rgbAt(image, 100, 299), {0, 0, 0}, "row above the clip");
    expectNear(rgbAt(image, 200, 50), {0, 255, 0}, "top strip");
    expectNear(rgbAt(image, 200, 100), {0, 0, 0}, "below the top strip");
}

TEST_F(SoftwareRenderTest, BatchesKeepTheDrawingOrderAndAddWhereAsked)
{
    // Sixteen bytes of 255: four opaque white texels, so a strip shows just its vertex colour,
    // textured or not.
    std::vector<std::uint8_t> white(4 * 4, 255);
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(2, 2, white, "white.png");
    ASSERT_NE(texture, nullptr);
    // A textured strip of width w at x, in the colour c.
    auto strip = [](float x, float w, const Color4B& c) {
        return eng::Quad{{{{x, 0}, {0, 1}, c}, {{x + w, 0}, {1, 1}, c}, {{x, 480}, {0, 0}, c}, {{x + w, 480}, {1, 0}, c}}};
    };
    // Batched triangles alone, then with the software renderer's copies in between: the same picture.
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "with copies" : "triangles only");
        std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::create(800, 480);
        ASSERT_NE(canvas, nullptr);
        eng::sdl::SdlRenderer& r = canvas->renderer();
        // An empty FastPaths switches the shortcuts off and leaves plain triangles.
        r.setFastPaths(fast ? eng::sdl::SdlRenderer::FastPaths::all() : eng::sdl::SdlRenderer::FastPaths{});
        r.beginFrame({0, 0, 255, 255});
        r.drawQuad(texture, strip(0, 200, {255, 0, 0, 255}));       // batch 1
        // Neighbouring strips overlap, so the samples tell the order: x 150 is in red and green, x
        // 275 in green and white, x 320 in white and the second red.
        r.drawQuad(texture, strip(100, 200, {0, 255, 0, 255}));     // batch 1, over the red
        r.drawQuad(nullptr, strip(250, 100, {255, 255, 255, 255})); // batch 2
        r.drawQuad(texture, strip(300, 100, {255, 0, 0, 255}));     // batch 3, over the white
        // Additive adds the source, scaled by its alpha, to what is there: red 128 joins the full
        // blue, giving {128, 0, 255}. Alpha blending would cut the blue to 127.
        r.setBlendMode(eng::BlendMode::Additive);
        r.drawQuad(texture, strip(500, 100, {255, 0, 0, 128})); // batch 4
        r.drawQuad(nullptr, strip(600, 100, {0, 255, 0, 128})); // batch 5
        r.setBlendMode(eng::BlendMode::Alpha);
        r.drawQuad(texture, strip(700, 100, {255, 0, 0, 128})); // batch 6
        r.endFrame();
        if (!fast) {
            // A change of texture or of blend mode starts a new batch, and the two first strips
            // share one: seven quads, six calls. The count is checked for triangles alone, as
            // copies take another route.
            EXPECT_EQ(r.drawCallsThisFrame(), 6u);
        }
        const RgbaImage image = canvas->readPixels();
        expectNear(rgbAt(image, 50, 240), {255, 0, 0}, "first of a batch");
        expectNear(rgbAt(image, 150, 240), {0, 255, 0}, "later in the same batch is on top");
        expectNear(rgbAt(image, 275, 240), {255, 255, 255}, "untextured over the batch before");
        expectNear(rgbAt(image, 320, 240), {255, 0, 0}, "textured over the untextured");
        expectNear(rgbAt(image, 550, 240), {128, 0, 255}, "additive texture keeps the blue");
        expectNear(rgbAt(image, 650, 240), {0, 128, 255}, "additive colour keeps the blue");
        expectNear(rgbAt(image, 750, 240), {128, 0, 127}, "back to alpha blending");
    }
}

// Sprites of an asymmetric 4 x 4 picture (the last texel clear), scaled up to see every texel.
eng::Ptr<eng::Sprite> gridSprite(eng::Texture2D* texture, float x, float y)
{
    // 4 texels times 40 makes 160 x 160 pixels, so each texel is a 40-pixel square.
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture);
    sprite->setScale(40.0f);
    sprite->setPosition(x, y);
    return sprite;
}

eng::ValueMap sparks(bool additive)
{
    // Sizes, angles and opacities vary from particle to particle, so a single system yields many
    // different turned rectangles. The blend factors are OpenGL's numbers: 770 is source alpha,
    // 771 one minus source alpha, and a destination of 1 keeps all that is there, which makes the
    // drawing additive.
    return eng::ValueMap{
        // clang-format off
        {"maxParticles", eng::Value(40)},      {"duration", eng::Value(-1.0)},
        {"angle", eng::Value(90.0)},           {"angleVariance", eng::Value(180.0)},
        {"speed", eng::Value(120.0)},          {"speedVariance", eng::Value(60.0)},
        {"particleLifespan", eng::Value(5.0)}, {"startParticleSize", eng::Value(40.0)},
        {"startParticleSizeVariance", eng::Value(20.0)}, {"rotationStart", eng::Value(0.0)},
        {"rotationStartVariance", eng::Value(180.0)},    {"startColorRed", eng::Value(1.0)},
        {"startColorGreen", eng::Value(0.6)},  {"startColorBlue", eng::Value(0.2)},
        {"startColorAlpha", eng::Value(0.8)},  {"startColorVarianceAlpha", eng::Value(0.2)},
        {"blendFuncSource", eng::Value(770)},  {"blendFuncDestination", eng::Value(additive ? 1 : 771)},
        // clang-format on
    };
}

TEST_F(SoftwareRenderTest, CopiedRectanglesLookLikeTheirTriangles)
{
    // The software renderer draws these with SDL's rectangle calls; the same frame drawn as
    // triangles must match, case by case.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red climbs by 80 to the right, green by 80 downwards, blue fills the left half and
            // one corner is clear, so no flip or turn of the picture looks like another.
            pixels.insert(pixels.end(), {std::uint8_t(x * 80), std::uint8_t(y * 80), std::uint8_t(x < 2 ? 255 : 0),
                                         std::uint8_t(x == 3 && y == 3 ? 0 : 255)});
        }
    }
    eng::Ptr<eng::Texture2D> grid = eng::Texture2D::createWithRGBA(4, 4, pixels, "grid.png");
    std::vector<std::uint8_t> solid;
    for (int i = 0; i < 16; ++i) {
        // Opaque throughout, with colours that run on from texel to texel, so a part cut out at
        // the wrong offset shows.
        solid.insert(solid.end(), {std::uint8_t(i * 16), 200, std::uint8_t(255 - i * 16), 255});
    }
    eng::Ptr<eng::Texture2D> opaque = eng::Texture2D::createWithRGBA(4, 4, solid, "solid.png");
    // SDL's triangles reach only the centre of a source's last texel, so a picture scaled far
    // up shows its last texels narrower than a copy does: turned pictures are compared at
    // the scales the game draws, 32 x 32 texels in 4 x 4 blocks.
    std::vector<std::uint8_t> blockPixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Eight texels to a block: x 17 falls in block 2 and gets red 160. The pattern is that
            // of the 4 x 4 grid, at eight times the resolution.
            const int bx = x / 8;
            const int by = y / 8;
            blockPixels.insert(blockPixels.end(), {std::uint8_t(bx * 80), std::uint8_t(by * 80),
                                                   std::uint8_t(bx < 2 ? 255 : 0),
                                                   std::uint8_t(bx == 3 && by == 3 ? 0 : 255)});
        }
    }
    eng::Ptr<eng::Texture2D> blocks = eng::Texture2D::createWithRGBA(32, 32, blockPixels, "blocks.png");
    const auto blockSprite = [&](float x, float y) {
        eng::Ptr<eng::Sprite> sprite = gridSprite(blocks, x, y);
        // Replaces the factor 40 that gridSprite set: 32 texels times 1.25 is 40 pixels across.
        sprite->setScale(1.25f);
        return sprite;
    };
    // One picture to draw by both routes. The name labels failures, and build adds its nodes above
    // a plain background.
    struct Case {
        const char* name;
        std::function<void(eng::Scene&)> build;
    };
    const std::vector<Case> cases{
        {"upright, flipped and faded",
         [&](eng::Scene& scene) {
             struct Placed {
                 float x, y;
                 bool flipX, flipY;
                 std::uint8_t opacity;
             };
             for (const Placed& p : {Placed{100, 360, false, false, 255}, Placed{300, 360, true, false, 255},
                                     Placed{500, 360, false, true, 255}, Placed{700, 360, true, true, 255},
                                     Placed{200, 120, false, false, 128}, Placed{600, 120, true, false, 64}}) {
                 eng::Ptr<eng::Sprite> sprite = gridSprite(grid, p.x, p.y);
                 sprite->setFlippedX(p.flipX);
                 sprite->setFlippedY(p.flipY);
                 sprite->setOpacity(p.opacity);
                 scene.addChild(sprite);
             }
         }},
        {"opaque picture, whole and in part",
         [&](eng::Scene& scene) {
             scene.addChild(gridSprite(opaque, 200, 240));
             eng::Ptr<eng::Sprite> part = gridSprite(opaque, 600, 240);
             // Two columns and three rows starting at texel (1, 1), so 80 x 120 pixels once
             // scaled. Its edges lie inside the picture, where a copy must not pull in the
             // neighbouring texels.
             part->setTextureRect(eng::Rect(1, 1, 2, 3));
             scene.addChild(part);
         }},
        {"tinted",
         [&](eng::Scene& scene) {
             eng::Ptr<eng::Sprite> red = gridSprite(grid, 200, 240);
             red->setColor({255, 80, 40});
             scene.addChild(red);
             eng::Ptr<eng::Sprite> faded = gridSprite(grid, 600, 240);
             faded->setColor({60, 200, 255});
             faded->setOpacity(150);
             faded->setFlippedX(true);
             scene.addChild(faded);
         }},
        {"turned, flipped, stretched",
         [&](eng::Scene& scene) {
             struct Turned {
                 float x, y, degrees, scaleX, scaleY;
                 bool flipX;
             };
             // Covers a quarter turn, angles past 180 and below zero, uneven scales, and flips
             // combined with a turn.
             for (const Turned& t : {Turned{130, 360, 30.0f, 1.25f, 1.25f, false}, Turned{400, 360, 90.0f, 1.0f, 0.75f, false},
                                     Turned{670, 360, 200.0f, 0.75f, 1.0f, true}, Turned{200, 120, -75.0f, 1.0f, 0.5f, false},
                                     Turned{600, 120, 135.0f, 1.25f, 1.25f, true}}) {
                 eng::Ptr<eng::Sprite> sprite = blockSprite(t.x, t.y);
                 sprite->setRotation(t.degrees);
                 sprite->setScaleX(t.scaleX);
                 sprite->setScaleY(t.scaleY);
                 sprite->setFlippedX(t.flipX);
                 sprite->setColor({255, 230, 200});
                 scene.addChild(sprite);
             }
         }},
        {"particles, alpha and additive",
         [&](eng::Scene& scene) {
             for (const bool additive : {false, true}) {
                 eng::Ptr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDictionary(sparks(additive));
                 ASSERT_NE(system, nullptr);
                 system->setTexture(blocks);
                 system->setPosition(additive ? 550.0f : 250.0f, 240.0f);
                 // One second of running, against a lifespan of five: the particles have spread
                 // and none has expired. Nothing updates the system afterwards, so both routes
                 // draw the same particles.
                 for (int i = 0; i < 30; ++i) {
                     system->update(1.0f / 30.0f);
                 }
                 scene.addChild(system);
             }
         }},
        {"coloured rectangles",
         [&](eng::Scene& scene) {
             scene.addChild(rect({255, 200, 0, 255}, 100, 100, 250, 150));
             scene.addChild(rect({0, 200, 255, 100}, 250, 180, 300, 200));
             // Fully transparent and over everything: neither route may change a pixel for it.
             scene.addChild(rect({0, 0, 0, 0}, 0, 0, 800, 480));
         }},
    };
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::create(800, 480);
    ASSERT_NE(canvas, nullptr);
    eng::sdl::SdlRenderer& renderer = canvas->renderer();
    // A software canvas starts with copies on, so this is the route that ordinary drawing takes.
    EXPECT_TRUE(renderer.fastPaths().copies);
    // Visits the scene without the director. Both routes share one canvas, and the clear at the
    // start of a frame keeps the first picture out of the second.
    const auto draw = [&](eng::Scene& scene, const eng::sdl::SdlRenderer::FastPaths& paths) {
        renderer.setFastPaths(paths);
        renderer.beginFrame({0, 0, 0, 255});
        scene.visit(renderer, eng::AffineTransform::identity(), false);
        renderer.endFrame();
        return canvas->readPixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Particles are drawn from the random generator; a fixed seed gives the same ones on each
        // run.
        eng::Random::seed(7);
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({30, 60, 90, 255}));
        c.build(*scene);
        const RgbaImage copied = draw(*scene, eng::sdl::SdlRenderer::FastPaths::all());
        // Without the two counter checks, a fast path that quietly fell back to triangles would
        // compare triangles with themselves and pass.
        EXPECT_GT(renderer.copiesThisFrame(), 0u);
        const RgbaImage triangles = draw(*scene, {});
        EXPECT_EQ(renderer.copiesThisFrame(), 0u);
        ASSERT_EQ(copied.pixels.size(), triangles.pixels.size());
        // Of the pixels the triangles drew (not background), those the copies drew in a colour
        // the triangles have nowhere within a pixel of them.
        const auto close = [](const Rgb& a, const Rgb& b) {
            return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
        };
        int covered = 0;
        int far = 0;
        // The outermost pixels are skipped so that the 3 x 3 neighbourhood read below stays inside
        // the image.
        for (int y = 1; y + 1 < copied.height; ++y) {
            for (int x = 1; x + 1 < copied.width; ++x) {
                const Rgb a = rgbAt(copied, x, y);
                const Rgb b = rgbAt(triangles, x, y);
                covered += close(b, {30, 60, 90}) ? 0 : 1;
                bool near = false;
                // Both loops stop at the first match. An edge shifted by one pixel finds its
                // colour next door and passes; a wrong colour or a larger shift does not.
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        near = close(a, rgbAt(triangles, x + dx, y + dy));
                    }
                }
                far += near ? 0 : 1;
            }
        }
        // Guards the next check against a scene that drew almost nothing. That check allows under
        // one percent: with 20000 covered pixels, at most 199 may be far off.
        EXPECT_GT(covered, 1000);
        EXPECT_LT(far, covered / 100) << far << " of " << covered << " pixels differ by more than a pixel's shift";
    }
}

TEST_F(SoftwareRenderTest, TurnedCopiesFromTheCacheAreTheSamePixels)
{
    // Soft edges, clear texels with colour in them and a clear border: what the blend and
    // the cache's trimming must keep.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool border = x == 0 || y == 0 || x == 23 || y == 19;
            // Alpha rises by 9 for each step right or down and reaches 255 where x + y is 29 or
            // more. The border keeps its colour under alpha 0, so a blend that let clear texels
            // through would show it.
            pixels.insert(pixels.end(), {std::uint8_t(x * 10), std::uint8_t(y * 12), std::uint8_t(255 - x * 10),
                                         std::uint8_t(border ? 0 : std::min(255, (x + y) * 9))});
        }
    }
    eng::Ptr<eng::Texture2D> soft = eng::Texture2D::createWithRGBA(24, 20, pixels, "soft.png");
    const auto build = [&](eng::Scene& scene) {
        // Differing grounds, so the soft edges blend over more than one colour and an error in
        // alpha is not hidden by a plain background.
        scene.addChild(rect({30, 60, 90, 255}, 0, 0, 800, 480));
        scene.addChild(rect({220, 180, 40, 255}, 0, 0, 400, 240));
        scene.addChild(rect({250, 250, 250, 120}, 400, 240, 400, 240));
        // The sprites mix angle, size, flips, tint and opacity, the things a cached turned picture
        // must get right. Two of them, near (795, 5) and (5, 470), hang over the edge of the
        // canvas.
        struct Turned {
            float x, y, degrees, scale;
            bool flipX, flipY;
            eng::Color3B color;
            std::uint8_t opacity;
        };
        // clang-format off
        const Turned turned[] = {
            {100, 400, 30.0f, 1.0f, false, false, {255, 255, 255}, 255}, {220, 400, 45.0f, 2.5f, true, false, {255, 255, 255}, 255},
            {340, 400, 90.0f, 1.5f, false, true, {255, 120, 60}, 255},   {460, 400, 270.0f, 1.0f, true, true, {255, 255, 255}, 140},
            {580, 400, -10.5f, 3.0f, false, false, {90, 200, 255}, 200}, {700, 400, 181.0f, 1.25f, false, false, {255, 255, 255}, 255},
            {100, 120, 359.0f, 2.0f, false, false, {255, 255, 255}, 60}, {300, 120, 123.4f, 0.5f, true, false, {10, 20, 30}, 255},
            {500, 120, 200.0f, 4.0f, false, true, {255, 255, 255}, 255}, {795, 5, 60.0f, 3.0f, false, false, {255, 255, 255}, 255},
            {5, 470, 150.0f, 2.0f, true, false, {200, 255, 200}, 230},
        };
        // clang-format on
        for (const Turned& t : turned) {
            eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(soft);
            sprite->setPosition(t.x, t.y);
            sprite->setRotation(t.degrees);
            sprite->setScale(t.scale);
            sprite->setFlippedX(t.flipX);
            sprite->setFlippedY(t.flipY);
            sprite->setColor(t.color);
            sprite->setOpacity(t.opacity);
            scene.addChild(sprite);
        }
        for (const bool additive : {false, true}) {
            eng::Ptr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDictionary(sparks(additive));
            ASSERT_NE(system, nullptr);
            system->setTexture(soft);
            system->setPosition(additive ? 600.0f : 200.0f, 240.0f);
            for (int i = 0; i < 30; ++i) {
                system->update(1.0f / 30.0f);
            }
            scene.addChild(system);
        }
    };
    // Seeded before the build because the particles are made there. The scene is built once and
    // never updated, so both canvases, and each later frame, draw identical nodes at identical
    // angles.
    eng::Random::seed(7);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    build(*scene);
    const auto frame = [&](SoftwareCanvas& canvas) {
        canvas.renderer().beginFrame({0, 0, 0, 255});
        scene->visit(canvas.renderer(), eng::AffineTransform::identity(), false);
        canvas.renderer().endFrame();
        return canvas.readPixels();
    };
    std::unique_ptr<SoftwareCanvas> direct = SoftwareCanvas::create(800, 480);
    std::unique_ptr<SoftwareCanvas> cached = SoftwareCanvas::create(800, 480);
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(cached, nullptr);
    eng::sdl::SdlRenderer::FastPaths paths = direct->renderer().fastPaths();
    ASSERT_TRUE(paths.turnCache);
    // The cache alone is switched off. The other fast paths stay as they were, so any difference
    // in pixels comes from the cache.
    paths.turnCache = false;
    direct->renderer().setFastPaths(paths);
    const RgbaImage want = frame(*direct);
    // Proves that the reference was drawn without the cache.
    EXPECT_EQ(direct->renderer().turnsKept(), 0u);
    // Seen for a few frames, then turned into the cache, then drawn from it.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RgbaImage got = frame(*cached);
        // Exact equality, with no tolerance: a frame must look the same whether a picture is
        // turned on the spot, being put in the cache or drawn from it.
        EXPECT_TRUE(got.pixels == want.pixels);
    }
    // The scene has just eleven turned sprites, so turned particles must be in the cache too.
    EXPECT_GT(cached->renderer().turnsKept(), 20u);
    // Frames that turn nothing keep the cache; what is not drawn in two frames that do goes.
    scene->removeAllChildren();
    // An empty frame, which turns nothing and so must not age the entries.
    frame(*cached);
    EXPECT_GT(cached->renderer().turnsKept(), 20u);
    eng::Ptr<eng::Sprite> other = eng::Sprite::createWithTexture(soft);
    other->setPosition(400, 240);
    other->setRotation(10.0f);
    scene->addChild(other);
    // Three frames are enough both for the old entries to go unused through two turning frames and
    // for the new sprite to earn its own. One entry is left, the new one.
    for (int i = 0; i < 3; ++i) {
        frame(*cached);
    }
    EXPECT_EQ(cached->renderer().turnsKept(), 1u);
}

TEST_F(SoftwareRenderTest, OpaquePicturesCopiedUnscaledKeepTheirTexels)
{
    // Copied in the output's own layout: every texel lands as it is, whole or in part.
    constexpr int kW = 40;
    constexpr int kH = 30;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // x * y passes 255 and wraps in a byte, which gives blue a pattern that does not
            // simply follow red or green.
            pixels.insert(pixels.end(), {std::uint8_t(x * 6 + 1), std::uint8_t(y * 8 + 3), std::uint8_t(x * y), 255});
        }
    }
    eng::Ptr<eng::Texture2D> picture = eng::Texture2D::createWithRGBA(kW, kH, pixels, "opaque.png");
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 60, 90, 255}));
    eng::Ptr<eng::Sprite> whole = eng::Sprite::createWithTexture(picture);
    whole->setAnchorPoint({0.0f, 0.0f});
    // A whole-numbered corner at scale 1 on an 800 x 480 canvas puts one texel on one pixel, so
    // exact colours can be demanded.
    whole->setPosition(100, 100);
    scene->addChild(whole);
    eng::Ptr<eng::Sprite> part = eng::Sprite::createWithTexture(picture);
    part->setTextureRect(eng::Rect(5, 4, 20, 10));
    part->setAnchorPoint({0.0f, 0.0f});
    // The 20 x 10 part covers x -3 to 17 and y 475 to 485, so the canvas cuts it at its left and
    // top. A copy has to shift its source by what is cut off, not squeeze it.
    part->setPosition(-3, 475);
    scene->addChild(part);
    const RgbaImage image = render(scene);
    // Confirms that the copy route ran; render() left the canvas in the member for this.
    EXPECT_GT(_canvas->renderer().copiesThisFrame(), 1u);
    const auto texel = [&](int x, int y) {
        // Four bytes a texel, rows top first: texel (2, 1) starts at byte (1 * 40 + 2) * 4 = 168.
        const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kW + x) * 4)];
        return Rgb{p[0], p[1], p[2]};
    };
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // row(100) is 380, the row just below the picture, so its top row is 380 - 30 = 350.
            const Rgb got = rgbAt(image, 100 + x, row(100.0f) - kH + y);
            const Rgb want = texel(x, y);
            wrong += got.r != want.r || got.g != want.g || got.b != want.b ? 1 : 0;
        }
    }
    // The part's top five rows are above the canvas and its left three columns left of it.
    for (int y = 5; y < 10; ++y) {
        for (int x = 3; x < 20; ++x) {
            // Pixel (0, 0) shows the part's texel (3, 5), which is the picture's texel (5 + 3, 4 +
            // 5) = (8, 9).
            const Rgb got = rgbAt(image, x - 3, y - 5);
            const Rgb want = texel(5 + x, 4 + y);
            wrong += got.r != want.r || got.g != want.g || got.b != want.b ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SoftwareRenderTest, AClearHeldUnderOpaquePicturesLeavesTheSamePixels)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 400 * 240; ++i) {
        // Red wraps every few texels, while green tells the row and blue the column, so a
        // misplaced copy shows. Alpha is 255 throughout: the picture hides what lies beneath it.
        pixels.insert(pixels.end(), {std::uint8_t(i * 7), std::uint8_t(i / 400), std::uint8_t(i % 400), 255});
    }
    eng::Ptr<eng::Texture2D> backdrop = eng::Texture2D::createWithRGBA(400, 240, pixels, "backdrop.png");
    const auto picture = [&](float x, float y) {
        eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(backdrop);
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(x, y);
        return sprite;
    };
    struct Case {
        const char* name;
        std::function<void(eng::Scene&)> build;
    };
    const std::vector<Case> cases{
        {"covered whole by four, then blended over",
         [&](eng::Scene& scene) {
             // Each picture is a quarter of the design area, so the four together leave no pixel
             // of the clear visible.
             for (const float x : {0.0f, 400.0f}) {
                 for (const float y : {0.0f, 240.0f}) {
                     scene.addChild(picture(x, y));
                 }
             }
             // Blends with what is under it, so the pictures must already be in place by then.
             scene.addChild(rect({0, 0, 0, 120}, 0, 0, 800, 480));
         }},
        {"covered in part, reaching off screen",
         [&](eng::Scene& scene) {
             // Covers x up to 300 and y up to 190, and the next picture x from 600 and y from 300.
             // Between them the clear colour must still appear, and the translucent rectangle lies
             // over both kinds of ground.
             scene.addChild(picture(-100, -50));
             scene.addChild(picture(600, 300));
             scene.addChild(rect({250, 250, 250, 90}, 100, 100, 600, 300));
         }},
        {"a picture after something else is drawn",
         [&](eng::Scene& scene) {
             // Translucent and drawn first, it blends with the clear colour itself, so the clear
             // can be held back no longer than this.
             scene.addChild(rect({0, 200, 0, 100}, 0, 0, 800, 480));
             scene.addChild(picture(200, 120));
         }},
        {"nothing drawn", [](eng::Scene&) {}},
    };
    std::unique_ptr<SoftwareCanvas> held = SoftwareCanvas::create(800, 480);
    std::unique_ptr<SoftwareCanvas> cleared = SoftwareCanvas::create(800, 480);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(cleared, nullptr);
    ASSERT_TRUE(held->renderer().fastPaths().heldClear);
    eng::sdl::SdlRenderer::FastPaths paths = cleared->renderer().fastPaths();
    // The reference clears at once; its other settings are unchanged.
    paths.heldClear = false;
    cleared->renderer().setFastPaths(paths);
    const auto frame = [](SoftwareCanvas& canvas, eng::Scene& scene) {
        canvas.renderer().beginFrame({20, 40, 60, 255});
        scene.visit(canvas.renderer(), eng::AffineTransform::identity(), false);
        canvas.renderer().endFrame();
        return canvas.readPixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Last frame's pixels are still there: whatever is not cleared shows them.
        eng::Ptr<eng::Scene> before = eng::Scene::create();
        // Magenta that neither the clear colour nor the cases use, drawn on both canvases so they
        // start from equal pixels.
        before->addChild(rect({255, 0, 255, 255}, 0, 0, 800, 480));
        before->addChild(picture(123, 77));
        frame(*held, *before);
        frame(*cleared, *before);
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        c.build(*scene);
        const RgbaImage got = frame(*held, *scene);
        const RgbaImage want = frame(*cleared, *scene);
        // Compared whole and exactly, so a single pixel left over from the earlier frame fails.
        EXPECT_TRUE(got.pixels == want.pixels);
    }
}

// Fitted into a wider output, whatever reaches past the design area (a sky drawn wide, a
// spark, a dialog's dim) stays inside the game's rectangle and the bars stay black.
TEST_F(SoftwareRenderTest, FittedDrawingLeavesTheBarsPureBlack)
{
    constexpr int kWidth = 1003;
    constexpr int kHeight = 517;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::create(kWidth, kHeight);
    ASSERT_NE(canvas, nullptr);
    // Fit keeps the design area's proportions and leaves bars, unlike the stretching checked
    // earlier.
    canvas->renderer().setScaleMode(eng::sdl::ScaleMode::Fit);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    // Reaches 300 points past both sides, about 323 pixels at this scale. The bars are some 70
    // wide, so without a clip it would cover them entirely.
    scene->addChild(rect({90, 160, 230, 255}, -300, -200, 1400, 900));
    scene->addChild(rect({0, 0, 0, 120}, 0, 0, 800, 480));
    director().setRenderer(&canvas->renderer());
    director().runWithScene(scene);
    director().drawScene();
    const RgbaImage image = canvas->readPixels();
    ASSERT_EQ(image.width, kWidth);
    // 517 / 480 scales the 800 points to 862 pixels, leaving bars of 70 on each side.
    int coloured = 0;
    for (int y = 0; y < kHeight; ++y) {
        // Both ends and the middle of the left bar, then the ends of the right one, on every row.
        for (const int x : {0, 35, 69, kWidth - 70, kWidth - 1}) {
            const Rgb p = rgbAt(image, x, y);
            coloured += p.r != 0 || p.g != 0 || p.b != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0) << "pixels drawn in the bars";
    const Rgb inside = rgbAt(image, kWidth / 2, kHeight / 2);
    // The dim leaves 135/255 of the blue: 230 * 135 / 255 is about 122, so 100 tells the drawn
    // ground from a black bar.
    EXPECT_GT(inside.b, 100) << "the game's rectangle is drawn";
    EXPECT_GT(rgbAt(image, 72, kHeight / 2).b, 100) << "up to its edge";
}

TEST_F(SoftwareRenderTest, WritesThePixelsAsAPng)
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({10, 120, 240, 255}));
    const RgbaImage image = render(scene, 64, 32);
    // The test does not create the shots folder itself, so writePng has to cope with a path whose
    // folder may be absent.
    const std::string path = (writableDir() / "shots" / "frame.png").string();
    ASSERT_TRUE(eng::sdl::writePng(image, path));

    png_image png{};
    // libpng's simplified reader requires a zeroed struct with its version set before reading
    // begins.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, path.c_str()), 0);
    // Chosen between begin and finish, as the buffer's size follows from it: 64 * 32 * 4 = 8192
    // bytes, in the same layout as image.pixels.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(png));
    ASSERT_NE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr), 0);
    EXPECT_EQ(png.width, 64u);
    EXPECT_EQ(png.height, 32u);
    EXPECT_EQ(back, image.pixels);
    // An image with no pixels must be refused, even on a path that has just been written to.
    EXPECT_FALSE(eng::sdl::writePng(RgbaImage{}, path));
}

} // namespace
