/*
 * Mixes tones and filtered noise into one buffer of samples and scales the result at the end. tone
 * and noise add to what is already there, so layers may overlap and may exceed full scale until
 * finish or finishAtLoudness sets the level. Either of those moves the buffer out, so it comes
 * last and is called once.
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

Synth::Synth(double seconds, std::uint64_t seed)
    : _samples(static_cast<std::size_t>(seconds * kRate), 0.0f), _noise(seed)
{
}

// Equal temperament around note 69 at 440 Hz: each 12 notes double the frequency, so 81 gives 880
// Hz.
double Synth::midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Synth::wave(Wave w, double phase)
{
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    // Square and saw are held to 0.6 because their strong harmonics sound louder than a sine of
    // equal peak.
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return (2 * p - 1) * 0.6;
    // Runs from 1 at p = 0 down to -1 at p = 0.5 and back up.
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    }
    return 0;
}

void Synth::tone(double start, double length, double f0, double f1, Wave w, double gain, double decay)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    // The second test drops whatever would run past the end of the buffer.
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / length;
        const double f = f0 + (f1 - f0) * u;
        // Adding up the phase sample by sample keeps the wave continuous while the frequency
        // sweeps.
        phase += f / kRate;
        // Short ramps, 4 ms in and 10 ms out, bring the sound from and to silence without a click.
        // The decay runs over u, the fraction played, so it falls by the same factor whatever the
        // length.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        const double env = attack * release * std::exp(-decay * u);
        _samples[first + i] += static_cast<float>(gain * env * wave(w, phase));
    }
}

void Synth::noise(double start, double length, double gain, double colour, double decay)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    // Share of the gap to the new random value closed per sample: 0.02 at colour 0, which smooths
    // heavily, up to 0.92 at colour 1, which lets nearly everything through.
    const double k = 0.02 + 0.9 * colour * colour;
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / length;
        low += k * (_noise.signedReal() - low);
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.01);
        _samples[first + i] += static_cast<float>(gain * attack * release * std::exp(-decay * u) * low);
    }
}

std::vector<float> Synth::finish(double peak)
{
    // A floor above zero keeps the division below finite when the buffer is silent.
    float top = 0.0001f;
    for (float s : _samples) {
        top = std::max(top, std::fabs(s));
    }
    const auto scale = static_cast<float>(peak / top);
    for (float& s : _samples) {
        s *= scale;
    }
    return std::move(_samples);
}

std::vector<float> Synth::finishAtLoudness(double rms, double peakCeiling)
{
    double top = 0.0001;
    double squares = 0.0;
    for (float s : _samples) {
        top = std::max(top, static_cast<double>(std::fabs(s)));
        squares += static_cast<double>(s) * s;
    }
    const double now = std::sqrt(squares / static_cast<double>(std::max<std::size_t>(1, _samples.size())));
    // The smaller factor wins, so the peak limit beats the loudness goal. For a goal of 0.12 and a
    // ceiling of 0.7, a sound with rms 0.1 and peak 1.0 would need 1.2 but gets 0.7, ending at rms
    // 0.07.
    const double scale = std::min(rms / std::max(now, 1e-9), peakCeiling / top);
    for (float& s : _samples) {
        s = static_cast<float>(s * scale);
    }
    return std::move(_samples);
}

} // namespace assetgen
