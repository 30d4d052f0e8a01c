/*
 * Mixes tones and filtered noise into one sample buffer and then scales the finished sound.
 * Construct with the full length, add the notes, and call one finishing method last: it moves the
 * buffer out, so later notes have nowhere to go. Noise calls draw from one generator in turn, so
 * their order changes the result.
 */
#include "audio/Synth.h"

#include "common/Mp3Encoder.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Mp3Encoder::kSampleRate;
} // namespace

Synth::Synth(double seconds, std::uint64_t seed, Ends ends)
    : _samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), _noise(seed), _ends(ends)
{
}

bool Synth::add(std::size_t index, double value)
{
    // The empty check also keeps the modulo below from dividing by zero. When wrapping, index 103
    // in a buffer of 100 samples lands on 3.
    if (_samples.empty() || (index >= _samples.size() && _ends == Ends::Cut)) {
        return false;
    }
    _samples[index % _samples.size()] += static_cast<float>(value);
    return true;
}

double Synth::midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Synth::wave(Wave w, double phase)
{
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return (2 * p - 1) * 0.6;
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    }
    return 0;
}

void Synth::tone(double start, double length, double f0, double f1, Wave w, double gain, double decay)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / length;
        const double f = f0 + (f1 - f0) * u;
        // Phase is summed sample by sample because f changes: with f * t, a sweep from 900 to 300
        // Hz would already sound at 300 halfway through.
        phase += f / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        // Decay runs over the note's length, not per second: a decay of 6 falls to exp(-3), about
        // 0.05, at the middle of a note.
        const double env = attack * release * std::exp(-decay * u);
        if (!add(first + i, gain * env * wave(w, phase))) {
            break;
        }
    }
}

void Synth::noise(double start, double length, double gain, double colour, double decay)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    // The share of the gap to the new random value closed per sample: 0.02 at colour 0, 0.245 at
    // 0.5 and 0.92 at 1.
    const double k = 0.02 + 0.9 * colour * colour;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / length;
        low += k * (_noise.signedReal() - low);
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.01);
        if (!add(first + i, gain * attack * release * std::exp(-decay * u) * low)) {
            break;
        }
    }
}

std::vector<float> Synth::scaled(double level, double now, double peakCeiling)
{
    double top = 0.0001;
    for (float s : _samples) {
        top = std::max(top, static_cast<double>(std::fabs(s)));
    }
    // The smaller factor wins: level 0.12 over 0.3 gives 0.4, but a peak of 2 under a ceiling of
    // 0.7 allows only 0.35. The lower bounds keep silence from dividing by zero.
    const double scale = std::min(level / std::max(now, 1e-9), peakCeiling / top);
    for (float& s : _samples) {
        s = static_cast<float>(s * scale);
    }
    return std::move(_samples);
}

std::vector<float> Synth::finishAtLoudness(double rms, double peakCeiling)
{
    return scaled(rms, loudestRms(_samples, static_cast<double>(_samples.size()) / kRate), peakCeiling);
}

std::vector<float> Synth::finishAtStrike(double rms, double window, double peakCeiling)
{
    return scaled(rms, loudestRms(_samples, window), peakCeiling);
}

double Synth::loudestRms(const std::vector<float>& samples, double window)
{
    const auto wanted = static_cast<std::size_t>(std::lround(window * kRate));
    const std::size_t width = std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(1, samples.size()));
    // A running sum over the window: samples 0, 3, 4 with width 2 give 9, then 25, so the result
    // is sqrt(12.5), about 3.54.
    double squares = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        squares += static_cast<double>(samples[i]) * samples[i];
        if (i >= width) {
            squares -= static_cast<double>(samples[i - width]) * samples[i - width];
        }
        if (i + 1 >= width) {
            loudest = std::max(loudest, squares);
        }
    }
    return std::sqrt(loudest / static_cast<double>(width));
}

} // namespace assetgen
