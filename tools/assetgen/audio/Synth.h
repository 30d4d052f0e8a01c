#pragma once

#include "common/Noise.h"

#include <vector>

namespace assetgen {

// A tiny additive synthesiser writing into one mono buffer at the encoder's rate.
class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };

    explicit Synth(double seconds, std::uint64_t seed = 1);

    // A note sweeping from f0 to f1 Hz, with a fast attack and an exponential decay.
    void tone(double start, double length, double f0, double f1, Wave wave, double gain, double decay = 4.0);
    // Filtered noise; `colour` 0..1 from dark rumble to bright hiss.
    void noise(double start, double length, double gain, double colour, double decay = 5.0);

    // Scales the peak to `peak` and returns the samples.
    std::vector<float> finish(double peak = 0.9);
    // Scales to the loudness `rms` (over the whole sound) unless that would lift the peak
    // above `peakCeiling`, and returns the samples: effects sit in one loudness band and
    // keep headroom for the encoder's overshoot.
    std::vector<float> finishAtLoudness(double rms, double peakCeiling);

    static double midi(int note);

private:
    static double wave(Wave w, double phase);

    std::vector<float> _samples;
    Noise _noise;
};

} // namespace assetgen
