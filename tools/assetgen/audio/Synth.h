#pragma once

#include "common/Noise.h"

#include <vector>

namespace assetgen {

// A tiny additive synthesiser writing into one mono buffer at the encoder's rate.
class Synth {
public:
    enum class Wave { Sine,
                      Square,
                      Saw,
                      Triangle };

    // What happens to a note running past the end: cut off, or carried on at the start, so
    // a looping piece sounds at its loop point as between any two of its bars.
    enum class Ends { Cut,
                      Wrap };

    explicit Synth(double seconds, std::uint64_t seed = 1, Ends ends = Ends::Cut);

    // A note sweeping from f0 to f1 Hz, with a fast attack and an exponential decay.
    void tone(double start, double length, double f0, double f1, Wave wave, double gain, double decay = 4.0);
    // Filtered noise; `colour` 0..1 from dark rumble to bright hiss.
    void noise(double start, double length, double gain, double colour, double decay = 5.0);

    // Scales to the loudness `rms` (over the whole sound) unless that would lift the peak
    // above `peakCeiling`, and returns the samples: effects sit in one loudness band and
    // keep headroom for the encoder's overshoot.
    std::vector<float> finishAtLoudness(double rms, double peakCeiling);
    // The same, with the loudness of the loudest `window` seconds: how hard a short sound
    // strikes, whatever its tail.
    std::vector<float> finishAtStrike(double rms, double window, double peakCeiling);

    // RMS of the loudest `window` seconds of `samples` (of all of them when shorter).
    static double loudestRms(const std::vector<float>& samples, double window);

    static double midi(int note);

private:
    static double wave(Wave w, double phase);
    // Adds `value` at sample `index` (past the end: dropped or wrapped); false once dropped.
    bool add(std::size_t index, double value);
    std::vector<float> scaled(double level, double now, double peakCeiling);

    std::vector<float> _samples;
    Noise _noise;
    Ends _ends;
};

} // namespace assetgen
