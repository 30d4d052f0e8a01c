#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Mono MPEG-1 Layer III through libmp3lame, no tags, constant bit rate.
class Mp3Encoder {
public:
    static constexpr int kSampleRate = 44100; // MPEG-1 rates only
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int kbps);
};

} // namespace assetgen
