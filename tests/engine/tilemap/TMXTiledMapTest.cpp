/*
 * Builds small tile maps as XML text and checks how TMXTiledMap loads and draws them. The helpers
 * turn one list of tile numbers into raw, zlib or gzip bytes and then base64, mapXml() wraps the
 * result in a complete map, and the tests load it from a file or straight from the text. Drawing
 * goes into a RecordingRenderer, whose calls are compared with numbers worked out from 32-point
 * tiles. The last tests feed in damaged maps and a missing picture and look at what
 * MissingResources holds afterwards.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/ResourceFixture.h"

#include <zlib.h>

namespace {

using eng::MissingResources;
using eng::TMXTiledMap;
using eng::Vec2;
using testing_support::RecordingRenderer;

// Three bytes become four characters of six bits each: 01 00 00 gives "AQAA". One byte left over
// gives two characters and "==", two give three characters and "=", and empty input gives an empty
// string.
std::string base64(const std::string& bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter for bytes such as 0x80 in the flipped tile's number: a signed char
        // would spread its sign over the other bits of v.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// windowBits 15 gives a zlib stream, 31 a gzip one.
std::string deflateBytes(const std::string& raw, int windowBits)
{
    // Zeroed fields leave the allocator pointers null, which makes zlib use its own allocator.
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // A single deflate() call has to finish the stream, so the buffer has 128 spare bytes for
    // header, trailer and data that does not shrink; ample for the 32 bytes packed here.
    std::string out(raw.size() + 128, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    s.avail_in = static_cast<uInt>(raw.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer to the bytes written; otherwise the zero padding would be encoded too.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Lowest byte first, whatever the byte order of the host: 0x80000001 becomes 01 00 00 80.
std::string littleEndian(const std::vector<std::uint32_t>& gids)
{
    std::string out;
    for (std::uint32_t g : gids) {
        out += {static_cast<char>(g & 0xFF), static_cast<char>((g >> 8) & 0xFF), static_cast<char>((g >> 16) & 0xFF),
                static_cast<char>((g >> 24) & 0xFF)};
    }
    return out;
}

// The tile set has two tiles in a 64 x 32 picture, so gid 1 is the left half and gid 2 the right
// half. The object group stands before the layer, so the reader has to get past it to reach the
// tiles. Nothing here checks that dataElement holds width x height numbers, which lets a test pass
// too few.
std::string mapXml(int width, int height, const std::string& dataElement, const std::string& image = "ground.png")
{
    return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"32\" tileheight=\"32\">\n"
           " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"2\" columns=\"2\">\n"
           "  <image source=\"" +
           image + "\" width=\"64\" height=\"32\"/>\n </tileset>\n"
                   " <objectgroup id=\"3\" name=\"things\"><object id=\"1\" x=\"0\" y=\"0\"/></objectgroup>\n"
                   " <layer id=\"1\" name=\"ground\" width=\"" +
           std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">\n  " + dataElement + "\n </layer>\n</map>\n";
}

// Five of the eight are non-zero and so get drawn. 0x80000001 is gid 1 with the top bit, the
// horizontal flip, set.
const std::vector<std::uint32_t> kGids{0, 1, 2, 0, 2, 0x80000001u, 0, 1}; // 4 x 2, row 0 on top

class TMXTiledMapTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Lets the tests ask for maps by relative name, such as maps/m.tmx.
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        writeFile("maps/ground.png", testing_support::solidPng(64, 32));
    }
    RecordingRenderer recorder;
};

TEST_F(TMXTiledMapTest, CsvMapHasItsSizesAndDrawsOneQuadPerTile)
{
    // The same tiles as kGids, with a line break after the first row's comma. 2147483649 is
    // 0x80000001, too large for a signed 32-bit integer.
    writeFile("maps/m.tmx", mapXml(4, 2, "<data encoding=\"csv\">\n0,1,2,0,\n2,2147483649,0,1\n</data>"));
    auto map = TMXTiledMap::create("maps/m.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), eng::Size(4, 2));
    EXPECT_EQ(map->getTileSize(), eng::Size(32, 32));
    EXPECT_EQ(map->getContentSize(), eng::Size(128, 64));
    auto* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTileGIDAt(1, 1), 1u); // flip bit masked
    // Outside the 4 x 2 map the answer is 0, the same as for an empty cell.
    EXPECT_EQ(layer->getTileGIDAt(9, 9), 0u);

    drawTree(*map, recorder);
    // Both gids come from one picture, so all five tiles are expected in a single call, six
    // vertices each.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.triangles(), 5u * 2u);
    // First tile drawn: bottom row, column 0, gid 2 = right half of the picture.
    const auto& v = recorder.calls[0].vertices;
    // y grows upwards, so the map's last row sits at y 0.
    EXPECT_EQ(v[0].position, Vec2(0, 0));
    EXPECT_EQ(v[0].texCoord, Vec2(0.5f, 1));
    // Second tile drawn: bottom row, column 1, flipped horizontally.
    EXPECT_EQ(v[6].position, Vec2(32, 0));
    // Unflipped, gid 1 runs from u 0 on the left to 0.5 on the right; the flip swaps the two.
    EXPECT_EQ(v[6].texCoord, Vec2(0.5f, 1));
    EXPECT_EQ(v[7].texCoord, Vec2(0, 1));
}

TEST_F(TMXTiledMapTest, Base64EncodingsMatchCsv)
{
    const std::string raw = littleEndian(kGids);
    const std::vector<std::pair<std::string, std::string>> encodings{
        {"", base64(raw)},
        {"zlib", base64(deflateBytes(raw, 15))},
        {"gzip", base64(deflateBytes(raw, 31))},
    };
    for (const auto& [compression, text] : encodings) {
        // Without compression the attribute is left out altogether, not written empty. The decoder
        // also has to skip the line breaks and spaces put around the text below.
        const std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
        // clang-format off
        auto map = TMXTiledMap::createWithXML(mapXml(4, 2, "<data encoding=\"base64\"" + attr + ">\n   " + text +
                                                               "\n  </data>"),
                                              // clang-format on
                                              writableDir().string() + "/maps");
        ASSERT_TRUE(map) << compression;
        auto* layer = map->getLayer("ground");
        for (int i = 0; i < 8; ++i) {
            // Index 5 is column 1, row 1; its 0x80000001 is masked to 1 before comparing.
            EXPECT_EQ(layer->getTileGIDAt(i % 4, i / 4), kGids[static_cast<std::size_t>(i)] & eng::kTileGidMask)
                << compression << " tile " << i;
        }
    }
}

TEST_F(TMXTiledMapTest, WideMapDrawsOnlyTheVisibleTiles)
{
    std::string csv;
    for (int i = 0; i < 150 * 15; ++i) {
        csv += i == 0 ? "1" : ",1";
    }
    writeFile("maps/wide.tmx", mapXml(150, 15, "<data encoding=\"csv\">" + csv + "</data>"));
    auto map = TMXTiledMap::create("maps/wide.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getContentSize().width, 4800);
    // -1234 is no multiple of 32, so tiles are cut at both screen edges; -4000 brings the map's
    // right end, 4800, exactly to the screen's right edge at 800.
    for (const float x : {0.0f, -1234.0f, -4000.0f}) {
        map->setPosition(x, 0);
        drawTree(*map, recorder);
        // 25 x 15 tiles cover the screen; the spare ring adds at most two columns and a row.
        EXPECT_GE(recorder.triangles(), 2u * 25u * 15u) << x;
        EXPECT_LE(recorder.triangles(), 2u * 28u * 16u) << x;
        for (const auto& v : recorder.calls[0].vertices) {
            // Allows two tiles of slack on either side of the 800-point screen; a map drawn whole
            // would reach far beyond it.
            EXPECT_GE(v.position.x, -64.0f);
            EXPECT_LE(v.position.x, 864.0f);
        }
    }
}

TEST_F(TMXTiledMapTest, DamagedOrMissingMapsGiveNullAndAreRecorded)
{
    // The files break at different stages: cut-off XML, three numbers for eight tiles, characters
    // outside the base64 alphabet, valid base64 that does not inflate, and a map without width and
    // height. maps/none.tmx is never written.
    writeFile("maps/notxml.tmx", "<map width=");
    writeFile("maps/short.tmx", mapXml(4, 2, "<data encoding=\"csv\">1,2,3</data>"));
    writeFile("maps/badb64.tmx", mapXml(4, 2, "<data encoding=\"base64\">!!!!</data>"));
    // clang-format off
    writeFile("maps/badzlib.tmx", mapXml(4, 2, "<data encoding=\"base64\" compression=\"zlib\">" +
                                                   base64("not zlib at all") + "</data>"));
    // clang-format on
    writeFile("maps/nosize.tmx", "<map tilewidth=\"32\" tileheight=\"32\"/>");
    for (const std::string name :
         {"maps/none.tmx", "maps/notxml.tmx", "maps/short.tmx", "maps/badb64.tmx", "maps/badzlib.tmx", "maps/nosize.tmx"}) {
        EXPECT_FALSE(TMXTiledMap::create(name)) << name;
        EXPECT_TRUE(MissingResources::contains(name)) << name;
    }
}

TEST_F(TMXTiledMapTest, MissingTilesetPictureKeepsTheMapButDrawsNothing)
{
    writeFile("maps/nopic.tmx", mapXml(4, 2, "<data encoding=\"csv\">0,1,2,0,2,1,0,1</data>", "lost.png"));
    auto map = TMXTiledMap::create("maps/nopic.tmx");
    ASSERT_TRUE(map);
    // The sizes come from the XML, so they hold without the picture.
    EXPECT_EQ(map->getContentSize(), eng::Size(128, 64));
    EXPECT_FALSE(MissingResources::names().empty());
    drawTree(*map, recorder);
    // Five cells hold a tile, yet without a texture none may be drawn.
    EXPECT_EQ(recorder.triangles(), 0u);
}

} // namespace
