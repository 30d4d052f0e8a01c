#pragma once

namespace assetgen {

class AssetOutput;

// The three battle maps: a Tiled map of the ground (its width sets the level's length),
// the sky (JPEG) and the middle layer (PNG), both tiling seamlessly side by side.
class MapArt {
public:
    static void write(AssetOutput& out);

    // Tiles across each map: (width * 32 - 800) / 40 gives about 60, 90 and 120 s.
    static constexpr int kMapTiles[3] = {100, 138, 175};
    static constexpr int kTile = 32;
    static constexpr int kRows = 15;

private:
    static void writeMap(AssetOutput& out, int map);
};

} // namespace assetgen
