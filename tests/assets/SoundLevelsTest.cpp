// Decodes every generated sound and measures it: effects in one loudness band with headroom,
// the shot below the explosions, music long enough not to be heard over and over, varied,
// and looping without a jump or a dip.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
    std::size_t loopPoint = 0;  // where one pass ends (and a replayed start follows)
    double seconds() const { return rate > 0 ? static_cast<double>(loopPoint) / rate : 0.0; }
};

// The whole file through the decoder as the game's mixer runs it (mpg123 at its defaults,
// which honour the encoder's delay and padding), as 16-bit samples, channels averaged; with
// `replay` seconds more, the mixer's loop: a seek back to the start and a read on from there.
// Empty on failure.
Decoded decode(const fs::path& path, double replay = 0.0)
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
        const auto read = [&](std::size_t limit) {
            std::vector<unsigned char> buffer(16384);
            std::size_t got = 0;
            int rc = MPG123_OK;
            std::size_t taken = 0;
            while ((rc == MPG123_OK || rc == MPG123_NEW_FORMAT) && taken < limit) {
                rc = mpg123_read(h, buffer.data(), buffer.size(), &got);
                const auto* pcm = reinterpret_cast<const std::int16_t*>(buffer.data());
                const std::size_t frames = got / sizeof(std::int16_t) / static_cast<std::size_t>(std::max(1, channels));
                for (std::size_t f = 0; f < frames && taken < limit; ++f, ++taken) {
                    float sum = 0.0f;
                    for (int c = 0; c < channels; ++c) {
                        sum += pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
                    }
                    out.samples.push_back(sum / static_cast<float>(channels));
                }
            }
        };
        read(SIZE_MAX);
        out.loopPoint = out.samples.size();
        if (replay > 0.0 && mpg123_seek(h, 0, SEEK_SET) == 0) {
            read(static_cast<std::size_t>(replay * static_cast<double>(rate)));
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

// RMS of the loudest `window` seconds: how hard a short sound strikes, whatever its tail.
double strikeOf(const Decoded& d, double window = 0.1)
{
    const auto width = std::min(d.loopPoint, static_cast<std::size_t>(window * static_cast<double>(d.rate)));
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(d.rate / 1000));
    double loudest = 0.0;
    for (std::size_t at = 0; at + width <= d.loopPoint; at += step) {
        loudest = std::max(loudest, rmsOf(d.samples, at, at + width));
    }
    return loudest;
}

double decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

bool isMusic(const fs::path& p) { return p.stem().string().ends_with("_music"); }
// The tank's shot: "bullet1.mp3" and its other takes "bullet1_2.mp3", "bullet1_3.mp3".
bool isShot(const fs::path& p) { return p.stem().string().starts_with("bullet"); }

class SoundLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mpg123_init(); }
    static void TearDownTestSuite() { mpg123_exit(); }
};

// Full scale is 1.0: every sound keeps clear of it after decoding, so nothing clips.
constexpr double kPeakLimit = 0.9;
// The loudest effect at most twice as loud (RMS) as the quietest; the shot sits below them.
constexpr double kBandRatio = 2.0;

TEST_F(SoundLevelsTest, EffectsShareOneLoudnessBandBelowFullScale)
{
    std::map<std::string, double> rms;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".mp3" || isMusic(entry.path()) || isShot(entry.path())) {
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
// it keeps clear of full scale, and its end runs into its start at a like level: over the
// half second either side, and over the 50 ms across the loop point against the 50 ms
// before and after it, as the mixer plays the end and then seeks back to the start.
TEST_F(SoundLevelsTest, MusicIsLongVariedAndLoopsSeamlessly)
{
    constexpr double kSeamDecibels = 3.0;
    int pieces = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".mp3" || !isMusic(entry.path())) {
            continue;
        }
        ++pieces;
        const std::string name = entry.path().filename().string();
        const Decoded d = decode(entry.path(), 0.1);
        ASSERT_GT(d.rate, 0) << name;
        EXPECT_GE(d.seconds(), 60.0) << name;
        EXPECT_LT(peakOf(d.samples), kPeakLimit) << name;
        const std::size_t end = d.loopPoint;

        // Sixteen-second windows, the length a short loop would have: no two alike.
        const auto window = static_cast<std::size_t>(16 * d.rate);
        const std::size_t windows = end / window;
        ASSERT_GE(windows, 3u) << name;
        std::size_t differing = 0;
        for (std::size_t at = window; at + window <= end; at += window) {
            double diff = 0.0;
            for (std::size_t i = 0; i < window; ++i) {
                diff += std::fabs(d.samples[at + i] - d.samples[i]);
            }
            differing += diff / static_cast<double>(window) > 0.01 ? 1 : 0;
        }
        EXPECT_EQ(differing, windows - 1) << name << ": a later part repeats the first";

        const auto edge = static_cast<std::size_t>(d.rate / 2);
        const double head = rmsOf(d.samples, 0, edge);
        const double tail = rmsOf(d.samples, end - edge, end);
        EXPECT_GT(tail, 0.01) << name << ": silence before the loop point";
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0) << name << " head " << head << " tail " << tail;

        const auto span = static_cast<std::size_t>(d.rate / 20);
        ASSERT_GE(d.samples.size(), end + span + span / 2) << name << ": the replayed start is missing";
        const double across = decibels(rmsOf(d.samples, end - span / 2, end + span / 2));
        const double before = decibels(rmsOf(d.samples, end - span / 2 - span, end - span / 2));
        const double after = decibels(rmsOf(d.samples, end + span / 2, end + span / 2 + span));
        EXPECT_NEAR(across, before, kSeamDecibels) << name << ": across the loop point against the 50 ms before";
        EXPECT_NEAR(across, after, kSeamDecibels) << name << ": across the loop point against the 50 ms after";
    }
    EXPECT_EQ(pieces, 3);
}

// Fired several times a second, the tank's shot strikes about 10 dB below the explosions
// (its loudest 100 ms against the mean of theirs, in decibels); each tank has three takes
// of one level that sound different, so a stream of shots does not repeat one sound.
TEST_F(SoundLevelsTest, ShotsStrikeTenDecibelsBelowTheExplosionsInThreeTakes)
{
    const Decoded explode = decode(kSounds / "explode.mp3");
    const Decoded big = decode(kSounds / "big_explode.mp3");
    ASSERT_FALSE(explode.samples.empty());
    ASSERT_FALSE(big.samples.empty());
    const double explosions = (decibels(strikeOf(explode)) + decibels(strikeOf(big))) / 2.0;
    for (int tank = 1; tank <= 3; ++tank) {
        const std::string base = "bullet" + std::to_string(tank);
        std::vector<Decoded> takes;
        for (const std::string& name : {base + ".mp3", base + "_2.mp3", base + "_3.mp3"}) {
            takes.push_back(decode(kSounds / name));
            ASSERT_FALSE(takes.back().samples.empty()) << name;
            EXPECT_NEAR(explosions - decibels(strikeOf(takes.back())), 10.0, 1.5) << name;
            EXPECT_NEAR(decibels(strikeOf(takes.back())), decibels(strikeOf(takes.front())), 1.0) << name;
        }
        for (std::size_t k = 1; k < takes.size(); ++k) {
            const std::vector<float>& a = takes.front().samples;
            const std::vector<float>& b = takes[k].samples;
            const std::size_t n = std::min(a.size(), b.size());
            std::vector<float> difference(n);
            for (std::size_t i = 0; i < n; ++i) {
                difference[i] = a[i] - b[i];
            }
            EXPECT_GT(rmsOf(difference), 0.5 * rmsOf(a, 0, n)) << base << " take " << k + 1 << " sounds as the first";
        }
    }
}

} // namespace
