#include "audio/SoundBank.h"

#include "audio/Synth.h"
#include "common/AssetOutput.h"
#include "common/Mp3Encoder.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

using W = Synth::Wave;

// Every effect at one loudness, its peaks well below full scale; music at about the same.
constexpr double kEffectRms = 0.12;
constexpr double kEffectPeak = 0.7;
constexpr double kMusicRms = 0.1;

void save(AssetOutput& out, const std::string& name, std::vector<float> samples, int kbps = 96)
{
    out.bytes("sounds/" + name, Mp3Encoder::encode(samples, kbps));
}

void save(AssetOutput& out, const std::string& name, Synth& synth, int kbps = 96)
{
    save(out, name, synth.finishAtLoudness(kEffectRms, kEffectPeak), kbps);
}

// The tank's shot plays several times a second under everything else: it strikes 10 dB below
// the explosions (their loudest 100 ms against its own), in three takes a semitone apart with
// their own noise, which the tank plays in turn so the stream of shots does not drill.
constexpr double kStrikeWindow = 0.1;
constexpr double kShotBelowExplosions = 10.0; // dB
constexpr double kTakePitch[] = {1.0, 0.944, 1.059};

struct ShotSound {
    double seconds;
    double f0, f1;
    W wave;
    double gain, decay;
    double noiseSeconds, noiseGain, noiseColour, noiseDecay;
};
constexpr ShotSound kShots[] = {
    {0.12, 900, 300, W::Square, 0.5, 6, 0.05, 0.4, 0.9, 8},
    {0.14, 700, 200, W::Saw, 0.5, 5, 0.06, 0.4, 0.8, 8},
    {0.18, 420, 110, W::Square, 0.6, 4, 0.1, 0.5, 0.5, 6},
};

// "bullet1.mp3" is the first take of tank 1, "bullet1_2.mp3" its second.
std::string takeName(int tank, int take)
{
    const std::string base = "bullet" + std::to_string(tank);
    return (take == 1 ? base : base + "_" + std::to_string(take)) + ".mp3";
}

void writeShots(AssetOutput& out, double strike)
{
    constexpr int kTakes = static_cast<int>(std::size(kTakePitch));
    for (int tank = 1; tank <= 3; ++tank) {
        const ShotSound& shot = kShots[tank - 1];
        for (int take = 1; take <= kTakes; ++take) {
            const double pitch = kTakePitch[take - 1];
            Synth s(shot.seconds / pitch, static_cast<std::uint64_t>(take));
            s.tone(0, shot.seconds / pitch, shot.f0 * pitch, shot.f1 * pitch, shot.wave, shot.gain, shot.decay);
            s.noise(0, shot.noiseSeconds, shot.noiseGain, shot.noiseColour, shot.noiseDecay);
            save(out, takeName(tank, take), s.finishAtStrike(strike, kStrikeWindow, kEffectPeak));
        }
    }
}

// A looping piece of at least a minute: sections of four bars of four beats, each with its
// own chords, arpeggio, drums and lead, in an order that comes back to the first section.
// Bass, chords and arpeggio are held up to the next note, so no bar fades before the next,
// and the piece is written round: a note running past the end sounds at the start, so the
// loop point is one more bar line.
constexpr double kMusicSeconds = 60.0;
// Must stay equal to the number of chords in a progression, since compose picks the chord with bar
// % 4.
constexpr int kSectionBars = 4;

// What sets one piece apart; the order of sections is shared by all pieces.
struct Piece {
    const char* file;
    double bpm;
    // Notes are MIDI numbers, lowest first: the bass is built from the first, and the held notes
    // are the second and third.
    int chords[2][4][3]; // two progressions, one chord per bar
    // An offset from 36, not an octave count: 38 raises the bass by two semitones, 33 lowers it by
    // three.
    int bassOctave;
    W lead;
    // False silences the drums whatever the section asks for.
    bool drums;
    std::uint64_t seed;
};

constexpr Piece kPieces[] = {
    // clang-format off
    {"ui_music.mp3", 100,
     {{{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}}, {{50, 53, 57}, {55, 59, 62}, {48, 52, 55}, {53, 57, 60}}},
     36, W::Triangle, false, 3},
    {"game_music.mp3", 132,
     {{{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}}, {{43, 46, 50}, {45, 48, 52}, {46, 50, 53}, {45, 49, 52}}},
     38, W::Square, true, 5},
    {"boss_music.mp3", 144,
     {{{45, 48, 52}, {46, 49, 53}, {45, 48, 52}, {44, 47, 51}}, {{41, 45, 48}, {43, 46, 50}, {44, 47, 51}, {45, 49, 52}}},
     33, W::Saw, true, 7},
    // clang-format on
};

// How one section plays: which progression, the arpeggio's order and octave, drums, and
// whether a sparse melody rides on top.
struct Section {
    int progression;
    int arpeggio; // 0 up, 1 down, 2 broken
    // Semitones added to the chord notes for the arpeggio, so 12 is one octave up and 24 two.
    int octave;
    int drums; // 0 none, 1 light, 2 full
    bool melody;
};
constexpr Section kSections[] = {
    // clang-format off
    {0, 0, 12, 2, false}, {0, 2, 12, 2, true}, {1, 1, 12, 1, false}, {1, 0, 24, 2, true},
    {0, 1, 12, 0, false}, {1, 2, 12, 2, true}, {0, 0, 24, 1, true}, {0, 2, 12, 2, false},
    // clang-format on
};
// Each row holds the eight half-beat steps of a bar as indices into the three chord notes, so
// values must stay within 0 to 2.
constexpr int kArpeggios[3][8] = {{0, 1, 2, 1, 0, 1, 2, 1}, {2, 1, 0, 1, 2, 1, 0, 1}, {0, 2, 1, 2, 0, 2, 1, 0}};

void compose(AssetOutput& out, const Piece& p)
{
    const double beat = 60.0 / p.bpm;
    const double barLength = beat * 4;
    const double sectionLength = barLength * kSectionBars;
    const int sections = static_cast<int>(std::ceil(kMusicSeconds / sectionLength));
    const double length = sectionLength * sections;
    Synth s(length, p.seed, Synth::Ends::Wrap);
    Noise pick(p.seed);
    constexpr int kSectionKinds = static_cast<int>(sizeof(kSections) / sizeof(kSections[0]));
    for (int bar = 0; bar < sections * kSectionBars; ++bar) {
        const Section& sec = kSections[(bar / kSectionBars) % kSectionKinds];
        const int* chord = p.chords[sec.progression][bar % 4];
        const double t0 = bar * barLength;
        const int bass = chord[0] - 12 + (p.bassOctave - 36);
        for (int b = 0; b < 4; ++b) {
            s.tone(t0 + b * beat, beat, Synth::midi(bass), Synth::midi(bass), W::Triangle, 0.35, 0.6);
            if (p.drums && sec.drums > 0) {
                s.noise(t0 + b * beat, 0.12, b % 2 == 0 ? 0.4 : 0.3, b % 2 == 0 ? 0.15 : 0.9, 12);
                if (sec.drums > 1) {
                    s.noise(t0 + (b + 0.5) * beat, 0.05, 0.12, 1.0, 14);
                }
            }
        }
        for (int e = 0; e < 8; ++e) {
            const int note = chord[kArpeggios[sec.arpeggio][e]] + sec.octave;
            s.tone(t0 + e * beat / 2, beat / 2, Synth::midi(note), Synth::midi(note), p.lead, 0.16, 1.5);
        }
        if (sec.melody) {
            for (int b = 0; b < 4; ++b) {
                if (pick.real() < 0.6) {
                    const int note = chord[static_cast<int>(pick.real() * 3) % 3] + 24;
                    s.tone(t0 + b * beat, beat * 0.8, Synth::midi(note), Synth::midi(note), W::Sine, 0.14, 2);
                }
            }
        }
        s.tone(t0, barLength, Synth::midi(chord[1]), Synth::midi(chord[1]), W::Sine, 0.12, 0.4);
        s.tone(t0, barLength, Synth::midi(chord[2]), Synth::midi(chord[2]), W::Sine, 0.12, 0.4);
    }
    save(out, p.file, s.finishAtLoudness(kMusicRms, kEffectPeak), 64);
}

} // namespace

void SoundBank::writeEffects(AssetOutput& out)
{
    std::vector<float> explode;
    std::vector<float> bigExplode;
    {
        Synth s(0.5);
        s.noise(0, 0.5, 0.9, 0.3, 5);
        s.tone(0, 0.3, 140, 40, W::Sine, 0.6, 4);
        explode = s.finishAtLoudness(kEffectRms, kEffectPeak);
    }
    {
        Synth s(1.2);
        s.noise(0, 1.2, 1.0, 0.2, 3);
        s.tone(0, 0.8, 90, 28, W::Sine, 0.8, 3);
        s.noise(0.05, 0.3, 0.5, 0.7, 6);
        bigExplode = s.finishAtLoudness(kEffectRms, kEffectPeak);
    }
    // The mean in decibels of the two explosions' strikes, less the shot's distance below.
    const double explosions = std::sqrt(Synth::loudestRms(explode, kStrikeWindow) * Synth::loudestRms(bigExplode, kStrikeWindow));
    writeShots(out, explosions * std::pow(10.0, -kShotBelowExplosions / 20.0));
    save(out, "explode.mp3", std::move(explode));
    save(out, "big_explode.mp3", std::move(bigExplode));
    // clang-format off
    { Synth s(0.08); s.tone(0, 0.08, 1200, 900, W::Sine, 0.7, 6); s.tone(0, 0.04, 2400, 2400, W::Sine, 0.2, 8); save(out, "button.mp3", s); }
    { Synth s(0.35); s.tone(0, 0.12, 1319, 1319, W::Sine, 0.5, 3); s.tone(0.08, 0.25, 1976, 1976, W::Sine, 0.5, 4); save(out, "gold.mp3", s); }
    { Synth s(0.9); for (int i = 0; i < 4; ++i) { s.tone(i * 0.12, 0.35, Synth::midi(72 + i * 4), Synth::midi(72 + i * 4), W::Square, 0.35, 3); } save(out, "levelup.mp3", s); }
    { Synth s(0.9); s.noise(0, 0.9, 0.6, 0.6, 2); s.tone(0, 0.9, 300, 900, W::Saw, 0.25, 2); save(out, "missile.mp3", s); }
    { Synth s(1.6); s.noise(0, 1.6, 0.9, 0.95, 2.5); s.tone(0, 0.4, 180, 50, W::Saw, 0.5, 3); s.noise(0.5, 0.6, 0.6, 0.9, 4); save(out, "skill_thunder.mp3", s); }
    { Synth s(1.4); s.noise(0, 1.4, 0.8, 0.9, 1.5); s.tone(0, 1.4, 60, 55, W::Saw, 0.3, 1); save(out, "boss_light.mp3", s); }
    { Synth s(0.5); s.tone(0, 0.25, 300, 600, W::Saw, 0.4, 1); s.tone(0.2, 0.3, 600, 450, W::Square, 0.3, 2); s.noise(0, 0.15, 0.2, 0.8, 6); save(out, "transform.mp3", s); }
    { Synth s(2.0); for (int i = 0; i < 4; ++i) { s.tone(i * 0.5, 0.24, 880, 880, W::Square, 0.5, 1); s.tone(i * 0.5 + 0.25, 0.24, 660, 660, W::Square, 0.5, 1); } save(out, "danger.mp3", s); }
    // clang-format on
}

void SoundBank::writeMusic(AssetOutput& out)
{
    for (const Piece& p : kPieces) {
        compose(out, p);
    }
}

void SoundBank::write(AssetOutput& out)
{
    writeEffects(out);
    writeMusic(out);
}

} // namespace assetgen
