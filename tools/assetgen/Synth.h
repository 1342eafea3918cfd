// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// A tiny offline synthesiser: a mono buffer at 44.1 kHz into which voices are mixed. In loop
// mode a voice that rings past the end wraps round to the start, so the last sample meets
// the first and the buffer loops without a seam.
class Synth {
public:
    static constexpr double kRate = 44100;

    enum class Wave { Sine, Triangle, Square, Saw };

    // One pitched voice. Frequencies glide exponentially from `freq` to `endFreq` over the
    // voice; the envelope rises over `attack`, then decays with time constant `decay` (0: holds),
    // and fades out over the last `release` seconds.
    struct Tone {
        double start = 0, length = 0.1;
        double freq = 440, endFreq = 0;  // 0: no glide
        Wave wave = Wave::Sine;
        double gain = 0.5;
        double attack = 0.005, decay = 0, release = 0.01;
        double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
        double vibratoDecay = 0;                 // time constant of the vibrato's fade (0: steady)
        double tremoloHz = 0, tremoloDepth = 0;  // amplitude wobble, depth 0..1
    };

    // Filtered noise: a band-pass whose centre glides from `centre` to `endCentre`.
    struct Noise {
        double start = 0, length = 0.1;
        double centre = 1000, endCentre = 0;  // 0: no glide
        double resonance = 0.7;               // 0..1, higher is narrower
        double gain = 0.5;
        double attack = 0.002, decay = 0, release = 0.01;
        enum class Band { Low, Band, High } band = Band::Band;
    };

    Synth(double seconds, bool loop);

    void tone(const Tone& t);
    void noise(const Noise& n);
    // Scales the buffer so its largest sample is at the given level in dBFS.
    void normalise(double peakDb);

    const std::vector<float>& samples() const { return samples_; }

private:
    void add(long index, double value);
    static double envelope(double t, double length, double attack, double decay, double release);

    std::vector<float> samples_;
    bool loop_;
    std::uint32_t noiseState_ = 22222;
};
