/*
 * Checks how picture bytes become RGBA textures, both straight through ImageDecoder and through
 * TextureCache, which loads by file name. The tests write their own pictures into a writable
 * directory that the fixture adds to the search path. Direct decoding answers bad input with null,
 * while loading by name also records the name in MissingResources. The cache checks a picture when
 * it is added but leaves PNG pixels undecoded until asked for, so some damage shows at load and
 * some later.
 */
#include "engine/image/ImageDecoder.h"
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "tests/support/ResourceFixture.h"

#include <png.h>
#include <zlib.h>

namespace {

using eng::ImageDecoder;
using eng::MissingResources;
using testing_support::encodePng;
using testing_support::solidJpeg;
using testing_support::solidPng;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

class ImageTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
    }
};

TEST_F(ImageTest, PngDecodesToRgbaTopRowFirst)
{
    const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 128, // top row
                                           0, 0, 255, 255, 10, 20, 30, 0}; // bottom row
    auto texture = ImageDecoder::decode(bytesOf(encodePng(2, 2, pixels)));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    // Four bytes a pixel and two pixels a row put the bottom row at byte 8. Index 7 is the alpha
    // of the top right pixel, and 8 + 4 the red of the bottom right one, which premultiplying by
    // its alpha of 0 would turn from 10 into 0.
    EXPECT_EQ(texture->getPixels()[0], 255);     // red at top left
    EXPECT_EQ(texture->getPixels()[7], 128);     // straight alpha kept
    EXPECT_EQ(texture->getPixels()[8 + 2], 255); // blue at bottom left
    EXPECT_EQ(texture->getPixels()[8 + 4], 10);  // colour of a clear pixel kept
}

TEST_F(ImageTest, GreyPngIsExpandedToOpaqueRgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const std::uint8_t grey[3] = {0, 100, 200};
    // Goes in as the buffer's capacity and comes back as the number of bytes written, hence the
    // resize afterwards.
    png_alloc_size_t size = 1024;
    std::string out(size, '\0');
    ASSERT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, grey, 0, nullptr), 0);
    out.resize(size);
    auto texture = ImageDecoder::decode(bytesOf(out));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixels()[4], 100);
    EXPECT_EQ(texture->getPixels()[5], 100);
    EXPECT_EQ(texture->getPixels()[7], 255);
}

TEST_F(ImageTest, JpegDecodesToOpaqueRgba)
{
    auto texture = ImageDecoder::decode(bytesOf(solidJpeg(16, 8, 200, 40, 90)));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    const auto& p = texture->getPixels();
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[2], 90, 4);
    EXPECT_EQ(p[3], 255);
}

TEST_F(ImageTest, DamagedOrOversizedBytesGiveNull)
{
    const std::string png = solidPng(4, 4);
    const std::string jpeg = solidJpeg(8, 8, 1, 2, 3);
    // Each input fails at a different depth. Eight bytes are the whole PNG signature, so the x's
    // stand where the first chunk should be. The last two are well formed but one pixel over 4096
    // on one side; the 4096 wide picture after the loop still decodes.
    const std::vector<std::string> cases{
        "",
        "not a picture at all",
        png.substr(0, png.size() / 2),
        png.substr(0, 8) + std::string(40, 'x'),
        jpeg.substr(0, 30),
        // Cut inside the picture data: the decoder would fill the rest with grey.
        solidJpeg(64, 64, 10, 200, 30).substr(0, solidJpeg(64, 64, 10, 200, 30).size() / 2),
        solidPng(4097, 1),
        solidPng(1, 4097),
    };
    for (const auto& bytes : cases) {
        EXPECT_FALSE(ImageDecoder::decode(bytesOf(bytes))) << "input of " << bytes.size() << " bytes";
    }
    EXPECT_TRUE(ImageDecoder::decode(bytesOf(solidPng(4096, 1))));
}

TEST_F(ImageTest, CacheSharesTexturesByFullPath)
{
    const std::string full = writeFile("pics/a.png", solidPng(3, 5));
    auto* cache = eng::TextureCache::getInstance();
    auto byName = cache->addImage("pics/a.png");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->getContentSize(), eng::Size(3, 5));
    EXPECT_EQ(cache->addImage(full).get(), byName.get());
    EXPECT_EQ(cache->addImage("pics/a.png").get(), byName.get());
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey(full).get(), byName.get());

    // byName still holds the removed texture, so the reload cannot happen to get the same address
    // and pass for the old object.
    cache->removeTexture(byName.get());
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_NE(cache->addImage("pics/a.png").get(), byName.get());
    EXPECT_TRUE(MissingResources::names().empty());
}

TEST_F(ImageTest, MissingOrDamagedFilesAreNullAndRecorded)
{
    writeFile("pics/bad.png", "\x89PNG\r\n\x1a\n garbage");
    writeFile("pics/huge.png", solidPng(5000, 1));
    auto* cache = eng::TextureCache::getInstance();
    for (const std::string name : {"pics/none.png", "pics/bad.png", "pics/huge.png"}) {
        EXPECT_FALSE(cache->addImage(name)) << name;
        EXPECT_TRUE(MissingResources::contains(name)) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// The PNG's image data overwritten, its checksum made right again: only decoding finds it.
std::string withGarbledImageData(std::string png)
{
    // A PNG chunk is a four-byte big-endian length, a four-byte type, the data and a CRC. Only the
    // low two length bytes are read, so the input needs an IDAT chunk of fewer than 65536 data
    // bytes.
    const std::size_t idat = png.find("IDAT");
    const auto length = static_cast<std::size_t>((static_cast<unsigned char>(png[idat - 2]) << 8) |
                                                 static_cast<unsigned char>(png[idat - 1]));
    // Skips the type and the two-byte zlib header, so the stream opens normally. The first 0xff
    // then announces deflate block type 3, which is reserved, and inflating fails there.
    for (std::size_t i = idat + 4 + 2; i < idat + 4 + length; ++i) {
        png[i] = '\xff';
    }
    const auto* type = reinterpret_cast<const Bytef*>(png.data() + idat);
    // The CRC covers type and data but not the length field, hence length + 4 bytes counted from
    // the type.
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
    for (int k = 0; k < 4; ++k) {
        png[idat + 4 + length + static_cast<std::size_t>(k)] = static_cast<char>((sum >> (24 - 8 * k)) & 0xff);
    }
    return png;
}

TEST_F(ImageTest, CachedPngsDecodeOnFirstUseAndADamagedBodyIsTransparentAndRecorded)
{
    // Top row red, bottom row half-transparent blue.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
    writeFile("pics/two.png", encodePng(2, 2, rgba));
    // Sound chunks around image data that does not inflate: the size is known, the pixels are not.
    writeFile("pics/garbled.png", withGarbledImageData(solidPng(64, 64, 10, 20, 30)));
    auto* cache = eng::TextureCache::getInstance();

    const auto two = cache->addImage("pics/two.png");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getContentSize(), eng::Size(2, 2));
    EXPECT_EQ(two->getPixels(), rgba);

    const auto garbled = cache->addImage("pics/garbled.png");
    ASSERT_TRUE(garbled) << "the chunks were sound";
    // Asking for the size must not trigger decoding, so this comes before the check that nothing
    // is recorded yet.
    EXPECT_EQ(garbled->getContentSize(), eng::Size(64, 64));
    EXPECT_FALSE(MissingResources::contains("pics/garbled.png")) << "nothing is decoded before it is needed";
    // The first request for pixels runs the decoder. It fails, and 64 * 64 * 4 = 16384 zero bytes
    // take the place of the picture, matching the size already reported.
    EXPECT_EQ(garbled->getPixels(), std::vector<std::uint8_t>(64 * 64 * 4, 0));
    EXPECT_TRUE(MissingResources::contains("pics/garbled.png"));
    EXPECT_EQ(garbled->getPixels().size(), 64u * 64u * 4u);
}

// Found at load, so a run that never draws them (every headless one) still lists them.
TEST_F(ImageTest, CutOrCorruptPicturesAreRecordedWithoutBeingDrawn)
{
    const std::string png = solidPng(64, 64, 10, 20, 30);
    std::string flipped = png;
    // Passes the type and four data bytes, then flips one bit and leaves the CRC stale, so the
    // damage can be found without inflating.
    flipped[png.find("IDAT") + 8] ^= 0x10;
    const std::string jpeg = solidJpeg(64, 64, 10, 200, 30);
    // Bytes between two header markers: libjpeg goes on, saying the data is corrupt.
    const std::string strayBytes = jpeg.substr(0, 2) + "\x12\x34" + jpeg.substr(2);
    std::string withTrailer = png + "trailing bytes after IEND";
    // Dropping 12 bytes removes exactly the IEND chunk: four of length, four of type, no data and
    // four of CRC.
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"pics/half.png", png.substr(0, png.size() / 2)},
        {"pics/noend.png", png.substr(0, png.size() - 12)},
        {"pics/flipped.png", flipped},
        {"pics/half.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"pics/stray.jpg", strayBytes},
    };
    auto* cache = eng::TextureCache::getInstance();
    // Pixels are never requested in this loop, so the record has to come from addImage itself.
    for (const auto& [name, bytes] : damaged) {
        writeFile(name, bytes);
        EXPECT_FALSE(cache->addImage(name)) << name;
        EXPECT_TRUE(MissingResources::contains(name)) << name;
    }
    writeFile("pics/trailer.png", withTrailer);
    EXPECT_TRUE(cache->addImage("pics/trailer.png"));
    EXPECT_FALSE(MissingResources::contains("pics/trailer.png"));
}

} // namespace
