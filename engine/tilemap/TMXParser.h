#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Tile ids carry flip flags in their top bits; the rest is the global tile id.
constexpr std::uint32_t kTileFlippedHorizontally = 0x80000000u;
constexpr std::uint32_t kTileFlippedVertically = 0x40000000u;
constexpr std::uint32_t kTileFlippedDiagonally = 0x20000000u;
constexpr std::uint32_t kTileGidMask = 0x1FFFFFFFu;

struct TMXTilesetInfo {
    std::uint32_t firstGid = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;         // 0: worked out from the picture's width
    std::string imageSource; // relative to the map file
    int imageWidth = 0;
    int imageHeight = 0;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    // Row by row from the top, width x height entries, flip bits included.
    std::vector<std::uint32_t> gids;
};

struct TMXMapInfo {
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;
};

// Reads the orthogonal TMX of a tile map: embedded tile sets and tile layers with CSV,
// base64 or base64 + zlib/gzip data. Everything else is ignored. Empty when damaged.
class TMXParser {
public:
    static std::optional<TMXMapInfo> parse(const std::string& xml);
    static std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text);
    // Inflates zlib or gzip data that should come to exactly `expectedSize` bytes.
    static std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& data,
                                                            std::size_t expectedSize);
};

} // namespace eng
