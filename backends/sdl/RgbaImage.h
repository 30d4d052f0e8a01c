#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::sdl {

// Straight-alpha RGBA8 pixels, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), y counted from the top row; {0,0,0,0} outside.
    std::uint32_t at(int x, int y) const;
};

// Writes the image as a PNG, creating missing folders on the way; false on any failure.
bool writePng(const RgbaImage& image, const std::string& path);

} // namespace eng::sdl
