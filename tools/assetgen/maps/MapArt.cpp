/*
 * Paints and writes three side-scrolling maps, each from a row of the colour table and a seed
 * derived from its number. For each map the ground becomes a tile map plus its tile picture, and
 * behind it go a sky and a middle layer that repeat sideways. Map numbers run from 1 to 3
 * throughout and are used less one as table indexes. The tile ids in the map text and the order of
 * tiles in the picture have to match, as do the file names written and the image name inside the
 * map.
 */
#include "maps/MapArt.h"

#include "common/AssetOutput.h"
#include "common/Canvas.h"
#include "common/Noise.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSkyWidth = 800;
constexpr int kSkyHeight = 480;
constexpr int kMiddleWidth = 800;
constexpr int kMiddleHeight = 260;

// Day, dusk and night: enemy shots (magenta, orange) stay visible on each.
struct MapLook {
    Rgba skyTop, skyBottom, cloud, far, near, ground, grass;
};
constexpr MapLook kLooks[3] = {
    {Rgba::hex(0x4a9be0), Rgba::hex(0xbfe6ff), Rgba::hex(0xffffff), Rgba::hex(0x8fb8c9), Rgba::hex(0x5d8a5a),
     Rgba::hex(0x7a5a3a), Rgba::hex(0x6fae3f)},
    {Rgba::hex(0x5a4a8a), Rgba::hex(0xf6b36a), Rgba::hex(0xffd9b0), Rgba::hex(0x9a6a7a), Rgba::hex(0x6a4a52),
     Rgba::hex(0x8a6a4a), Rgba::hex(0xc8a04a)},
    {Rgba::hex(0x0e1230), Rgba::hex(0x3a3f7a), Rgba::hex(0x8088c0), Rgba::hex(0x2a2f5a), Rgba::hex(0x1f2344),
     Rgba::hex(0x4a4a5a), Rgba::hex(0x5a6a8a)},
};

// Draws a shape three times so it wraps across the left and right edges.
template <typename Draw>
void wrapped(double width, Draw draw)
{
    // A cloud centred at x = 790 on an 800 wide picture also appears centred at -10, so its
    // cut-off right part continues on the left. The callback must add the offset to its x and draw
    // the same thing each time, which is why callers take their random numbers before calling
    // this.
    draw(-width);
    draw(0.0);
    draw(width);
}

Canvas sky(int map)
{
    const MapLook& l = kLooks[map - 1];
    Canvas c(kSkyWidth, kSkyHeight);
    // Bands of 4 px run from the top colour to almost the bottom one, the last at 476 / 480. The
    // cast is needed, as whole-number division would give 0 for each band.
    for (int y = 0; y < kSkyHeight; y += 4) {
        c.fillRect(0, y, kSkyWidth, 4, l.skyTop.mix(l.skyBottom, static_cast<double>(y) / kSkyHeight));
    }
    Noise noise(static_cast<std::uint64_t>(map) * 31);
    if (map == 3) {
        // The stars draw from the same noise as the clouds below, so another star count also moves
        // the night map's clouds.
        for (int i = 0; i < 90; ++i) {
            const double x = noise.range(0, kSkyWidth);
            const double y = noise.range(0, 300);
            c.circle(x, y, noise.range(0.8, 2.0), pal::white.withAlpha(noise.range(0.4, 0.9)));
        }
        c.circle(620, 90, 34, Rgba::hex(0xf0f0d8), pal::ink, 0);
    } else {
        // The first map's sun stands high on the right. The second map's sun is orange and low on
        // the left, at y = 330 counted from the top.
        c.circle(map == 1 ? 640 : 200, map == 1 ? 80 : 330, 40, map == 1 ? pal::yellow : pal::orange);
    }
    // Each cloud is three overlapping ellipses. At the largest scale of 1.3 it reaches 91 px from
    // its centre, so at most one wrapped copy besides the cloud itself can show.
    for (int i = 0; i < 7; ++i) {
        const double x = noise.range(0, kSkyWidth);
        const double y = noise.range(40, 300);
        const double s = noise.range(0.6, 1.3);
        const Rgba col = l.cloud.withAlpha(map == 3 ? 0.25 : 0.8);
        wrapped(kSkyWidth, [&](double dx) {
            c.ellipse(x + dx, y, 70 * s, 18 * s, col);
            c.ellipse(x + dx - 30 * s, y - 10 * s, 34 * s, 20 * s, col);
            c.ellipse(x + dx + 24 * s, y - 14 * s, 40 * s, 24 * s, col);
        });
    }
    return c;
}

// Hills (or towers at night) whose outline is a sum of whole-period waves, so it tiles.
Canvas middle(int map)
{
    const MapLook& l = kLooks[map - 1];
    Canvas c(kMiddleWidth, kMiddleHeight);
    // The far layer goes first so the nearer, lower one covers its foot.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba col = layer == 0 ? l.far : l.near;
        // The outline starts and ends on the bottom edge, which closes the hill into a filled
        // shape. The loop includes x = 800 so that the last height equals the one at x = 0.
        std::vector<Pt> outline{{0, static_cast<double>(kMiddleHeight)}};
        for (int x = 0; x <= kMiddleWidth; x += 8) {
            const double t = 2 * kPi * x / kMiddleWidth;
            // The factors of t must stay whole numbers, or the two edges would differ in height.
            // The waves add at most 54, so the far layer is 96 to 204 high and the near one 36 to
            // 144, both within the 260 of the picture.
            const double hgt = (layer == 0 ? 150 : 90) + 30 * std::sin(t * (2 + layer) + map) +
                               16 * std::sin(t * (5 + map) + layer) + 8 * std::sin(t * 11);
            outline.push_back({static_cast<double>(x), kMiddleHeight - hgt});
        }
        outline.push_back({static_cast<double>(kMiddleWidth), static_cast<double>(kMiddleHeight)});
        c.polygon(outline, col);
    }
    Noise noise(static_cast<std::uint64_t>(map) * 57);
    for (int i = 0; i < 6; ++i) {
        const double x = noise.range(0, kMiddleWidth);
        const double h = noise.range(40, 90);
        wrapped(kMiddleWidth, [&](double dx) {
            if (map == 3) {
                // The top lies h + 60 above the bottom edge and the height is the same, so a tower
                // always stands on the picture's foot: h = 40 gives y = 160 and a height of 100.
                c.fillRect(x + dx - 14, kMiddleHeight - 60 - h, 28, h + 60, l.near.shade(-0.3));
                // The windows alternate between two columns, 18 px lower each time. The lowest
                // ends 71 px below the roof, inside even the shortest tower of 100.
                for (int w = 0; w < 4; ++w) {
                    c.fillRect(x + dx - 8 + (w % 2) * 10, kMiddleHeight - 50 - h + w * 18, 5, 7, pal::yellow);
                }
            } else {
                // The trunk ends 60 px above the bottom edge, and the crown's centre sits 6 px
                // above the trunk's top so that the two overlap.
                c.fillRect(x + dx - 3, kMiddleHeight - 60 - h * 0.5, 6, h * 0.5, l.ground.shade(-0.3));
                c.circle(x + dx, kMiddleHeight - 66 - h * 0.5, 18, l.near.shade(-0.15));
            }
        });
    }
    return c;
}

// 8 tiles: 1 ground fill, 2 top edge with grass, 3..8 decorations of the edge.
Canvas tileset(int map)
{
    const MapLook& l = kLooks[map - 1];
    Canvas c(8 * MapArt::kTile, MapArt::kTile);
    for (int t = 0; t < 8; ++t) {
        const double x = t * MapArt::kTile;
        if (t == 0) {
            c.fillRect(x, 0, MapArt::kTile, MapArt::kTile, l.ground);
            c.circle(x + 8, 10, 3, l.ground.shade(-0.2));
            c.circle(x + 22, 24, 4, l.ground.shade(-0.2));
            continue;
        }
        // The ground surface lies 12 px below the top of an edge tile.
        c.fillRect(x, 12, MapArt::kTile, MapArt::kTile - 12, l.ground);
        c.fillRect(x, 12, MapArt::kTile, 6, l.grass);
        c.fillRect(x, 17, MapArt::kTile, 2, l.grass.shade(-0.3));
        if (t >= 2) {
            // Spreads the tufts over the tiles by index: t = 2 gives an offset of 20 and t = 3
            // gives 9. The offset is at most 23 and the tuft 6 wide, so it stays inside its 32 px
            // tile. Its height is 3, 6 or 9 px, with the foot sunk 1 px into the grass.
            const double px = x + 6 + (t * 7) % 18;
            c.polygon({{px, 13}, {px + 3, 13 - 3.0 * (t % 3 + 1)}, {px + 6, 13}}, l.grass.shade(0.15));
        }
    }
    return c;
}

// Builds the Tiled map text, in which id 0 is an empty cell and id 1 is the first tile because of
// firstgid. The 13 upper rows stay empty, then comes the grass edge, and the bottom row is plain
// fill.
std::string tmx(int map, int tiles)
{
    std::string data;
    for (int row = 0; row < MapArt::kRows; ++row) {
        for (int col = 0; col < tiles; ++col) {
            int id = 0;
            if (row == MapArt::kRows - 1) {
                id = 1;
            } else if (row == MapArt::kRows - 2) {
                // One column in seven gets a decorated edge, with an id from 3 to 8. On map 1,
                // column 4 gives 21 % 7 = 0 and so id 2 + 1 + 4 = 7, and column 11 gives id 8. The
                // fixed rule yields the same map on each run.
                id = 2 + ((col * 5 + map) % 7 == 0 ? 1 + (col % 6) : 0);
            }
            data += std::to_string(id);
            // Values are parted by commas across line ends too, but the very last one must not
            // have a comma after it.
            if (row != MapArt::kRows - 1 || col != tiles - 1) {
                data += ',';
            }
        }
        data += '\n';
    }
    const std::string w = std::to_string(tiles);
    const std::string t = std::to_string(MapArt::kTile);
    const std::string h = std::to_string(MapArt::kRows);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           w +
           "\" height=\"" + h + "\" tilewidth=\"" + t + "\" tileheight=\"" + t + "\">\n"
                                                                                 " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"" +
           t + "\" tileheight=\"" + t +
           "\" tilecount=\"8\" columns=\"8\">\n"
           "  <image source=\"ground.png\" width=\"" +
           std::to_string(8 * MapArt::kTile) + "\" height=\"" + t +
           "\"/>\n"
           " </tileset>\n"
           " <layer id=\"1\" name=\"ground\" width=\"" +
           w + "\" height=\"" + h + "\">\n"
                                    "  <data encoding=\"csv\">\n" +
           data + "</data>\n"
                  " </layer>\n"
                  "</map>\n";
}

} // namespace

// Takes a map number from 1 to 3 and does not check it. The tile map names "ground.png" without a
// folder, so the two must lie side by side. The sky fills its whole picture and can be a JPEG,
// while the middle layer needs PNG for the clear area above the hills.
void MapArt::writeMap(AssetOutput& out, int map)
{
    const std::string n = std::to_string(map);
    const std::string dir = "maps/map_" + n + "/";
    out.text(dir + "map_" + n + ".tmx", tmx(map, kMapTiles[map - 1]));
    out.png(dir + "ground.png", tileset(map));
    out.jpeg(dir + "sky_" + n + ".jpg", sky(map), 85);
    out.png(dir + "middle_" + n + ".png", middle(map));
}

void MapArt::write(AssetOutput& out)
{
    for (int map = 1; map <= 3; ++map) {
        writeMap(out, map);
    }
}

} // namespace assetgen
