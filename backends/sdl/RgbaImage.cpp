/*
 * Reads single pixels out of an RGBA image and saves the whole image as a PNG. The save runs in
 * stages: check the buffer, create the folder, encode in memory, then hand the bytes to SafeFile,
 * so a failed encode never reaches the write.
 */
#include "backends/sdl/RgbaImage.h"

#include "engine/platform/SafeFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace eng::sdl {

std::uint32_t RgbaImage::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Rows are packed without padding, four bytes a pixel: (3, 2) in an image 10 wide starts at
    // byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    // Red ends up in the top byte and alpha in the lowest, so opaque red reads as 0xFF0000FF on
    // any byte order.
    return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
           (std::uint32_t{pixels[i + 2]} << 8) | std::uint32_t{pixels[i + 3]};
}

bool writePng(const RgbaImage& image, const std::string& path)
{
    // libpng gets only a pointer and the dimensions, so a shorter buffer would be read past its
    // end.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                    static_cast<std::size_t>(image.height) * 4) {
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // Passing ec keeps a failure here from throwing.
        std::filesystem::create_directories(parent, ec);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Made in memory, then written the one safe way (never through a symlink).
    png_alloc_size_t size = 0;
    std::string bytes;
    // No buffer first: libpng says how large the file will be.
    bool ok = png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr) != 0;
    if (ok) {
        bytes.resize(size);
        ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
        // The second call sets size to the bytes really written.
        bytes.resize(size);
    }
    png_image_free(&png);
    std::string error;
    return ok && SafeFile::write(path, bytes, SafeFile::Existing::Replace, error);
}

} // namespace eng::sdl
