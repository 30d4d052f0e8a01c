#include "engine/image/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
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

// The frames of every shot: the three tanks' and the aircraft's and bosses'.
std::vector<std::string> playerShots()
{
    std::vector<std::string> player;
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
    return player;
}

std::vector<std::string> enemyShots()
{
    std::vector<std::string> enemy{"enmey_bullet_9.png"};
    for (int i = 1; i <= 8; ++i) {
        enemy.push_back("enemy_bullet_" + std::to_string(i) + ".png");
    }
    return enemy;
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
    const std::vector<std::string> player = playerShots();
    const std::vector<std::string> enemy = enemyShots();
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

// ---------------------------------------------------------------- high contrast

using Rgb = std::array<double, 3>; // linear light, 0..1

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The mean colour, in linear light, of the pixels a frame or picture area is coloured with
// (the strongly coloured ones for a shot, every one for a sky).
Rgb meanColour(const eng::Texture2D& t, const eng::Rect& r, bool colouredOnly)
{
    Rgb sum{};
    double weight = 0.0;
    for (int py = static_cast<int>(r.getMinY()); py < static_cast<int>(r.getMaxY()); ++py) {
        for (int px = static_cast<int>(r.getMinX()); px < static_cast<int>(r.getMaxX()); ++px) {
            const std::size_t at = static_cast<std::size_t>((py * t.getPixelsWide() + px) * 4);
            const Rgb c{t.getPixels()[at] / 255.0, t.getPixels()[at + 1] / 255.0, t.getPixels()[at + 2] / 255.0};
            const double alpha = t.getPixels()[at + 3] / 255.0;
            const double chroma = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            if (colouredOnly && (alpha < 0.5 || chroma < 0.3)) {
                continue;
            }
            for (std::size_t i = 0; i < 3; ++i) {
                sum[i] += toLinear(c[i]);
            }
            weight += 1.0;
        }
    }
    if (weight > 0.0) {
        for (double& v : sum) {
            v /= weight;
        }
    }
    return sum;
}

// The standard simulations of the three dichromacies (Machado, Oliveira and Fernandes 2009,
// severity 1), on linear RGB; and seeing with all three kinds of cone.
struct Vision {
    const char* name;
    std::array<Rgb, 3> m;
};
constexpr Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Rgb seen(const Vision& vision, const Rgb& c)
{
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = std::clamp(vision.m[i][0] * c[0] + vision.m[i][1] * c[1] + vision.m[i][2] * c[2], 0.0, 1.0);
    }
    return out;
}

// CIELAB (D65) distance: about 2 is just noticeable, past 15 plainly another colour.
Rgb lab(const Rgb& c)
{
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double difference(const Vision& vision, const Rgb& a, const Rgb& b)
{
    const Rgb p = lab(seen(vision, a));
    const Rgb q = lab(seen(vision, b));
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

class HighContrastShotsTest : public testing_support::ResourceFixture {
protected:
    // Each shot's colour from a sheet of the generated atlas.
    static std::vector<std::pair<std::string, Rgb>> colours(const std::vector<std::string>& names)
    {
        std::vector<std::pair<std::string, Rgb>> out;
        for (const std::string& name : names) {
            const eng::Ptr<eng::SpriteFrame> frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            EXPECT_TRUE(frame) << name;
            if (frame) {
                out.emplace_back(name, meanColour(*frame->getTexture(), frame->getRect(), true));
            }
        }
        return out;
    }

    // Five bands of each map's sky, top to bottom: the range of colours behind the shots.
    static std::vector<std::pair<std::string, Rgb>> skies()
    {
        std::vector<std::pair<std::string, Rgb>> out;
        for (int map = 1; map <= 3; ++map) {
            const std::string file = "maps/map_" + std::to_string(map) + "/sky_" + std::to_string(map) + ".jpg";
            const eng::Ptr<eng::Texture2D> sky = eng::TextureCache::getInstance()->addImage(file);
            EXPECT_TRUE(sky) << file;
            if (!sky) {
                continue;
            }
            const float band = static_cast<float>(sky->getPixelsHigh()) / 5.0f;
            for (int b = 0; b < 5; ++b) {
                const eng::Rect r(0.0f, band * static_cast<float>(b), static_cast<float>(sky->getPixelsWide()), band);
                out.emplace_back(file + " band " + std::to_string(b + 1), meanColour(*sky, r, false));
            }
        }
        return out;
    }

    // The least difference between a player shot and an enemy shot under `vision`.
    static double closestPair(const Vision& vision)
    {
        double least = 1e9;
        for (const auto& [p, pc] : colours(playerShots())) {
            for (const auto& [e, ec] : colours(enemyShots())) {
                least = std::min(least, difference(vision, pc, ec));
            }
        }
        return least;
    }
};

// Player and enemy shots a protanope, a deuteranope and a tritanope still tell apart, and
// from every part of the three skies: measured on the high-contrast sheet as generated.
TEST_F(HighContrastShotsTest, PlayerAndEnemyShotsStayApartUnderEachColourBlindness)
{
    constexpr double kShotsApart = 50.0;
    // Their fills alone; the dark outline every shot has stands out from each sky besides.
    constexpr double kOffTheSky = 15.0;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("en/ui/bullet/bullets_contrast.plist"));
    const auto sky = skies();
    ASSERT_EQ(sky.size(), 15u);
    for (const Vision& vision : kVisions) {
        EXPECT_GE(closestPair(vision), kShotsApart) << vision.name;
        for (const auto& shots : {colours(playerShots()), colours(enemyShots())}) {
            for (const auto& [shot, colour] : shots) {
                for (const auto& [band, behind] : sky) {
                    EXPECT_GE(difference(vision, colour, behind), kOffTheSky)
                        << shot << " on " << band << " with " << vision.name;
                }
            }
        }
    }
    // The measure has teeth: the standard sheet's cyan and magenta come closer than that for
    // one of the dichromacies.
    frames->removeSpriteFramesFromFile("en/ui/bullet/bullets_contrast.plist");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("en/ui/bullet/bullets.plist"));
    double worst = 1e9;
    for (const Vision& vision : kVisions) {
        worst = std::min(worst, closestPair(vision));
    }
    EXPECT_LT(worst, kShotsApart);
}

} // namespace
