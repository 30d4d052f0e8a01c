#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

class Canvas;

// Baseline JPEG through libjpeg; the same picture gives the same bytes.
class JpegWriter {
public:
    static std::vector<std::uint8_t> encode(const Canvas& canvas, int quality);
};

} // namespace assetgen
