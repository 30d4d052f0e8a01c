/*
 * Turns the XML text of a tile map into a TMXMapInfo, checking sizes before they are multiplied or
 * used to allocate. Control starts in parse, which reads the map's own sizes first because tile
 * sets and layers fall back on them. Layer data then goes by its encoding through CSV, base64 with
 * optional inflating, or tile elements, and comes out as one 32-bit id per cell. A tile set that
 * can't be used is dropped and the map goes on, while a bad layer fails the whole map. The
 * functions share no state beyond the problem log.
 */
#include "engine/tilemap/TMXParser.h"

#include "engine/platform/LoadProblems.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cctype>
#include <charconv>
#include <cstring>

namespace eng {

namespace {

// Limits far beyond any real map, checked before anything is allocated or multiplied.
constexpr int kMaxMapSide = 100000;
constexpr std::int64_t kMaxTiles = 4'000'000; // per layer: 16 MB of tile ids
constexpr std::int64_t kMaxPixelSide = 65536; // a map's width or height in pixels
constexpr int kMaxTileSide = 4096;
constexpr int kMaxGap = 4096; // spacing and margin
constexpr int kMaxColumns = 65536;

bool problem(const std::string& what)
{
    LoadProblems::record("tmx: " + what);
    return false;
}

// Both ends count as inside, so a column count of 0 passes a range that starts at 0.
bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Takes any run of commas and white space as one separator, so "1,,2" gives two ids. A list that
// is too short is still returned; parse compares the length with the layer's cell count.
std::optional<std::vector<std::uint32_t>> parseCsv(const char* text, std::size_t count)
{
    std::vector<std::uint32_t> out;
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end) {
        // The cast matters because isspace is undefined for a negative char, which a non-ASCII
        // byte can be.
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) {
            ++p;
        }
        if (p >= end) {
            break;
        }
        std::uint32_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        // Covers a sign, a letter and a number above 32 bits. Flipped tiles still fit, since the
        // value is unsigned: 2147483649 is 0x80000001, tile 1 flipped horizontally.
        if (ec != std::errc()) {
            return std::nullopt;
        }
        // Checked before the push, so the list can't grow past the cell count however long the
        // text is.
        if (out.size() == count) {
            return std::nullopt; // more tiles than the layer has
        }
        out.push_back(v);
        p = next;
    }
    return out;
}

std::optional<std::vector<std::uint32_t>> parseData(const pugi::xml_node& data, std::size_t count)
{
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    if (encoding == "csv") {
        return parseCsv(data.child_value(), count);
    }
    if (encoding == "base64") {
        auto bytes = TMXParser::decodeBase64(data.child_value());
        // When decoding failed, bytes is empty and this test is false; the next branch or the size
        // check below then returns nullopt.
        if (bytes && (compression == "zlib" || compression == "gzip")) {
            bytes = TMXParser::inflate(*bytes, count * 4);
        } else if (!compression.empty()) {
            return std::nullopt;
        }
        // The loop below reads four bytes per cell without further checks, so the length has to
        // match exactly.
        if (!bytes || bytes->size() != count * 4) {
            return std::nullopt;
        }
        std::vector<std::uint32_t> out(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* b = bytes->data() + i * 4;
            // Ids are stored lowest byte first, and shifting gives the same result on any host.
            // Bytes 01 00 00 80 become 0x80000001.
            out[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                     (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        }
        return out;
    }
    // A layer without a data element also lands here, because pugixml reads a null node as empty.
    // It yields no ids, which parse then rejects.
    if (encoding.empty()) {
        std::vector<std::uint32_t> out;
        for (const pugi::xml_node& tile : data.children("tile")) {
            if (out.size() == count) {
                return std::nullopt;
            }
            out.push_back(tile.attribute("gid").as_uint());
        }
        return out;
    }
    return std::nullopt;
}

std::optional<TMXTilesetInfo> parseTileset(const pugi::xml_node& node, const TMXMapInfo& map)
{
    if (!node.attribute("source").empty()) {
        return std::nullopt; // external tile sets are not read
    }
    TMXTilesetInfo t;
    t.firstGid = node.attribute("firstgid").as_uint(1);
    t.name = node.attribute("name").as_string();
    // The map's tile size stands in when the attribute is absent, so the map must have been
    // checked before this call.
    t.tileWidth = node.attribute("tilewidth").as_int(map.tileWidth);
    t.tileHeight = node.attribute("tileheight").as_int(map.tileHeight);
    t.spacing = node.attribute("spacing").as_int(0);
    t.margin = node.attribute("margin").as_int(0);
    t.columns = node.attribute("columns").as_int(0);
    const pugi::xml_node image = node.child("image");
    t.imageSource = image.attribute("source").as_string();
    t.imageWidth = image.attribute("width").as_int(0);
    t.imageHeight = image.attribute("height").as_int(0);
    if (!within(t.tileWidth, 1, kMaxTileSide) || !within(t.tileHeight, 1, kMaxTileSide) || t.imageSource.empty()) {
        problem("tile set '" + t.name + "' has no picture or tiles of an impossible size; skipped");
        return std::nullopt;
    }
    if (!within(t.spacing, 0, kMaxGap) || !within(t.margin, 0, kMaxGap) || !within(t.columns, 0, kMaxColumns)) {
        problem("tile set '" + t.name + "' has an impossible spacing, margin or column count; skipped");
        return std::nullopt;
    }
    return t;
}

} // namespace

// Collects six bits per character and emits a byte whenever eight are waiting. "TWFu" is 19, 22,
// 5, 46 and gives 77, 97, 110. Bits left at the end are dropped: "AQAAAA==" carries 36 bits and
// gives the four bytes 1, 0, 0, 0.
std::optional<std::vector<std::uint8_t>> TMXParser::decodeBase64(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = base64Value(c);
        // After the first '=' only white space and more '=' may follow.
        if (v < 0 || padding) {
            return std::nullopt;
        }
        // Old bits shift out of the top harmlessly, as the buffer is unsigned and at most 13 bits
        // are pending.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> TMXParser::inflate(const std::vector<std::uint8_t>& data,
                                                            std::size_t expectedSize)
{
    // The spare byte exposes data that is too long: one extra byte makes the produced count
    // differ, and more than that keeps zlib from reaching the stream's end.
    std::vector<std::uint8_t> out(expectedSize + 1);
    z_stream stream{};
    // 15 + 32: take either a zlib or a gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    // zlib's field isn't const by default, but inflating doesn't write to the input.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // All input and output space is handed over in one call, so any result but Z_STREAM_END means
    // cut-off, damaged or oversized data.
    const int result = ::inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    // Runs before the result is judged, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != expectedSize) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<TMXMapInfo> TMXParser::parse(const std::string& xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("map");
    TMXMapInfo map;
    map.width = root.attribute("width").as_int(0);
    map.height = root.attribute("height").as_int(0);
    map.tileWidth = root.attribute("tilewidth").as_int(0);
    map.tileHeight = root.attribute("tileheight").as_int(0);
    // A document without a map element reads as all zeros and is turned away here.
    if (!within(map.width, 1, kMaxMapSide) || !within(map.height, 1, kMaxMapSide) ||
        !within(map.tileWidth, 1, kMaxTileSide) || !within(map.tileHeight, 1, kMaxTileSide)) {
        problem("the map's size or tile size is out of reason");
        return std::nullopt;
    }
    // Widened to 64 bits before multiplying. With 32-pixel tiles, 2048 columns make exactly 65536
    // and pass; 2049 don't.
    if (std::int64_t{map.width} * map.tileWidth > kMaxPixelSide ||
        std::int64_t{map.height} * map.tileHeight > kMaxPixelSide) {
        problem("the map is more than " + std::to_string(kMaxPixelSide) + " pixels across");
        return std::nullopt;
    }
    for (const pugi::xml_node& node : root.children("tileset")) {
        if (auto tileset = parseTileset(node, map)) {
            map.tilesets.push_back(std::move(*tileset));
        }
    }
    for (const pugi::xml_node& node : root.children("layer")) {
        TMXLayerInfo layer;
        layer.name = node.attribute("name").as_string();
        layer.width = node.attribute("width").as_int(map.width);
        layer.height = node.attribute("height").as_int(map.height);
        layer.visible = node.attribute("visible").as_int(1) != 0;
        layer.opacity = node.attribute("opacity").as_float(1.0f);
        if (!std::isfinite(layer.opacity)) {
            problem("layer '" + layer.name + "' has an opacity that is no number; opaque");
            layer.opacity = 1.0f;
        }
        // Two sides at their limit multiply to 10 billion, too much for an int, hence the 64-bit
        // product. A layer of 2000 by 2000 just passes.
        if (!within(layer.width, 1, kMaxMapSide) || !within(layer.height, 1, kMaxMapSide) ||
            std::int64_t{layer.width} * layer.height > kMaxTiles) {
            problem("layer '" + layer.name + "' has an impossible size");
            return std::nullopt;
        }
        const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
        auto gids = parseData(node.child("data"), count);
        // The one place where too few CSV values or tile elements are caught; gids must hold width
        // x height entries.
        if (!gids || gids->size() != count) {
            problem("layer '" + layer.name + "' does not hold its " + std::to_string(count) + " tiles");
            return std::nullopt;
        }
        layer.gids = std::move(*gids);
        map.layers.push_back(std::move(layer));
    }
    return map;
}

} // namespace eng
