#include "common/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

std::vector<std::uint8_t> Mp3Encoder::encode(const std::vector<float>& samples, int kbps)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 7); // fast; these are game effects, not records
    // The Info frame at the start carries the encoder's delay and padding, so a decoder that
    // honours it (the game's does) plays exactly the samples given: a piece loops without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    std::vector<std::uint8_t> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
    });
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 16384);
    int bytes = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                                   static_cast<int>(buffer.size()));
    if (bytes > 0) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes > 0) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    // LAME left an empty first frame for the tag, which is only complete after the flush.
    const std::size_t tag = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    if (tag > 0 && tag <= out.size()) {
        std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(tag), out.begin());
    }
    lame_close(lame);
    return out;
}

} // namespace assetgen
