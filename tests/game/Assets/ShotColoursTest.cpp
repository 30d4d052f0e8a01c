/*
 * Measures the dominant hue of each shot picture and checks that it falls in the range set for its
 * side. The test builds the two lists of frame names and looks each up in the sprite frame cache,
 * which must have loaded the sheet first. mainHue then averages the frame's pixels into one angle,
 * and cool or warm judges it.
 */
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ShotColoursTest = testing_support::ResourceFixture;

// The hue, 0..360 degrees, of a frame's strongly coloured pixels (white cores, dark
// outlines and faint glow left out), weighted by how coloured each is; -1 when none is.
double mainHue(const eng::SpriteFrame& frame)
{
    const eng::Texture2D& t = *frame.getTexture();
    const eng::Rect r = frame.getRect();
    double x = 0.0;
    double y = 0.0;
    // The frame is one rectangle within a shared sheet, so rows step by the width of the whole
    // texture, with four bytes to a pixel.
    for (int py = static_cast<int>(r.getMinY()); py < static_cast<int>(r.getMaxY()); ++py) {
        for (int px = static_cast<int>(r.getMinX()); px < static_cast<int>(r.getMaxX()); ++px) {
            const std::size_t at = static_cast<std::size_t>((py * t.getPixelsWide() + px) * 4);
            const double red = t.getPixels()[at] / 255.0;
            const double green = t.getPixels()[at + 1] / 255.0;
            const double blue = t.getPixels()[at + 2] / 255.0;
            const double alpha = t.getPixels()[at + 3] / 255.0;
            const double top = std::max({red, green, blue});
            const double chroma = top - std::min({red, green, blue});
            if (alpha < 0.5 || chroma < 0.3) {
                continue;
            }
            double h = 0.0;
            if (top == red) {
                // Adding 6 before the remainder keeps reds that lean to blue positive: red 1,
                // green 0, blue 0.5 gives -0.5, which becomes 5.5, or 330 degrees.
                h = std::fmod((green - blue) / chroma + 6.0, 6.0);
            } else if (top == green) {
                h = (blue - red) / chroma + 2.0;
            } else {
                h = (red - green) / chroma + 4.0;
            }
            // Hues are summed as vectors because they wrap round: 350 and 10 degrees must average
            // to 0, not 180. h counts sixths of the circle, hence pi / 3.
            const double a = h * std::numbers::pi / 3.0;
            x += chroma * alpha * std::cos(a);
            y += chroma * alpha * std::sin(a);
        }
    }
    // Also reached when opposite hues cancel out, where the angle would mean nothing.
    if (std::hypot(x, y) < 1e-6) {
        return -1.0;
    }
    // atan2 gives -180..180 degrees; adding 360 and taking the remainder turns -30 into 330.
    return std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0);
}

bool cool(double hue) { return hue >= 140.0 && hue <= 280.0; }
// Warm hues straddle 0, so the range is split in two. The test for hue >= 0 shuts out the -1 of a
// colourless frame, which would otherwise pass as below 60.
bool warm(double hue) { return hue >= 0.0 && (hue >= 300.0 || hue <= 60.0); }

// Every shot of the three tanks is a cool colour and every aircraft or boss shot a warm one,
// so no player shot can be taken for an enemy shot on any sky.
TEST_F(ShotColoursTest, PlayerShotsAreCoolAndEnemyShotsWarm)
{
    ASSERT_TRUE(std::filesystem::is_directory(assetDir()));
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("en/ui/bullet/bullets.plist"));
    std::vector<std::string> player;
    // The number of spread frames per tank, indexed by tank - 1: tank 1 has eight, tank 3 has
    // three.
    constexpr int kSpreadFrames[3] = {8, 6, 3};
    for (int tank = 1; tank <= 3; ++tank) {
        const std::string t = std::to_string(tank);
        player.push_back("player_bullet_" + t + "_1.png");
        player.push_back("player_bullet_" + t + "_2.png");
        player.push_back("player_missile_" + t + ".png");
        for (int f = 1; f <= kSpreadFrames[tank - 1]; ++f) {
            player.push_back("player_bullet_" + t + "_3_" + std::to_string(f) + ".png");
        }
    }
    std::vector<std::string> enemy{"enmey_bullet_9.png"};
    for (int i = 1; i <= 8; ++i) {
        enemy.push_back("enemy_bullet_" + std::to_string(i) + ".png");
    }
    for (const auto& [names, isRight, family] :
         {std::tuple{&player, &cool, "cool"}, std::tuple{&enemy, &warm, "warm"}}) {
        for (const std::string& name : *names) {
            const eng::Ptr<eng::SpriteFrame> frame = frames->getSpriteFrameByName(name);
            ASSERT_TRUE(frame) << name;
            const double hue = mainHue(*frame);
            EXPECT_TRUE(isRight(hue)) << name << " has hue " << hue << ", not " << family;
        }
    }
}

} // namespace
