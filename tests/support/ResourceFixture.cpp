/*
 * Makes small pictures in memory for tests, replays a node tree into a recording renderer, and
 * empties the resource caches around each test. The encoders return the file's bytes in a string,
 * ready to be written to the temporary directory. The fixture wraps EngineFixture: its own
 * cleaning runs after the base SetUp and before the base TearDown.
 */
#include "tests/support/ResourceFixture.h"

#include "engine/base/Node.h"
#include "engine/image/TextureCache.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>

namespace testing_support {

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the size needed, so the picture is encoded twice:
    // once to measure, once to write. The row stride of 0 means tightly packed rows, so rgba must
    // hold width * height * 4 bytes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) {
        return {};
    }
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        return {};
    }
    // The second call stores the number of bytes really written in size; the string is cut to
    // that.
    out.resize(size);
    return out;
}

std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {r, g, b, a});
    }
    return encodePng(width, height, pixels);
}

std::string solidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // Starting from a null buffer makes jpeg_mem_dest allocate and grow the memory itself, and
    // leaves freeing it to the caller.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field must be set first; the quality call
    // then changes the tables the defaults installed.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = r;
        row[static_cast<std::size_t>(x) * 3 + 1] = g;
        row[static_cast<std::size_t>(x) * 3 + 2] = b;
    }
    // Every scanline is the same, so one row is built and passed again until the library has
    // counted image_height lines.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // buffer and size are final only once jpeg_finish_compress has flushed the output, so the copy
    // is made after it.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

void drawTree(eng::Node& root, RecordingRenderer& renderer)
{
    // Starts from an empty list, so that afterwards calls holds this one drawing and not earlier
    // ones as well.
    renderer.calls.clear();
    root.visit(renderer, eng::AffineTransform::identity(), true);
}

void ResourceFixture::SetUp()
{
    EngineFixture::SetUp();
    eng::TextureCache::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::AnimationCache::destroyInstance();
    eng::BMFontConfiguration::purgeCache();
}

void ResourceFixture::TearDown()
{
    eng::AnimationCache::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::BMFontConfiguration::purgeCache();
    EngineFixture::TearDown();
}

} // namespace testing_support
