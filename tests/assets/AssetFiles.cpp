/*
 * Reads asset files whole and takes a picture's size straight from the PNG header, without
 * decoding the picture.
 */
#include "AssetFiles.h"

#include <fstream>
#include <sstream>

namespace assets {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

PictureSize pngSize(const std::filesystem::path& path)
{
    const std::string bytes = readFile(path);
    // The size ends at byte 24: 8 of signature, 8 of chunk length and type, then 4 each for width
    // and height.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {};
    }
    auto be32 = [&](std::size_t o) {
        return (static_cast<unsigned char>(bytes[o]) << 24) | (static_cast<unsigned char>(bytes[o + 1]) << 16) |
               (static_cast<unsigned char>(bytes[o + 2]) << 8) | static_cast<unsigned char>(bytes[o + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

} // namespace assets
