#pragma once

#include <filesystem>
#include <string>

namespace assets {

struct PictureSize {
    int w = 0, h = 0;
};

// The whole file, or "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Width and height from a PNG's header; zero for anything else.
PictureSize pngSize(const std::filesystem::path& path);

} // namespace assets
