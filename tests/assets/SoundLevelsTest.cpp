// Decodes every generated sound and measures it: effects in one loudness band with headroom,
// music long enough not to be heard over and over, varied, and looping without a jump.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(TANK_ASSET_ROOT) / "sounds";

struct Decoded {
    long rate = 0;
    std::vector<float> samples; // mono, -1..1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// The whole file through the decoder as 16-bit samples, channels averaged; empty on failure.
Decoded decode(const fs::path& path)
{
    Decoded out;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (h == nullptr) {
        return out;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK) {
        mpg123_format_none(h);
        mpg123_format(h, rate, channels, MPG123_ENC_SIGNED_16);
        out.rate = rate;
        std::vector<unsigned char> buffer(16384);
        std::size_t got = 0;
        int rc = MPG123_OK;
        while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT) {
            rc = mpg123_read(h, buffer.data(), buffer.size(), &got);
            const auto* pcm = reinterpret_cast<const std::int16_t*>(buffer.data());
            const std::size_t frames = got / sizeof(std::int16_t) / static_cast<std::size_t>(std::max(1, channels));
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    sum += pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
                }
                out.samples.push_back(sum / static_cast<float>(channels));
            }
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return out;
}

double peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    double peak = 0.0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
    }
    return peak;
}

double rmsOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, s.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

bool isMusic(const fs::path& p) { return p.stem().string().ends_with("_music"); }

class SoundLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mpg123_init(); }
    static void TearDownTestSuite() { mpg123_exit(); }
};

// Full scale is 1.0: every sound keeps clear of it after decoding, so nothing clips.
constexpr double kPeakLimit = 0.9;
// The loudest effect at most twice as loud (RMS) as the quietest.
constexpr double kBandRatio = 2.0;

TEST_F(SoundLevelsTest, EffectsShareOneLoudnessBandBelowFullScale)
{
    std::map<std::string, double> rms;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".mp3" || isMusic(entry.path())) {
            continue;
        }
        const Decoded d = decode(entry.path());
        const std::string name = entry.path().filename().string();
        ASSERT_FALSE(d.samples.empty()) << name;
        EXPECT_LT(peakOf(d.samples), kPeakLimit) << name;
        rms[name] = rmsOf(d.samples);
    }
    ASSERT_GE(rms.size(), 10u);
    const auto [quiet, loud] = std::minmax_element(rms.begin(), rms.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GT(quiet->second, 0.02) << quiet->first << " is nearly silent";
    EXPECT_LE(loud->second / quiet->second, kBandRatio)
        << loud->first << " " << loud->second << " against " << quiet->first << " " << quiet->second;
}

// Each piece lasts a minute or more, its parts differ (it is not one short loop repeated),
// it keeps clear of full scale, and its end runs into its start at a like level.
TEST_F(SoundLevelsTest, MusicIsLongVariedAndLoopsSeamlessly)
{
    int pieces = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".mp3" || !isMusic(entry.path())) {
            continue;
        }
        ++pieces;
        const std::string name = entry.path().filename().string();
        const Decoded d = decode(entry.path());
        ASSERT_GT(d.rate, 0) << name;
        EXPECT_GE(d.seconds(), 60.0) << name;
        EXPECT_LT(peakOf(d.samples), kPeakLimit) << name;

        // Sixteen-second windows, the length a short loop would have: no two alike.
        const auto window = static_cast<std::size_t>(16 * d.rate);
        const std::size_t windows = d.samples.size() / window;
        ASSERT_GE(windows, 3u) << name;
        std::size_t differing = 0;
        for (std::size_t at = window; at + window <= d.samples.size(); at += window) {
            double diff = 0.0;
            for (std::size_t i = 0; i < window; ++i) {
                diff += std::fabs(d.samples[at + i] - d.samples[i]);
            }
            differing += diff / static_cast<double>(window) > 0.01 ? 1 : 0;
        }
        EXPECT_EQ(differing, windows - 1) << name << ": a later part repeats the first";

        const auto edge = static_cast<std::size_t>(d.rate / 2);
        const double head = rmsOf(d.samples, 0, edge);
        const double tail = rmsOf(d.samples, d.samples.size() - edge);
        EXPECT_GT(tail, 0.01) << name << ": silence before the loop point";
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0) << name << " head " << head << " tail " << tail;
    }
    EXPECT_EQ(pieces, 3);
}

} // namespace
