#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Mono MPEG-1 Layer III through libmp3lame, constant bit rate, with an Info frame giving the
// encoder's delay and padding (no ID3 tags).
class Mp3Encoder {
public:
    static constexpr int kSampleRate = 44100; // MPEG-1 rates only
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int kbps);
};

} // namespace assetgen
